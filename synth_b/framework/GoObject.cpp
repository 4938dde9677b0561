#include "synth_b/framework/GoObject.h"

#include "synth_b/framework/ProcessContext.h"

namespace synthb {

GoObject::GoObject(ProcessContext* ctx, ObjectKind objectKind)
    : id(ctx->nextObjectId++), kind(objectKind), context(ctx) {}

}  // namespace synthb
