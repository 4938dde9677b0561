#include "synth_b/framework/InputPort.h"

#include "synth_b/framework/Connection.h"

namespace synthb {

// An input that goes away while connected leaves its source's listener list,
// so that the source never calls into freed memory.
InputPort::~InputPort() {
    if (connection) connection->output->unlink(&listenerNode);
}

}  // namespace synthb
