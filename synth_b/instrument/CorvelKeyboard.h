#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/instrument/ProgramRecord.h"
#include "tuning/KeyboardTuning.h"

namespace synth_b {

class CorvelControl;
class MidiInput;

// Between the MIDI voice slots and the voices: turns each slot's note into the
// tuned pitch of its voice (transpose key, octave switch, master tune and, in
// unisono, the detune spread), passes the gate on, sets the voices' stereo
// positions, and is the only reader and writer of the program store
// ("patch_store" saves the panel into a program, "patch_change" loads one).
//
// Writes the control object's "voice%d_pitch", "voice%d_gate" and
// "voice%d_pan". Driven entirely by input callbacks; never scheduled.
class CorvelKeyboard : public GravoObject {
public:
    CorvelKeyboard(ObjectContext* ctx, CorvelControl* control, MidiInput* midiInput,
                   std::span<ProgramRecord> programStore, int voiceCount = 6);

    const char* getTypeName() const override { return "CorvelKeyboard"; }

    // Where every voice sits in mono and in a new instance.
    static constexpr float kCentrePan = 0.5f;

    // Copies the current stored controls into program p (0..count-1). The
    // values are written atomically: the shell reads a program's values on
    // a host thread to answer the host at once after a program change.
    void storeProgram(int p);
    // Sets and emits every stored control from program p, and re-centres
    // the master tune.
    void loadProgram(int p);

    // Nyquist-relative pitch of note n on voice v with the present tuning.
    float tunedPitch(int note, int voice, bool withDetune) const;

    // The equal-tempered note table as the keyboard a Scala tuning is
    // measured against.
    static tuning::StandardKeyboard standardKeyboard();
    // Which frequency each key plays from now on (sounding notes keep
    // theirs); transposition, octave switch, master tune and detune apply on
    // top. Keys the tuning leaves out gate nothing. Audio thread (or while
    // suspended): it only copies the table.
    void setTuning(const tuning::KeyboardTuning& keys) { keys_ = keys; }

    CorvelControl* const control;
    MidiInput* const midiInput;
    const std::span<ProgramRecord> programStore;
    const int voiceCount;
    const int programCount;
    bool constructed = false;
    bool unisono = false;
    bool stereo = false;
    float stereoSpread = 0.0f;
    int32_t octaveShift = -1;
    bool transposeMode = false;
    std::vector<float> detuneOffsets;  // semitones per voice, unisono only
    int32_t transposeKey = 0;          // 0..11 semitones
    float masterTune = 0.0f;           // -1..+1 semitone
    std::vector<OutputPort*> pitchOutputs;
    std::vector<OutputPort*> gateOutputs;
    std::vector<OutputPort*> panOutputs;

private:
    struct StoredOutput {
        OutputPort* output;
        float ProgramRecord::*field;  // null: fixed value on load
        float fixedValue;
    };

    void declareVoiceInputs(int voice);
    void gateChanged(float value, int32_t slot);
    void keyDown(int slot, float gate);
    int recoverNote(int slot) const;
    void retuneAll(float factor);
    void placeVoices();

    void onOctave(float value, int32_t tag);
    void onTransposeSwitch(float value, int32_t tag);
    void onMasterTune(float value, int32_t tag);
    void onPatchChange(float value, int32_t tag);
    void onPatchStore(float value, int32_t tag);
    void onDetune(float value, int32_t tag);
    void onUnisono(float value, int32_t tag);
    void onSpread(float value, int32_t tag);
    void onStereo(float value, int32_t tag);

    std::vector<StoredOutput> storedOutputs_;  // in load order
    tuning::KeyboardTuning keys_ = tuning::standardTuning();
};

}  // namespace synth_b
