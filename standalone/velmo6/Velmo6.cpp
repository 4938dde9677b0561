// Synth B as a standalone JACK application ("velmo6") over its instrument core.
#include <array>
#include <memory>

#include "StandaloneApp.h"
#include "synth_b/core/Corvel6Core.h"
#include "synth_b/core/EditorSeam.h"
#include "vst2/AEffEditor.h"

namespace {

// Velmo6Instrument passes each standalone::Instrument call on to the one Corvel6Core it owns; its
// own work is batching MIDI and turning the core's editor seam into an owned AEffEditor.
class Velmo6Instrument final : public standalone::Instrument {
public:
    void setSampleRate(double rate) override { core_.setSampleRate(static_cast<float>(rate)); }
    void startProcessing() override { core_.processingStarted(); }
    void stopProcessing() override { core_.processingStopped(); }

    void receiveMidi(std::span<const standalone::MidiBytes> messages) override {
        // Messages are copied into a fixed array of kMidiBatch entries, so the copy uses no heap
        // memory. A full array goes to the core at once: 130 messages give two calls of 64 inside
        // the loop and one call of 2 after it.
        std::array<synth_b::MidiMessage, kMidiBatch> batch;
        size_t filled = 0;
        for (const standalone::MidiBytes& message : messages) {
            batch[filled++] = {message.bytes[0], message.bytes[1], message.bytes[2], message.frame};
            if (filled == batch.size()) {
                core_.receiveMidi(batch);
                filled = 0;
            }
        }
        // This call runs even when filled is 0 (no messages, or an exact multiple of 64), and then
        // passes the core an empty span.
        core_.receiveMidi(std::span(batch).first(filled));
    }
    void render(double tempo, float* left, float* right, int32_t frames) override {
        // The tempo is set before render, so this block already sees it.
        core_.setHostTempo(tempo);
        core_.render(left, right, frames);
    }

    std::vector<uint8_t> saveState() override { return core_.saveState(); }
    bool restoreState(std::span<const uint8_t> bytes) override { return core_.restoreState(bytes); }

    tuning::TuningTexts tuningTexts() const override { return core_.tuningTexts(); }
    bool setTuning(const tuning::TuningTexts& texts, std::string& error) override {
        return core_.setTuning(texts, error);
    }
    void clearTuning() override { core_.clearTuning(); }
    void loadDefaultTuning(const std::string& folder) override { core_.loadDefaultTuning(folder); }

    // The count is the core's constant, not asked of the instance.
    int32_t hostParameterCount() const override { return synth_b::Corvel6Core::kParameterCount; }
    void setParameter(int32_t index, float value) override { core_.setParameter(index, value); }
    // The seam hands over its editor window with its ownership.
    std::unique_ptr<vst2::AEffEditor> createEditor(plugin::EditorHost& host) override {
        std::unique_ptr<synth_b::EditorSeam> seam = core_.createEditor(host);
        // A core that gives no seam leaves the shell with no editor.
        if (!seam) return nullptr;
        return std::unique_ptr<vst2::AEffEditor>(seam.release()->window());
    }

private:
    // Bounds the stack batch in receiveMidi; larger inputs are split into several core calls.
    static constexpr size_t kMidiBatch = 64;
    synth_b::Corvel6Core core_;
};

}  // namespace

int main(int argc, char** argv) {
    return standalone::runStandalone(argc, argv, {"velmo6", "Velmo 6"},
                                     [] { return std::make_unique<Velmo6Instrument>(); });
}
