// The editor over the instrument core alone, as a plug-in format other than
// VST 2 uses it: made and destroyed while the instrument lives, edits going
// to the format's EditorHost.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "synth_a/core/MarloxCore.h"
#include "synth_a/editor/MarloxEditor.h"

namespace editor_test {
namespace {

using synth_a::MarloxCore;
using synth_a::MarloxEditor;
namespace param = synth_a::param;

// A format's host: records the edits and hands them to the core.
class RecordingHost : public plugin::EditorHost {
public:
    explicit RecordingHost(MarloxCore& core) : core_(core) {}
    int32_t hostParameterCount() const override { return MarloxCore::kParameters; }
    void beginEdit(int32_t) override {}
    void performEdit(int32_t index, float value) override {
        edits.emplace_back(index, value);
        core_.setParameter(index, value);
    }
    void endEdit(int32_t) override {}

    std::vector<std::pair<int32_t, float>> edits;

private:
    MarloxCore& core_;
};

std::unique_ptr<MarloxEditor> openEditor(MarloxCore& core, plugin::EditorHost& host) {
    std::unique_ptr<synth_a::EditorLink> link = core.createEditor(host);
    auto* editor = dynamic_cast<MarloxEditor*>(link.get());
    if (!editor || !editor->openOffscreen()) return nullptr;
    link.release();
    return std::unique_ptr<MarloxEditor>(editor);
}

TEST(EditorOverCoreTest, EditsGoToTheHostAndTheCoresChangesShowInTheControls) {
    MarloxCore core("");
    RecordingHost host(core);
    std::unique_ptr<MarloxEditor> editor = openEditor(core, host);
    ASSERT_TRUE(editor);
    CControl* gain = editor->parameterControl(param::Gain);
    ASSERT_NE(gain, nullptr);

    gain->setValue(0.75f);
    editor->valueChanged(gain);
    ASSERT_EQ(host.edits.size(), 1u);
    EXPECT_EQ(host.edits[0].first, param::Gain);
    EXPECT_FLOAT_EQ(core.parameter(param::Gain), host.edits[0].second);

    core.setParameter(param::Gain, 0.25f);
    EXPECT_FLOAT_EQ(gain->getValue(), 0.25f);
    core.selectProgram(6);
    core.setParameter(param::Gain, 0.5f);
    core.selectProgram(5);
    EXPECT_FLOAT_EQ(gain->getValue(), core.parameter(param::Gain)) << "refreshed for the program chosen";
}

// Run under the sanitizers, a push into an editor being destroyed shows here.
TEST(EditorOverCoreTest, EditorsComeAndGoWhileAnotherThreadChangesParameters) {
    MarloxCore core("");
    RecordingHost host(core);
    std::atomic<bool> done{false};
    std::thread automation([&] {
        for (int i = 0; !done.load(); ++i) {
            core.setParameter(param::Gain, static_cast<float>(i % 100) / 100.f);
            if (i % 64 == 0) core.selectProgram(i / 64 % 4);
        }
    });
    for (int round = 0; round < 20; ++round) {
        std::unique_ptr<MarloxEditor> editor = openEditor(core, host);
        ASSERT_TRUE(editor);
        editor->idle();
    }
    done.store(true);
    automation.join();
    core.setParameter(param::Gain, 0.f);  // no editor left to push into
}

}  // namespace
}  // namespace editor_test
