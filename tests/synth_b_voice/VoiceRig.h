#pragma once

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/instrument/CorvelArpeggio.h"
#include "synth_b/instrument/CorvelChorus.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/CorvelLfo.h"
#include "synth_b/instrument/CorvelVoice.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/HPF.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/Rand.h"
#include "synth_b/modules/VSTOutput.h"

namespace synth_b::test {

// The instrument's sound graph as the plug-in wires it, without MIDI input,
// keyboard and reverb: notes are played by writing the control object's
// per-voice pitch and gate outputs, settings by emitting its controls.
struct VoiceRig {
    ProcessContext context;
    CorvelControl control;
    VSTOutput output;
    CorvelLfo lfo;
    Attenuator lfoScaler;
    Rand noiseSource;
    Mixer voiceMixer;
    HPF hpfLeft;
    HPF hpfRight;
    ADSR mainEnvelope;
    ADSR gateEnvelope;
    std::vector<std::unique_ptr<CorvelVoice>> voices;
    std::vector<CorvelVoice*> voiceList;
    std::unique_ptr<CorvelArpeggio> arpeggio;
    std::unique_ptr<CorvelChorus> chorusLeft;
    std::unique_ptr<CorvelChorus> chorusRight;

    explicit VoiceRig(int voiceCount = 1)
        : control(&context, voiceCount),
          output(&context, &control),
          lfo(&context, voiceCount, &control),
          lfoScaler(&context),
          noiseSource(&context),
          voiceMixer(&context, voiceCount, true),
          hpfLeft(&context),
          hpfRight(&context),
          mainEnvelope(&context, voiceCount),
          gateEnvelope(&context, voiceCount) {
        connect(&lfoScaler, &lfo, "sig", "sig");
        lfoScaler.setInput("amp", 0.5f);
        lfoScaler.setInput("zro", 0.5f);
        const char* stages[] = {"a", "d", "s", "r"};
        const char* controls[] = {"env_attack", "env_decay", "env_sustain", "env_release"};
        for (int k = 0; k < 4; ++k) connect(&mainEnvelope, &control, controls[k], stages[k]);
        gateEnvelope.setInput("a", 1e-9f);
        gateEnvelope.setInput("d", 0.0f);
        gateEnvelope.setInput("s", 1.0f);
        gateEnvelope.setInput("r", 1e-9f);
        for (int i = 0; i < voiceCount; ++i) {
            voices.push_back(std::make_unique<CorvelVoice>(&context, i, &control, &mainEnvelope,
                                                           &gateEnvelope, &noiseSource, &lfo,
                                                           &lfoScaler));
            voiceList.push_back(voices.back().get());
            const std::string n = std::to_string(i);
            connect(&voiceMixer, voices.back().get(), "sig", "sig" + n);
            connect(&voiceMixer, &control, "voice" + n + "_pan", "pan" + n);
        }
        arpeggio = std::make_unique<CorvelArpeggio>(&context, voiceCount, &control, voiceList);
        connect(&hpfLeft, &voiceMixer, "sigleft", "sig");
        connect(&hpfRight, &voiceMixer, "sigright", "sig");
        for (HPF* hpf : {&hpfLeft, &hpfRight}) {
            connect(hpf, &control, "hpf_frq", "frq");
            hpf->setInput("Q", 0.0f);
        }
        chorusLeft = std::make_unique<CorvelChorus>(&hpfLeft, 0);
        wireChorus(*chorusLeft);
        chorusRight = std::make_unique<CorvelChorus>(&hpfRight, 1);
        wireChorus(*chorusRight);
        connect(&output, chorusLeft.get(), "sigleft", "sig0");
        connect(&output, chorusRight.get(), "sigleft", "sig1");
        connect(&output, &control, "volume", "amp0");
        connect(&output, &control, "volume", "amp1");
        for (int i = 0; i < voiceCount; ++i) {
            emit(control.voicePitchOutput(i), 666.0f / context.nyquist);
            emit(control.voicePanOutput(i), 0.5f);  // centred, as the keyboard starts them
        }
    }

