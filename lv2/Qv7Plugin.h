// Synth A as an LV2 instrument: the shared shell over MarloxCore. Ports hold
// real parameter values (SynthAPortValue.h); MIDI goes to the core before the
// run's audio, as the engine starts every message on its own 256-sample grid;
// the state is the core's blob. The bank is the one in the bundle.
#pragma once

#include <lv2/core/lv2.h>

#include <memory>
#include <string>
#include <vector>

#include "BundleUris.h"
#include "InstrumentShell.h"
#include "synth_a/core/MarloxCore.h"
#include "SynthAPortValue.h"

namespace lv2bundle {

class Qv7Plugin : public InstrumentShell {
public:
    static std::unique_ptr<Qv7Plugin> create(double rate, const char* bundlePath, const LV2_URID_Map& map) {
        auto core = std::make_unique<synth_a::MarloxCore>(bundlePath);
        core->setSampleRate(rate);
        core->loadDefaultTuning(userConfigFolderOfThisBinary());
        return std::make_unique<Qv7Plugin>(std::move(core), map);
    }

    Qv7Plugin(std::unique_ptr<synth_a::MarloxCore> core, const LV2_URID_Map& map)
        : InstrumentShell(map, synth_a::MarloxCore::kParameters, portValues(*core), kSynthAStateKey,
                          MidiTiming::AtRunStart),
          core_(std::move(core)) {}

    void activate() override { core_->startProcessing(); }
    void deactivate() override { core_->stopProcessing(); }

    synth_a::MarloxCore& core() { return *core_; }

protected:
    void applyPort(uint32_t control, float value) override {
        const auto index = static_cast<int32_t>(control);
        core_->setParameter(index, synthANormFromPortValue(index, value));
    }
    void midiMessage(const uint8_t (&message)[3], uint32_t frame) override {
        core_->midiMessage(message, static_cast<int32_t>(frame));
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
    bool restoreState(const uint8_t* data, std::size_t size) override { return core_->restoreState(data, size); }

private:
    static std::vector<float> portValues(const synth_a::MarloxCore& core) {
        std::vector<float> values;
        for (int32_t i = 0; i < synth_a::MarloxCore::kParameters; ++i)
            values.push_back(synthAPortValueFromNorm(i, core.parameter(i)));
        return values;
    }

    std::unique_ptr<synth_a::MarloxCore> core_;
};

}  // namespace lv2bundle
