// The editor used on the host's interface thread while the audio thread
// renders and receives notes. Built with ThreadSanitizer in CI (label
// "threads"): the window, its controls and its keys may be touched from the
// interface thread only, and the instrument from the audio thread only.
#include <atomic>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "plugin/EditorHost.h"
#include "synth_b/core/EditorSeam.h"
#include "synth_b/instrument/ControlTable.h"

namespace synth_b::test {
namespace {

void sendNote(VstCorvel6& plugin, int status, int note) {
    vst2::VstMidiEvent event{};
    event.type = vst2::kVstMidiType;
    event.byteSize = sizeof event;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(note);
    event.midiData[2] = 100;
    vst2::VstEvents events{};
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
    plugin.processEvents(&events);
}

void renderBlock(VstCorvel6& plugin, std::vector<float>& left, std::vector<float>& right) {
    float* outputs[2] = {left.data(), right.data()};
    plugin.processReplacing(nullptr, outputs, static_cast<int32_t>(left.size()));
}

TEST(EditorThreads, WindowKeysAndAutomationWhileTheAudioThreadRenders) {
    editorHost() = EditorHost();
    auto plugin = std::make_unique<VstCorvel6>(editorHostCallback);
    vst2::AEffect* effect = plugin->getAeffect();
    effect->dispatcher(effect, vst2::effSetSampleRate, 0, 0, nullptr, 44100.f);
    effect->dispatcher(effect, vst2::effSetBlockSize, 0, 256, nullptr, 0.f);
    effect->dispatcher(effect, vst2::effMainsChanged, 0, 1, nullptr, 0.f);
    auto* editor = dynamic_cast<Editor*>(plugin->getEditor());
    ASSERT_NE(editor, nullptr);

    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> left(256), right(256);
        for (int n = 0; !done.load(std::memory_order_relaxed); ++n) {
            sendNote(*plugin, n % 2 == 0 ? 0x90 : 0x80, 48 + (n / 2) % 24);
            renderBlock(*plugin, left, right);
        }
    });

    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(editor->openOffscreen());
        CFrame* frame = editor->getFrame();
        for (int step = 0; step < 10; ++step) {
            const CRect key = editor->keyboard()->key(12 + (round + step) % 24)->getFrameRect();
            CPoint at((key.left + key.right) / 2, key.top + 60);
            frame->onMouseDown(at, CButtonState(kLButton));
            editor->idle();
            frame->onMouseUp(at, CButtonState(kLButton));
            plugin->setParameter(kVcfFrq, static_cast<float>(round) / kRounds);
            editor->idle();
        }
        editor->close();
    }
    done.store(true);
    audio.join();

    // The last automation arrives with the next block.
    std::vector<float> left(256), right(256);
    renderBlock(*plugin, left, right);
    EXPECT_FLOAT_EQ(plugin->core().control().value(kVcfFrq), static_cast<float>(kRounds - 1) / kRounds);
    effect->dispatcher(effect, vst2::effMainsChanged, 0, 0, nullptr, 0.f);
}

// An editor host with no plug-in format: edits go straight to the core.
class CoreEditorHost : public plugin::EditorHost {
public:
    explicit CoreEditorHost(Corvel6Core& core) : core_(core) {}
    int32_t hostParameterCount() const override { return Corvel6Core::kParameterCount; }
    void beginEdit(int32_t) override {}
    void performEdit(int32_t index, float value) override {
        ++edits;
        core_.setParameter(index, value);
    }
    void endEdit(int32_t) override {}

    int edits = 0;

private:
    Corvel6Core& core_;
};

// A format whose UI lives apart from the instrument (LV2) makes and destroys
// editors while the core plays: each new one shows the core's values and
// sends its edits through its host, and nothing of a destroyed one is left
// for the audio thread to reach.
TEST(EditorThreads, EditorsComeAndGoWhileTheCorePlays) {
    Corvel6Core core;
    core.processingStarted();
    CoreEditorHost host(core);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> left(256), right(256);
        for (int n = 0; !done.load(std::memory_order_relaxed); ++n) {
            const MidiMessage note{static_cast<uint8_t>(n % 2 == 0 ? 0x90 : 0x80), static_cast<uint8_t>(48 + n % 24),
                                   100, 0};
            core.receiveMidi({&note, 1});
            core.render(left.data(), right.data(), 256);
        }
    });

    for (int round = 0; round < 20; ++round) {
        core.setParameter(kVcfRes, static_cast<float>(round) / 20.0f);
        std::unique_ptr<EditorSeam> seam = core.createEditor(host);
        auto* editor = dynamic_cast<Editor*>(seam.get());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->openOffscreen());
        editor->idle();
        CControl* resonance = editor->panel(4)->findControl(kVcfRes);
        ASSERT_NE(resonance, nullptr);
        EXPECT_FLOAT_EQ(resonance->getValue(), static_cast<float>(round) / 20.0f);
        resonance->setValue(0.5f);
        editor->panel(4)->valueChanged(resonance);
        editor->idle();
        editor->close();
    }
    done.store(true);
    audio.join();
    EXPECT_EQ(host.edits, 20);
    EXPECT_FLOAT_EQ(core.parameter(kVcfRes), 0.5f);
    core.processingStopped();
    EXPECT_FLOAT_EQ(core.control().value(kVcfRes), 0.5f);
}

// While the plug-in processes, the editor's changes wait for the next block
// instead of reaching into the running instrument; the host already reads
// the new parameter value.
TEST_F(EditorFixture, WhileProcessingChangesArriveWithTheNextBlock) {
    vst2::AEffect* effect = plugin->getAeffect();
    effect->dispatcher(effect, vst2::effMainsChanged, 0, 1, nullptr, 0.f);
    click(centre(frameRect(controlNamed("hold_switch"))));
    const CRect key = editor->keyboard()->key(24)->getFrameRect();
    click(CPoint((key.left + key.right) / 2, key.top + 110));  // hold is on: the note stays
    auto sounding = [&] {
        for (const VoiceSlot& slot : plugin->core().midiInput().slots)
            if (slot.note == 60) return true;
        return false;
    };
    EXPECT_FALSE(sounding());
    EXPECT_FLOAT_EQ(plugin->getParameter(kHoldSwitch), 1.f);
    EXPECT_FLOAT_EQ(plugin->core().control().value(kHoldSwitch), 0.f);

    std::vector<float> left(64), right(64);
    renderBlock(*plugin, left, right);
    EXPECT_TRUE(sounding());
    EXPECT_FLOAT_EQ(plugin->core().control().value(kHoldSwitch), 1.f);
    effect->dispatcher(effect, vst2::effMainsChanged, 0, 0, nullptr, 0.f);
}

}  // namespace
}  // namespace synth_b::test
