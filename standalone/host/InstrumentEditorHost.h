// The editor's host in the standalone application: the user's edits go
// straight into the instrument. There is no automation to record, no host
// file dialog (the kit's own is used) and the window keeps the editor's size.
#pragma once

#include "Instrument.h"
#include "plugin/EditorHost.h"

namespace standalone {

class InstrumentEditorHost final : public plugin::EditorHost {
public:
    explicit InstrumentEditorHost(Instrument& instrument) : instrument_(instrument) {}

    int32_t hostParameterCount() const override { return instrument_.hostParameterCount(); }
    void beginEdit(int32_t) override {}
    void performEdit(int32_t index, float value) override {
        if (index >= 0 && index < hostParameterCount()) instrument_.setParameter(index, value);
    }
    void endEdit(int32_t) override {}

private:
    Instrument& instrument_;
};

}  // namespace standalone
