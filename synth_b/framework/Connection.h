#pragma once

namespace synth_b {

class GravoObject;
struct InputPort;
struct OutputPort;

// Links one output to one input. An input has at most one connection, so the
// record lives inside the input (InputPort::link): connect() fills it and
// disconnect() empties it, and neither allocates. That lets voices and the
// arpeggiator rewire on the audio thread.
struct Connection {
    GravoObject* source;
    OutputPort* output;
    GravoObject* target;
    InputPort* input;
};

}  // namespace synth_b
