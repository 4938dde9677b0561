#include "synth_b/framework/InputPort.h"

#include "synth_b/framework/Connection.h"

namespace synth_b {

// An input that goes away while connected leaves its source's listener list,
// so that the source never calls into freed memory.
InputPort::~InputPort() {
    if (connection) connection->output->unlink(&listenerNode);
}

// During a walk of the source, a node that the walk has yet to reach counts
// the current write too (as if its count were raised when reached), so that
// a reset made by an earlier listener's callback behaves as a per-write count
// would.
void InputPort::restartCount() {
    if (!connection) return;
    OutputPort* source = connection->output;
    countBase = source->writes;
    if (source->walking && source->isAhead(&listenerNode)) --countBase;
    if (divider > 0) source->scheduleDue(countBase + static_cast<uint32_t>(divider));
}

}  // namespace synth_b