    // Parts of the graph point into each other; the objects built last go
    // first so that no destructor runs after a source it refers to is gone.
    ~VoiceRig() {
        chorusRight.reset();
        chorusLeft.reset();
        arpeggio.reset();
        voices.clear();
    }

    void wireChorus(CorvelChorus& chorus) {
        connect(&chorus, &control, "chorus_off_switch", "off");
        connect(&chorus, &control, "chorus_I_switch", "I");
        connect(&chorus, &control, "chorus_II_switch", "II");
    }

    void set(const char* name, float v) { emit(control.findOutput(name), v); }
    void set(std::initializer_list<std::pair<const char*, float>> values) {
        for (const auto& [name, v] : values) set(name, v);
    }

    // A plain, open patch: saw only, filter fairly open, no modulation,
    // envelope VCA with a quick attack and full sustain, effects off.
    void loadPlainPatch() {
        set({{"volume", 1.0f}, {"bender", 0.0f}, {"bender_dco", 0.0f}, {"bender_vcf", 0.0f},
             {"lfo_rate", 0.3f}, {"lfo_delay", 0.0f}, {"lfo_mode", 0.0f}, {"dco_lfo", 0.0f},
             {"dco_pwm", 0.0f}, {"dco_pwm_mod", 0.0f}, {"dco_pulse_switch", 0.0f},
             {"dco_saw_switch", 1.0f}, {"dco_sub_switch", 0.0f}, {"dco_sub", 0.0f},
             {"dco_noise", 0.0f}, {"hpf_frq", 0.0f}, {"vcf_frq", 0.8f}, {"vcf_res", 0.0f},
             {"vcf_env_invert", 0.0f}, {"vcf_env", 0.0f}, {"vcf_lfo", 0.0f}, {"vcf_kbd", 0.0f},
             {"vca_mode", 0.0f}, {"env_attack", 0.05f}, {"env_decay", 0.5f},
             {"env_sustain", 1.0f}, {"env_release", 0.05f}, {"chorus_I_switch", 0.0f},
             {"chorus_II_switch", 0.0f}, {"panning", 0.5f}, {"stereo_switch", 1.0f},
             {"phaser_rate", 0.0f}, {"phaser_feedback", 0.0f}});
    }

    // A key of the keyboard as the control object publishes it.
    void key(int voice, float hz, float gate = 1.0f) {
        emit(control.voicePitchOutput(voice), hz / context.nyquist);
        emit(control.voiceGateOutput(voice), gate);
    }
    void release(int voice) { emit(control.voiceGateOutput(voice), 0.0f); }

    // Runs the graph without keeping the output (the host buffers are scratch).
    void run(int frames) {
        scratch.resize(2 * static_cast<size_t>(frames));
        output.setBuffers(scratch.data(), scratch.data() + frames);
        context.process(frames);
    }
    std::vector<float> scratch;

    CorvelVoice& voice(int i = 0) { return *voices[static_cast<size_t>(i)]; }

    // One host block as the plug-in runs it: activity check, then the graph.
    bool block(std::vector<float>& left, std::vector<float>& right, int frames) {
        bool any = CorvelVoice::checkVoiceActivity(voiceList);
        size_t at = left.size();
        left.resize(at + static_cast<size_t>(frames));
        right.resize(at + static_cast<size_t>(frames));
        output.setBuffers(left.data() + at, right.data() + at);
        context.process(frames);
        return any;
    }
};

inline float outputValue(const GravoObject& object, int index = 0) {
    return object.getOutput(index)->value;
}

// Own value of an input: what setInput last wrote there.
inline float ownValue(const GravoObject& object, const char* input) {
    return object.findInput(input)->ownValue;
}
// What an input reads now (its source's value while connected).
inline float readValue(const GravoObject& object, const char* input) {
    return object.findInput(input)->read();
}

}  // namespace synth_b::test
