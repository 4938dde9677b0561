/*
 * Gives each object its kind, its context and an id taken from the context's counter.
 */
#include "synth_b/framework/GoObject.h"

#include "synth_b/framework/ObjectContext.h"

namespace synth_b {

// Post-increment: the first object of a context gets id 0.
GoObject::GoObject(ObjectContext* ctx, ObjectKind objectKind)
    : id(ctx->nextObjectId++), kind(objectKind), context(ctx) {}

}  // namespace synth_b
