#pragma once

#include <cstdint>

#include "synth_b/framework/ObjectKind.h"

namespace synth_b {

struct ObjectContext;

// Identity and scheduling state shared by every framework object. The empty
// naming base class (NamedObject) is folded in here.
class GoObject {
public:
    GoObject(ObjectContext* ctx, ObjectKind objectKind);
    virtual ~GoObject() = default;
    GoObject(const GoObject&) = delete;
    GoObject& operator=(const GoObject&) = delete;

    int32_t id;                  // number within the context, in construction order
    uint8_t active = 0;          // the process loop skips objects whose flag is 0
    uint8_t rateDependent = 0;   // setSampleRate recomputes state only for these
    const ObjectKind kind;
    ObjectContext* const context;  // not owned

    // Set once the object sits in its kind's scheduling list; keeps start()
    // from searching the list.
    bool scheduled = false;
    bool inResizeList = false;
};

}  // namespace synth_b
