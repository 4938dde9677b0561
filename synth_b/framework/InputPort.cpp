#include "synth_b/framework/InputPort.h"

#include "synth_b/framework/Connection.h"

namespace synthb {

// The input owns the record that feeds it; the source's listener node that
// refers to it is freed by the source.
InputPort::~InputPort() { delete connection; }

}  // namespace synthb
