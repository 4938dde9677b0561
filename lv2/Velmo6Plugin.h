// Synth B as an LV2 instrument: the shared shell over Corvel6Core. Ports hold
// the controls' own values (ControlKind.h turns them into host values); MIDI
// and tempo reach the core at their frames, the run being rendered in pieces
// between them; the state is the core's blob (programs, controls and the
// MIDI-learn map).
#pragma once

#include <lv2/core/lv2.h>

#include <memory>
#include <string>
#include <span>
#include <vector>

#include "BundleUris.h"
#include "InstrumentShell.h"
#include "synth_b/core/Corvel6Core.h"
#include "synth_b/instrument/ControlKind.h"

namespace lv2bundle {

class Velmo6Plugin : public InstrumentShell {
public:
    static std::unique_ptr<Velmo6Plugin> create(double rate, const char*, const LV2_URID_Map& map) {
        auto core = std::make_unique<synth_b::Corvel6Core>();
        core->setSampleRate(static_cast<float>(rate));
        core->loadDefaultTuning(userConfigFolderOfThisBinary());
        return std::make_unique<Velmo6Plugin>(std::move(core), map);
    }

    Velmo6Plugin(std::unique_ptr<synth_b::Corvel6Core> core, const LV2_URID_Map& map)
        : InstrumentShell(map, synth_b::Corvel6Core::kParameterCount, portValues(*core), kSynthBStateKey,
                          MidiTiming::AtItsFrame),
          core_(std::move(core)) {}

    void activate() override {
        core_->processingStarted();
        active_ = true;
    }
    void deactivate() override {
        active_ = false;
        core_->processingStopped();
    }

    synth_b::Corvel6Core& core() { return *core_; }

protected:
    void applyPort(uint32_t control, float value) override {
        const auto index = static_cast<int32_t>(control);
        core_->setParameter(index, synth_b::hostValueFromControl(kindOf(index), value));
    }
    void midiMessage(const uint8_t (&message)[3], uint32_t frame) override {
        const synth_b::MidiMessage midi{message[0], message[1], message[2], static_cast<int32_t>(frame)};
        core_->receiveMidi(std::span<const synth_b::MidiMessage>(&midi, 1));
    }
    void hostTempo(double bpm) override { core_->setHostTempo(bpm); }
    void render(float* left, float* right, uint32_t frames) override {
        core_->render(left, right, static_cast<int32_t>(frames));
    }
    std::vector<uint8_t> saveState() override { return core_->saveState(); }
    tuning::TuningTexts tuningTexts() override { return core_->tuningTexts(); }
    bool setTuning(const tuning::TuningTexts& texts, std::string& error) override {
        return core_->setTuning(texts, error);
    }
    void clearTuning() override { core_->clearTuning(); }
    // LV2 never restores beside run; the core wants processing stopped.
    bool restoreState(const uint8_t* data, std::size_t size) override {
        if (active_) core_->processingStopped();
        const bool restored = core_->restoreState(std::span<const uint8_t>(data, size));
        if (active_) core_->processingStarted();
        return restored;
    }

private:
    static synth_b::ControlKind kindOf(int32_t index) {
        return synth_b::Corvel6Core::parameterTable()[static_cast<size_t>(index)].kind;
    }
    static std::vector<float> portValues(const synth_b::Corvel6Core& core) {
        std::vector<float> values;
        for (int32_t i = 0; i < synth_b::Corvel6Core::kParameterCount; ++i) values.push_back(core.displayValue(i));
        return values;
    }

    std::unique_ptr<synth_b::Corvel6Core> core_;
    bool active_ = false;
};

}  // namespace lv2bundle
