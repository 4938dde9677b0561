// MIDI that arrives while a channel's block is only partly rendered waits here,
// in arrival order, and is applied at the next block start: a block is rendered
// in pieces from the state it had at its start, so notes, steals and all notes
// off must not change a voice in the middle of it. A full queue completes the
// open block at once and applies everything (see MidiInput.cpp).
#pragma once

#include <cstdint>

namespace synth_a {

constexpr int kPendingMidiCapacity = 512;

struct PendingMessage {
    uint8_t bytes[3];
    uint8_t allNotesOff;  // 1: the shell's all notes off for the channel in bytes[0]
    int32_t program;      // the program the message was sent for
};

struct PendingMidi {
    PendingMessage messages[kPendingMidiCapacity];  // first count in use
    int32_t count = 0;
};

}  // namespace synth_a
