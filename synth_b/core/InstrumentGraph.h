#pragma once

#include <array>
#include <memory>
#include <span>

#include "synth_b/instrument/CorvelArpeggio.h"
#include "synth_b/instrument/CorvelChorus.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/CorvelKeyboard.h"
#include "synth_b/instrument/CorvelLfo.h"
#include "synth_b/instrument/CorvelVoice.h"
#include "synth_b/instrument/MidiInput.h"
#include "synth_b/instrument/ProgramRecord.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/HPF.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/Rand.h"
#include "synth_b/modules/Reverb.h"
#include "synth_b/modules/VSTOutput.h"
#include "synth_b/scheduler/ProcessContext.h"

namespace synth_b {

// The whole instrument of one core: every object, built in a fixed
// order and wired once. Every setting reaches the sound only through the
// connections made here; nothing is added or removed later.
//
// Signal path of a note: pulse, saw, sub-oscillator and the shared noise ->
// voice source mixer -> VCF -> level balance -> phaser -> VCA -> voiceMixer
// (panned) -> high-pass per side -> chorus per side -> output (volume) ->
// reverb over the finished host block.
//
// Members are declared in construction order, so they are destroyed in the
// reverse order: an object's sources outlive it.
class InstrumentGraph {
public:
    static constexpr int kVoiceCount = 6;
    // Pitch every voice holds until a key plays it, in hertz.
    static constexpr float kPlaceholderPitch = 666.0f;

    // Builds the graph on `context`. `owner` is the core's own framework
    // object, which gets the (inert) "stereo_switch" input; `programStore`
    // receives the factory programs before the keyboard that owns its use is
    // built. Nothing is loaded yet: the core loads program 0 afterwards.
    InstrumentGraph(ProcessContext* context, GravoObject* owner, std::span<ProgramRecord> programStore);
    InstrumentGraph(const InstrumentGraph&) = delete;
    InstrumentGraph& operator=(const InstrumentGraph&) = delete;

    // Puts the placeholder pitch on every voice's control pitch output.
    void emitPlaceholderPitches();

    // Sets the context's rate (rate-dependent objects follow it), sizes the
    // reverb's lines for it, and keeps every voice's pitch in hertz: the
    // pitches travel as fractions of the Nyquist frequency. Applying side only
    // (the audio thread between blocks, or a host thread while suspended).
    void changeSampleRate(int32_t rate);

    // Audio thread, once per host block: renders `frames` samples of the
    // graph into the two buffers and runs the reverb over them.
    void render(float* left, float* right, int32_t frames);

    // Parks silent voices; true while any voice sounds.
    bool checkVoiceActivity() { return CorvelVoice::checkVoiceActivity(voicePointers_); }

    std::unique_ptr<CorvelControl> control;
    std::unique_ptr<MidiInput> midiInput;
    std::unique_ptr<VSTOutput> output;
    std::unique_ptr<CorvelLfo> lfo;
    std::unique_ptr<Attenuator> lfoScaler;
    std::unique_ptr<Rand> noiseSource;
    std::unique_ptr<Mixer> voiceMixer;
    std::unique_ptr<HPF> hpfLeft;
    std::unique_ptr<HPF> hpfRight;
    std::unique_ptr<ADSR> mainEnvelope;
    std::unique_ptr<ADSR> gateEnvelope;
    std::array<std::unique_ptr<CorvelVoice>, kVoiceCount> voices;
    std::unique_ptr<CorvelArpeggio> arpeggio;
    std::unique_ptr<CorvelChorus> chorusLeft;
    std::unique_ptr<CorvelChorus> chorusRight;
    std::unique_ptr<Reverb> reverb;
    std::unique_ptr<CorvelKeyboard> keyboard;

private:
    void buildModulation();
    void buildEnvelopes();
    void buildVoices();
    void buildHighPass();
    void buildChorus(std::unique_ptr<CorvelChorus>& chorus, HPF* source, int channel);
    void buildReverb();
    void buildOutput();

    ProcessContext* const context_;
    std::array<CorvelVoice*, kVoiceCount> voicePointers_{};
};

}  // namespace synth_b
