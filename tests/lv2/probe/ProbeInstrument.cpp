// A probe instrument over the shared LV2 shell, for testing the shell and the
// lilv test host without a synth: its left output is its one control port's
// value, its right output the last note started plus the host's tempo, each
// from the frame the change arrived on. Its state is the last note and tempo.
#include <lv2/core/lv2.h>

#include <cstring>
#include <memory>
#include <string>

#include "InstrumentShell.h"
#include "PluginDescriptor.h"

namespace {

class ProbeInstrument : public lv2bundle::InstrumentShell {
public:
    static constexpr uint32_t kControls = 1;
    static constexpr float kInitialLevel = 0.5f;

    static std::unique_ptr<ProbeInstrument> create(double, const char*, const LV2_URID_Map& map) {
        return std::make_unique<ProbeInstrument>(map);
    }

    explicit ProbeInstrument(const LV2_URID_Map& map)
        : InstrumentShell(map, kControls, {kInitialLevel}, "urn:test:probe#state", MidiTiming::AtItsFrame) {}

    void activate() override {}
    void deactivate() override {}

protected:
    void applyPort(uint32_t, float value) override { level_ = value; }
    void midiMessage(const uint8_t (&message)[3], uint32_t) override {
        if ((message[0] & 0xF0) == 0x90 && message[2] != 0) note_ = message[1];
        if ((message[0] & 0xF0) == 0xB0 && message[1] == 7) level_ = message[2] / 127.f;
    }
    void hostTempo(double bpm) override { tempo_ = static_cast<float>(bpm); }
    void render(float* left, float* right, uint32_t frames) override {
        for (uint32_t i = 0; i < frames; ++i) {
            left[i] = level_;
            right[i] = static_cast<float>(note_) + tempo_;
        }
    }
    std::vector<uint8_t> saveState() override {
        std::vector<uint8_t> blob(kStateSize);
        blob[0] = static_cast<uint8_t>(note_);
        std::memcpy(blob.data() + 1, &tempo_, sizeof tempo_);
        std::memcpy(blob.data() + 1 + sizeof tempo_, &level_, sizeof level_);
        return blob;
    }
    bool restoreState(const uint8_t* data, std::size_t size) override {
        if (size != kStateSize || data[0] > 127) return false;
        note_ = data[0];
        std::memcpy(&tempo_, data + 1, sizeof tempo_);
        std::memcpy(&level_, data + 1 + sizeof tempo_, sizeof level_);
        return true;
    }
    // The probe plays the standard keyboard only.
    tuning::TuningTexts tuningTexts() override { return {}; }
    bool setTuning(const tuning::TuningTexts&, std::string& error) override {
        error = "the probe plays no tunings";
        return false;
    }
    void clearTuning() override {}

private:
    static constexpr std::size_t kStateSize = 1 + 2 * sizeof(float);
    float level_ = kInitialLevel;
    int note_ = 0;
    float tempo_ = 0.f;
};

}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? lv2bundle::PluginDescriptor<ProbeInstrument>::get("urn:test:probe") : nullptr;
}
