#pragma once

namespace synthb {

class GravoObject;
struct InputPort;
struct OutputPort;

// Links one output to one input. Made by connect(); owned by the target input,
// which frees it when connect() replaces it, when disconnect() removes it or
// when the input itself is destroyed.
struct Connection {
    GravoObject* source;
    OutputPort* output;
    GravoObject* target;
    InputPort* input;
};

}  // namespace synthb
