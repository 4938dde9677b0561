/*
 * Builds one core's instrument by creating the control, MIDI input and processing objects in a
 * fixed order and wiring them by named connections, mostly from the control object's outputs to
 * module inputs. It then copies the factory programs into the store before building the keyboard
 * over that store. Afterwards the core drives it through two calls. render points the output at
 * the host buffers, runs the context for the block and then runs the reverb over those buffers.
 * changeSampleRate rescales the voices' pitch outputs so each keeps its pitch in hertz.
 */
#include "synth_b/core/InstrumentGraph.h"

#include <algorithm>
#include <cstdio>

#include "synth_b/instrument/FactoryPrograms.h"

namespace synth_b {

namespace {

// Formats one integer into a port name, e.g. "sig%d" with 2 gives "sig2"; snprintf cuts anything
// past 31 characters.
std::string indexed(const char* format, int i) {
    char text[32];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

}  // namespace

InstrumentGraph::InstrumentGraph(ProcessContext* context, GravoObject* owner,
                                 std::span<ProgramRecord> programStore)
    : context_(context) {
    control = std::make_unique<CorvelControl>(context, kVoiceCount);
    midiInput = std::make_unique<MidiInput>(context, kVoiceCount, control.get());
    // The output comes first among the processing objects: it gives the
    // context its first sample rate, which every later module reads.
    output = std::make_unique<VSTOutput>(context, control.get());
    lfo = std::make_unique<CorvelLfo>(context, kVoiceCount, control.get());
    lfoScaler = std::make_unique<Attenuator>(context);
    noiseSource = std::make_unique<Rand>(context);
    voiceMixer = std::make_unique<Mixer>(context, kVoiceCount, true);
    hpfLeft = std::make_unique<HPF>(context);
    hpfRight = std::make_unique<HPF>(context);
    mainEnvelope = std::make_unique<ADSR>(context, kVoiceCount);
    gateEnvelope = std::make_unique<ADSR>(context, kVoiceCount);

    buildModulation();
    buildEnvelopes();
    buildVoices();
    // Must follow buildVoices: the arpeggio takes voicePointers_, which holds only nulls until
    // buildVoices fills it.
    arpeggio = std::make_unique<CorvelArpeggio>(context, kVoiceCount, control.get(), voicePointers_);
    buildHighPass();
    buildChorus(chorusLeft, hpfLeft.get(), 0);
    buildChorus(chorusRight, hpfRight.get(), 1);
    buildReverb();
    buildOutput();
    // Only the output and the keyboard act on the stereo switch; the core
    // listens without a callback.
    connect(owner, control.get(), "stereo_switch", "stereo_switch");
    // Runs after the wiring so that the placeholder pitches reach every voice's connected pitch
    // input.
    emitPlaceholderPitches();

    const auto& factory = factoryPrograms();
    // Copies only as many programs as both sides hold; any further store records keep their
    // previous contents.
    std::copy_n(factory.begin(), std::min(factory.size(), programStore.size()), programStore.begin());
    keyboard = std::make_unique<CorvelKeyboard>(context, control.get(), midiInput.get(), programStore,
                                                kVoiceCount);
}

// The LFO swings around 0; the scaler re-centres it to 0..1 for the pulse
// width (sig x 0.5 + 0.5).
void InstrumentGraph::buildModulation() {
    connect(lfoScaler.get(), lfo.get(), "sig", "sig");
    // With amp 0.5 and zro 0.5, an LFO at -1 gives 0, at 0 gives 0.5 and at +1 gives 1.
    lfoScaler->setInput("amp", 0.5f);
    lfoScaler->setInput("zro", 0.5f);
}

// The main envelope follows the panel; the gate envelope opens and closes at
// once (the VCA's gate mode).
void InstrumentGraph::buildEnvelopes() {
    static constexpr const char* kStages[] = {"a", "d", "s", "r"};
    static constexpr const char* kControls[] = {"env_attack", "env_decay", "env_sustain", "env_release"};
    for (int i = 0; i < 4; ++i) connect(mainEnvelope.get(), control.get(), kControls[i], kStages[i]);
    gateEnvelope->setInput("a", 1e-9f);
    gateEnvelope->setInput("d", 0.0f);
    gateEnvelope->setInput("s", 1.0f);
    gateEnvelope->setInput("r", 1e-9f);
}

void InstrumentGraph::buildVoices() {
    for (int i = 0; i < kVoiceCount; ++i) {
        voices[i] = std::make_unique<CorvelVoice>(context_, i, control.get(), mainEnvelope.get(),
                                                  gateEnvelope.get(), noiseSource.get(), lfo.get(),
                                                  lfoScaler.get());
        voicePointers_[i] = voices[i].get();
        // Voice i feeds mixer input sig i, and the control's voice i pan output feeds the mixer's
        // pan i, so the index pairs each voice with its own pan.
        connect(voiceMixer.get(), voices[i].get(), "sig", indexed("sig%d", i));
        connect(voiceMixer.get(), control.get(), indexed("voice%d_pan", i), indexed("pan%d", i));
        connect(voices[i].get(), midiInput.get(), "mod_wheel", "mod_wheel");
    }
}

void InstrumentGraph::buildHighPass() {
    connect(hpfLeft.get(), voiceMixer.get(), "sigleft", "sig");
    connect(hpfRight.get(), voiceMixer.get(), "sigright", "sig");
    for (HPF* hpf : {hpfLeft.get(), hpfRight.get()}) {
        connect(hpf, control.get(), "hpf_frq", "frq");
        hpf->setInput("Q", 0.0f);
    }
}

void InstrumentGraph::buildChorus(std::unique_ptr<CorvelChorus>& chorus, HPF* source, int channel) {
    chorus = std::make_unique<CorvelChorus>(source, channel);
    connect(chorus.get(), control.get(), "chorus_off_switch", "off");
    connect(chorus.get(), control.get(), "chorus_I_switch", "I");
    connect(chorus.get(), control.get(), "chorus_II_switch", "II");
}

void InstrumentGraph::buildReverb() {
    reverb = std::make_unique<Reverb>(context_);
    static constexpr const char* kInputs[] = {"wet", "roomsize", "dry", "damp", "width", "mode"};
    for (const char* input : kInputs)
        connect(reverb.get(), control.get(), std::string("reverb_") + input, input);
}

// The right channel takes the right chorus's first output ("sigleft"): each
// chorus mixes one side, whatever its output is called.
void InstrumentGraph::buildOutput() {
    connect(output.get(), chorusLeft.get(), "sigleft", "sig0");
    connect(output.get(), chorusRight.get(), "sigleft", "sig1");
    connect(output.get(), control.get(), "volume", "amp0");
    connect(output.get(), control.get(), "volume", "amp1");
}

void InstrumentGraph::emitPlaceholderPitches() {
    // Pitches travel as fractions of the Nyquist frequency; at a Nyquist of 22050 Hz, 666 Hz
    // becomes about 0.0302.
    for (int i = 0; i < kVoiceCount; ++i)
        emit(control->voicePitchOutput(i), kPlaceholderPitch / context_->nyquist);
}

void InstrumentGraph::changeSampleRate(int32_t rate) {
    const float oldNyquist = context_->nyquist;
    context_->setSampleRate(rate);
    // Comes after setSampleRate, so the reverb sizes its lines for the new rate.
    reverb->updateSampleRate();
    // Going from 44100 to 48000 Hz, the factor is 22050 / 24000 = 0.91875, so 0.0302 becomes about
    // 0.02775, which is still 666 Hz.
    const float toNewRate = oldNyquist / context_->nyquist;  // exactly 1 at an unchanged rate
    for (int i = 0; i < kVoiceCount; ++i) {
        OutputPort* pitch = control->voicePitchOutput(i);
        emit(pitch, pitch->value * toNewRate);
    }
}

void InstrumentGraph::render(float* left, float* right, int32_t frames) {
    // Set before processing so that the output writes this block into the host's buffers.
    output->setBuffers(left, right);
    context_->process(frames);
    // Runs after the graph has filled the buffers, working on the finished block in place.
    reverb->processBlock(left, right, frames);
}

}  // namespace synth_b
