// Synth A's plug-in with its editor open off screen, built into the test
// executable. The executable lives alone in its own folder, which is therefore
// the plug-in folder: the bank file "default.qv7ps" the commands read and write
// lies beside it, and each test starts without one. Clicks and drags go through
// the frame's input entry points, as the X11 window delivers them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "synth_a/editor/MarloxEditor.h"
#include "synth_a/plugin/MarloxVST.h"

namespace editor_test {

// What the plug-in told its host.
struct HostCalls {
    std::vector<std::pair<int32_t, float>> automated;
};
HostCalls& hostCalls();
intptr_t recordingHost(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

// One message box as the user saw it.
struct Shown {
    std::string caption;
    std::string text;
    bool withCancel = false;
};

// A plug-in with its editor, opened off screen.
struct EditorInstance {
    EditorInstance();
    ~EditorInstance();
    synth_a::MarloxVST& plugin() { return *effect; }
    synth_a::MarloxEditor& editor() { return *ui; }
    CFrame& frame() { return *ui->getFrame(); }
    bool reopen();

    std::unique_ptr<synth_a::MarloxVST> effect;
    synth_a::MarloxEditor* ui = nullptr;
};

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path bankPath();
    synth_a::MarloxVST& plugin() { return instance->plugin(); }
    synth_a::MarloxEditor& editor() { return instance->editor(); }
    CFrame& frame() { return instance->frame(); }

    void press(CPoint where);
    void release(CPoint where);
    void click(CPoint where);
    void clickCentre(const CRect& frameRect);
    void drag(CPoint from, CPoint to);
    // A command button pressed and released by the mouse.
    void pressCommand(int32_t tag);
    // Message boxes are answered with this choice and recorded in shown.
    void answerBoxesWith(MessageBoxResult choice);

    std::unique_ptr<EditorInstance> instance;
    std::vector<Shown> shown;
};

CPoint centreOf(const CRect& r);

}  // namespace editor_test
