#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/Balance.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/Phaser.h"
#include "synth_b/modules/Pulse.h"
#include "synth_b/modules/ResonantLowPass.h"
#include "synth_b/modules/Saw.h"

namespace synth_b {

class CorvelControl;

// One voice of the instrument: pulse, saw and sub-oscillator plus the shared
// noise into a source mixer, the resonant low-pass (VCF), a level balance
// against the unfiltered mix, the voice's own phaser and the VCA. The voice
// turns control values into module settings (cutoff, DCO frequency, pulse
// width source, sub level, VCA envelope). It is never stepped itself; the
// modules it owns are, and the shell parks them between notes through
// checkVoiceActivity.
//
// Notes reach the voice only through "kbd" and the shared envelopes' "trig"+i
// inputs, both fed by attachVoiceSource (the control object, or the
// arpeggiator while it plays). Output "sig" is the VCA's.
//
// Threads: every callback here may connect or disconnect (structural), so
// the control values that reach it must be emitted on the audio thread or
// while processing is suspended.
class CorvelVoice : public GravoObject {
public:
    // The envelopes, the noise source, the LFO and its 0..1 scaler are shared
    // by all voices and owned by the plug-in.
    CorvelVoice(ObjectContext* ctx, int voiceIndex, CorvelControl* control, ADSR* mainEnvelope,
                ADSR* gateEnvelope, GravoObject* noiseSource, GravoObject* lfo,
                GravoObject* lfoScaler);
    ~CorvelVoice() override;

    const char* getTypeName() const override { return "CorvelVoice"; }

    // Moves the voice's pitch ("kbd") and both envelopes' trigger for this
    // voice to `source`'s "voice%d_pitch" and "voice%d_gate".
    void attachVoiceSource(GravoObject* source);

    // Parks the voice's modules when its VCA envelope is idle or sustains at
    // 0, and starts them otherwise; routes around a switched-off phaser.
    // Returns true while the voice sounds.
    bool checkActivity();

    // Audio thread, once per host block before the graph runs: checks every
    // voice; true when at least one sounds.
    static bool checkVoiceActivity(std::span<CorvelVoice* const> voices);

    // Modules of the voice, in construction order.
    Pulse pulse;
    Saw saw;
    Pulse sub;
    ResonantLowPass vcf;
    Balance balance;
    Attenuator vca;
    Mixer sourceMixer;
    Attenuator pwmScaler;
    std::unique_ptr<Phaser> phaser;

    const int voiceIndex;
    bool constructed = false;
    bool parked = true;
    bool phaserBypassed = false;  // the VCA reads the balance; the phaser is stopped
    float pitch = 0.0f;
    float bender = 0.0f;
    float benderDcoDepth = 0.0f;
    float benderVcfDepth = 0.0f;
    float dcoLfoDepth = 0.0f;
    float modWheel = 0.0f;  // wheel vibrato depth 0..1 ("mod_wheel" of the MIDI input)
    float lfoValue = 0.0f;
    float envValue = 0.0f;
    float cutoffBase = 0.0f;
    // 0 until the first program load: the envelope then leaves the cutoff alone.
    float envPolarity = 0.0f;
    float vcfEnvDepth = 0.0f;
    float vcfLfoDepth = 0.0f;
    float vcfKbdDepth = 0.0f;
    int32_t vcaMode = 0;  // 0 envelope, 1 gate
    Connection* subConnection = nullptr;
    Connection* pwmConnection = nullptr;

private:
    void declareInputs();
    void wireSources();
    void wireFilter();
    void findRewiredPorts();
    // The modules the activity check stops and starts (not the phaser).
    std::array<GravoObject*, 8> parkableModules();
    void parkModules();
    void startModules();

    // Callbacks do nothing until the constructor has finished its own
    // connections; the first program load sends every value again.
    void updateCutoff();
    void updateDcoFrequency();

    void onLfo(float value, int32_t tag);
    void onEnvelope(float value, int32_t tag);
    void onKeyboard(float value, int32_t tag);
    void onBender(float value, int32_t tag);
    void onBenderDco(float value, int32_t tag);
    void onBenderVcf(float value, int32_t tag);
    void onDcoLfo(float value, int32_t tag);
    void onModWheel(float value, int32_t tag);
    void onPwmSource(float value, int32_t tag);
    void onSubSwitch(float value, int32_t tag);
    void onCutoffBase(float value, int32_t tag);
    void onResonance(float value, int32_t tag);
    void onEnvelopeInvert(float value, int32_t tag);
    void onEnvelopeDepth(float value, int32_t tag);
    void onLfoDepth(float value, int32_t tag);
    void onKeyboardDepth(float value, int32_t tag);
    void onVcaMode(float value, int32_t tag);
    void onPhaserFeedback(float value, int32_t tag);
    // Audio thread, from checkActivity: routes the VCA around a switched-off
    // phaser.
    void bypassSwitchedOffPhaser();

    CorvelControl* const control_;
    ADSR* const mainEnvelope_;
    ADSR* const gateEnvelope_;
    GravoObject* const noiseSource_;
    GravoObject* const lfo_;
    GravoObject* const lfoScaler_;
    // "trig"+i, "sig"+i and "effect_sync"+i of the envelopes, "voice%d_..."
    // of the sources: composed once.
    std::string trigName_;
    std::string envelopeSignalName_;
    std::string syncName_;
    std::string pitchName_;
    std::string gateName_;
    // Inputs written at control rate, looked up once.
    int cutoffInput_;
    int resonanceInput_;
    int frequencyInput_;       // of the saw
    int pulseFrequencyInput_;  // of the pulse and the sub
    const OutputPort* mainLevel_;
    const OutputPort* gateLevel_;
    // The ports the callbacks rewire on the audio thread, found once when the
    // voice is wired.
    struct RewiredPorts {
        InputPort* vcaSignal = nullptr;
        InputPort* vcaAmp = nullptr;
        InputPort* pwmSource = nullptr;
        InputPort* subAmp = nullptr;
        OutputPort* balance = nullptr;
        OutputPort* phaser = nullptr;
        OutputPort* lfoScaler = nullptr;
        OutputPort* mainEnvelope = nullptr;
        OutputPort* gateEnvelope = nullptr;
        OutputPort* subLevel = nullptr;
    } rewired_;
    // The last cutoff fraction and its VCF table position (NaN: none yet).
    float cutoffFraction_ = std::numeric_limits<float>::quiet_NaN();
    float cutoffPosition_ = 0.0f;
};

}  // namespace synth_b
