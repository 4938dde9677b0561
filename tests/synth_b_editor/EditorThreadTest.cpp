// The editor used on the host's interface thread while the audio thread
// renders and receives notes. Built with ThreadSanitizer in CI (label
// "threads"): the window, its controls and its keys may be touched from the
// interface thread only, and the instrument from the audio thread only.
#include <atomic>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "synth_b/instrument/ControlTable.h"

namespace synthb::test {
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
}  // namespace synthb::test
