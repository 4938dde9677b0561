/*
 * Test helpers for the instrument's control side. Recorder captures the values a control object
 * emits on chosen outputs, in order. Instrument builds control, MIDI input, a copy of the factory
 * program store and the keyboard in the order their pointers to one another require. It also
 * offers helpers to play notes and to read outputs by name or by voice.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/CorvelKeyboard.h"
#include "synth_b/instrument/FactoryPrograms.h"
#include "synth_b/instrument/MidiInput.h"
#include "synth_b/instrument/NoteFrequencyTable.h"

namespace synth_b::test {

// Listens to chosen outputs and records every emission, in order, while
// `recording` is set.
class Recorder : public GravoObject {
public:
    explicit Recorder(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Passive) {}
    const char* getTypeName() const override { return "Recorder"; }

    void listen(GravoObject* source, const std::string& output) {
        // The tag is the index the name is about to take in names_, so onValue can turn it back
        // into the name; taking it after the push would be off by one.
        addInput(output, &Recorder::onValue, static_cast<int32_t>(names_.size()));
        names_.push_back(output);
        connect(this, source, output, output);
    }
    std::vector<std::string> namesOnly() const {
        std::vector<std::string> out;
        for (const auto& [name, value] : events) out.push_back(name);
        return out;
    }

    bool recording = false;
    std::vector<std::pair<std::string, float>> events;

private:
    static void onValue(GravoObject* owner, float v, int32_t tag) {
        auto* self = static_cast<Recorder*>(owner);
        // Values that arrive while recording is off are dropped, so tests can set up state before
        // they start capturing.
        if (self->recording) self->events.emplace_back(self->names_[static_cast<size_t>(tag)], v);
    }
    std::vector<std::string> names_;
};

// The control side of one instrument as the plug-in builds it: control
// object, MIDI input, a program store holding the factory bank, keyboard,
// and program 0 loaded.
struct Instrument {
    static constexpr int kVoices = 6;

    ProcessContext context;
    std::unique_ptr<CorvelControl> control;
    std::unique_ptr<MidiInput> midi;
    // A copy of the bank, so a patch_store in one test changes only this instrument's store.
    std::array<ProgramRecord, kProgramCount> store = factoryPrograms();
    std::unique_ptr<CorvelKeyboard> keyboard;

    Instrument() {
        control = std::make_unique<CorvelControl>(&context, kVoices);
        midi = std::make_unique<MidiInput>(&context, kVoices, control.get());
        // The keyboard gets raw pointers to control and midi, and midi one to control, so they
        // must be built in this order.
        keyboard = std::make_unique<CorvelKeyboard>(&context, control.get(), midi.get(), store, kVoices);
        set("patch_change", 0.0f);
    }
    ~Instrument() {
        // Released in reverse order, so no object outlives one it points to; context, declared
        // first, is destroyed last.
        keyboard.reset();
        midi.reset();
        control.reset();
    }

    void set(const char* name, float v) { emit(control->findOutput(name), v); }
    float get(const char* name) const { return control->findOutput(name)->value; }

    void noteOn(int note, int velocity = 100) { midi->handleMessage(0x90, 0, note, velocity); }
    void noteOff(int note) { midi->handleMessage(0x80, 0, note, 0); }
    void controller(int number, int value) { midi->handleMessage(0xB0, 0, number, value); }

    float pitch(int voice) const { return control->voicePitchOutput(voice)->value; }
    float gate(int voice) const { return control->voiceGateOutput(voice)->value; }
    float pan(int voice) const { return control->voicePanOutput(voice)->value; }
    // Pitch outputs hold a fraction of the Nyquist frequency; at a Nyquist of 22050 Hz, 0.02 is
    // 441 Hz.
    float pitchHz(int voice) const { return pitch(voice) * context.nyquist; }
    int soundingVoices() const {
        int n = 0;
        for (int v = 0; v < kVoices; ++v) n += gate(v) > 0.0f ? 1 : 0;
        return n;
    }
};

}  // namespace synth_b::test
