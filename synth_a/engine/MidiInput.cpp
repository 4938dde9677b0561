// MIDI into the engine: applied at once while no channel block is partly
// rendered, otherwise kept in arrival order until the next block start. Audio
// thread.
#include "synth_a/engine/EngineCore.h"

namespace synth_a {
namespace {

bool validProgram(int program) { return program >= 0 && program < kProgramCount; }

void applyMessage(EngineCore& e, const uint8_t* m, int program) {
    const int status = m[0];
    const int channel = status & 0x0F;
    if (status >= 0x80 && status <= 0x9F) {
        const int velocity = m[2] & 0x7F;
        if (status >= 0x90 && velocity != 0) engineNoteOn(e, program, channel, m[1], m[2]);
        else engineNoteOff(e, channel, m[1]);
    } else if (status >= 0xB0 && status <= 0xBF) {
        engineController(e, channel, m[1], m[2]);
    } else if (status >= 0xE0 && status <= 0xEF) {
        enginePitchBend(e, channel, m[1], m[2]);
    }
}

void apply(EngineCore& e, const PendingMessage& m) {
    if (m.allNotesOff) engineAllNotesOff(e, m.bytes[0]);
    else applyMessage(e, m.bytes, m.program);
}

// Later messages must not overtake waiting ones, so once one waits, all wait.
void submit(EngineCore& e, const PendingMessage& m) {
    PendingMidi& queue = e.pending;
    if (e.openChannel < 0 && queue.count == 0) return apply(e, m);
    if (queue.count == kPendingMidiCapacity) {
        completeOpenBlock(e);
        applyPendingMidi(e);
        return apply(e, m);
    }
    queue.messages[queue.count++] = m;
}

}  // namespace

void engineMidiInput(EngineCore& e, const uint8_t* bytes, int messageCount, int program) {
    if (!validProgram(program) || bytes == nullptr) return;
    for (int i = 0; i < messageCount; ++i) {
        const uint8_t* m = bytes + 3 * i;
        submit(e, PendingMessage{{m[0], m[1], m[2]}, 0, program});
    }
}

void requestAllNotesOff(EngineCore& e, int channel) {
    if (channel < 0 || channel >= kChannelCount) return;
    submit(e, PendingMessage{{static_cast<uint8_t>(channel), 0, 0}, 1, 0});
}

void applyPendingMidi(EngineCore& e) {
    PendingMidi& queue = e.pending;
    // Applying may not queue again: no block is open while this runs.
    const int count = queue.count;
    queue.count = 0;
    for (int i = 0; i < count; ++i) apply(e, queue.messages[i]);
}

}  // namespace synth_a
