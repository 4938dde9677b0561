#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

class CorvelControl;

// The raw note assignment of one voice.
struct VoiceSlot {
    int32_t note = -1;               // -1 = free
    OutputPort* pitchOutput = nullptr;  // "sig%d": note frequency / nyquist
    OutputPort* gateOutput = nullptr;   // "amp%d": velocity / 127, 0 = off
};

// Turns the host's MIDI channel messages into control changes and into the
// notes of N voice slots: a new note takes the free slot after the last one
// used (no stealing); hold ignores releases; unisono plays every note on slot
// 0 with last-note priority over the most recent N held keys.
//
// The sustain pedal (controller 64) defers the release of every key let go
// while it is down until it is lifted; a new note finds a free slot first and
// only then takes over a slot that the pedal alone holds.
//
// Outputs "sig%d" and "amp%d" per slot feed the keyboard; "mod_wheel" (0..1)
// feeds the voices' wheel vibrato while no controller is learned for
// controller 1. Messages go out on the control object ("keypress", "volume",
// "control%d_change", ...).
//
// Threads: host MIDI on the audio thread; the on-screen keyboard calls
// assignNote/releaseNote, which the plug-in forwards to the audio thread.
class MidiInput : public GravoObject {
public:
    MidiInput(ObjectContext* ctx, int slotCount, CorvelControl* control);

    const char* getTypeName() const override { return "MidiInput"; }

    // One channel message: status nibble (0x80, 0x90, ...), channel (ignored:
    // every channel is played) and the two data bytes.
    void handleMessage(int status, int channel, int data1, int data2);
    // Starts a note with velocity 0..127; notes outside 0..127 are ignored.
    void assignNote(int note, int velocity);
    void releaseNote(int note);
    void releaseAllSlots();

    int slotCount() const { return static_cast<int>(slots.size()); }

    CorvelControl* const control;
    std::vector<VoiceSlot> slots;
    int32_t lastSlot = -1;
    std::array<int32_t, 128> noteStamps;  // unisono: -1 not held, else age (higher = newer)
    bool unisono = false;
    bool hold = false;
    bool velocitySensitive = false;
    int32_t currentProgram = 0;
    bool sustainPedal = false;
    std::bitset<128> heldByPedal;  // keys released while the pedal was down

private:
    void assignUnisono(int note, float gate);
    void assignPolyphonic(int note, float gate);
    void rememberKey(int note);
    void onHold(float value, int32_t tag);
    void onUnisono(float value, int32_t tag);
    void onVelocity(float value, int32_t tag);
    void onPatch(float value, int32_t tag);
    void handleController(int controller, int value);
    void handleModWheel(float value);
    void releaseKey(int note);
    void liftPedal();
    void allSoundOff();
    void resetControllers();
    int pedalHeldSlot(int start) const;

    // Control outputs this object writes, looked up once.
    OutputPort* keypress_;
    OutputPort* keyrelease_;
    OutputPort* volume_;
    OutputPort* panning_;
    OutputPort* patchStore_;
    OutputPort* patchChange_;
    OutputPort* bender_;
    OutputPort* modWheel_;
};

}  // namespace synth_b
