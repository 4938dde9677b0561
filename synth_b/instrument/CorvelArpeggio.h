#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "synth_b/framework/GravoObject.h"

namespace synth_b {

class CorvelVoice;

// One held key of the arpeggiator. Its pitch is not stored: it is the
// arpeggiator's present "voice%d_pitch" input of that voice.
struct ArpNote {
    int32_t released = 0;
    int32_t voice = 0;
    ArpNote* lower = nullptr;
    ArpNote* higher = nullptr;
};

// The arpeggiator. It always tracks the held keys (the keyboard's pitches and
// gates, sorted by pitch) and steps through them while any is held: up, down
// or up-and-down over one to three octaves, at a free rate or in step with
// the host tempo. "arpeggio_switch" only decides whether the voices listen to
// it (their pitch and envelope triggers) or to the control object.
//
// Outputs: "voice%d_pitch" for every voice, then "voice%d_gate" for every
// voice, the same names the control object has, so a voice attaches to
// either.
//
// Threads: key gates may arrive from the editor's on-screen keyboard while
// the audio thread steps; the held-note list and the step position are
// guarded by `lock`. The step itself runs on the audio thread, once per
// control period while keys are held.
class CorvelArpeggio : public GravoObject {
public:
    CorvelArpeggio(ObjectContext* ctx, int voiceCount, GravoObject* control,
                   std::span<CorvelVoice* const> voices);

    const char* getTypeName() const override { return "CorvelArpeggio"; }

    void controlStep() override;
    // Sample-rate change: the step increment depends on the control rate.
    void updateSampleRate() override { updateStepIncrement(); }

    // Pitches of the held keys, lowest first (for inspection).
    std::vector<float> heldPitches();

    // Held keys that can be tracked at once; a key beyond this is ignored.
    static constexpr int kMaxHeldNotes = 64;

    GravoObject* const control;
    std::vector<CorvelVoice*> voices;
    const int32_t voiceCount;
    ArpNote* current = nullptr;  // the sounding step; null while stopped
    int32_t direction = 1;
    int32_t octave = 0;
    int32_t mode = 1;  // 0 up, 1 down, 2 up-and-down
    int32_t octaveRange = 3;
    float phase = 0.0f;
    float stepIncrement = 0.001f;
    float rate = 0.0f;
    int32_t bpm = 0;
    bool tempoSync = false;
    bool unisono = false;
    std::mutex lock;

private:
    void onGate(float value, int32_t voice);
    void onSwitch(float value, int32_t tag);
    void onMode(float value, int32_t tag);
    void onRange(float value, int32_t tag);
    void onRate(float value, int32_t tag);
    void onSync(float value, int32_t tag);
    void onTempo(float value, int32_t tag);
    void onUnisono(float value, int32_t tag);

    // Key down (value != 0) or up of voice slot i; holds the lock.
    void noteGate(int voice, float value);
    ArpNote* releaseKey(int voice);
    ArpNote* pressKey(int voice);
    void startAtFirstStep();
    ArpNote* nextStep();
    void updateStepIncrement();

    float pitchOf(const ArpNote* note) const { return pitchInputs_[note->voice]->read(); }
    void soundStep(const ArpNote* note);
    void closeStep(const ArpNote* note);
    void setVoice(int voice, float pitch, float gate);

    // The held-note list, lowest pitch first, over a fixed pool of nodes so
    // that keys arriving on the audio thread do not allocate.
    ArpNote* allocateNote();
    void freeNote(ArpNote* note);
    void insertBefore(ArpNote* position, ArpNote* note);
    void unlink(ArpNote* note);

    int32_t incrementRate_ = 0;  // sample rate the step increment was computed for
    ArpNote* lowest_ = nullptr;
    ArpNote* highest_ = nullptr;
    std::array<ArpNote, kMaxHeldNotes> pool_;
    ArpNote* freeNotes_ = nullptr;
    std::vector<InputPort*> pitchInputs_;
    std::vector<OutputPort*> pitchOutputs_;
    std::vector<OutputPort*> gateOutputs_;
};

}  // namespace synth_b
