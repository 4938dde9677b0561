// Synth A as a standalone JACK application ("qv7"): its instrument core with
// the bank file "default.qv7ps" from beside the executable, or from the
// build's plug-in folder next to it.
#include <filesystem>
#include <memory>

#include "synth_a/core/MarloxCore.h"
#include "StandaloneApp.h"
#include "vst2/AEffEditor.h"

namespace {

// /proc/self/exe links to the running executable; its folder is tried first, then "plugins" beside
// that folder.
std::string bankFolder() {
    std::error_code code;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", code).parent_path();
    for (const std::filesystem::path& candidate : {folder, folder.parent_path() / "plugins"})
        if (std::filesystem::exists(candidate / "default.qv7ps", code)) return candidate.string();
    // Without a bank in either place, the executable's folder is given anyway.
    return folder.string();
}

class Qv7Instrument final : public standalone::Instrument {
public:
    Qv7Instrument() : core_(bankFolder()) {}

    void setSampleRate(double rate) override { core_.setSampleRate(rate); }
    void startProcessing() override { core_.startProcessing(); }
    void stopProcessing() override { core_.stopProcessing(); }

    void receiveMidi(std::span<const standalone::MidiBytes> messages) override {
        // Each message keeps its frame within the block.
        for (const standalone::MidiBytes& message : messages) core_.midiMessage(message.bytes, message.frame);
    }
    void render(double tempo, float* left, float* right, int32_t frames) override {
        // The tempo is set before every block, so a stopped transport sets it back to zero.
        core_.setHostTempo(tempo);
        core_.render(left, right, frames);
    }

    std::vector<uint8_t> saveState() override { return core_.saveState(); }
    bool restoreState(std::span<const uint8_t> bytes) override {
        return core_.restoreState(bytes.data(), bytes.size());
    }

    tuning::TuningTexts tuningTexts() const override { return core_.tuningTexts(); }
    bool setTuning(const tuning::TuningTexts& texts, std::string& error) override {
        return core_.setTuning(texts, error);
    }
    void clearTuning() override { core_.clearTuning(); }
    void loadDefaultTuning(const std::string& folder) override { core_.loadDefaultTuning(folder); }

    // The count comes from the core's constant, and InstrumentEditorHost checks edits against it.
    int32_t hostParameterCount() const override { return synth_a::MarloxCore::kParameters; }
    void setParameter(int32_t index, float value) override { core_.setParameter(index, value); }
    // The core's editor is the GUI kit's editor window.
    std::unique_ptr<vst2::AEffEditor> createEditor(plugin::EditorHost& host) override {
        std::unique_ptr<synth_a::EditorLink> editor = core_.createEditor(host);
        // The core's editor is only usable here when it is also an AEffEditor; otherwise it is
        // destroyed on return and null is answered.
        auto* window = dynamic_cast<vst2::AEffEditor*>(editor.get());
        if (!window) return nullptr;
        // Ownership passes to the new pointer only after the cast succeeded, so the editor is
        // never owned twice.
        editor.release();
        return std::unique_ptr<vst2::AEffEditor>(window);
    }

private:
    synth_a::MarloxCore core_;
};

}  // namespace

int main(int argc, char** argv) {
    // "qv7" is the command, JACK client and config folder name; "Marlox v2" is the window title.
    return standalone::runStandalone(argc, argv, {"qv7", "Marlox v2"},
                                     [] { return std::make_unique<Qv7Instrument>(); });
}
