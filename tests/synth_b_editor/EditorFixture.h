// Synth B's plug-in built directly, with its editor open off screen, and a
// recording host whose file selector the tests answer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiKit.h"
#include "synth_b/editor/Editor.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/MidiInput.h"
#include "synth_b/plugin/VstCorvel6.h"

namespace synth_b::test {

struct EditorHost {
    std::vector<std::pair<int32_t, float>> automated;
    bool hasFileSelector = false;
    std::string fileSelectorAnswer;
    int32_t selectorCommand = -1;
    std::string selectorTitle;
    std::string selectorDosType;
};

EditorHost& editorHost();
intptr_t editorHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                            float opt);

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void reopen();
    // A control of the open window by its control name.
    CControl* controlNamed(const char* name) const;
    int32_t indexOf(const char* name) const { return plugin->core().control().findOutputIndex(name); }
    // The frame rectangle of a control.
    static CRect frameRect(const CControl* control) { return control->getFrameRect(); }
    static CPoint centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    void press(CPoint where, int32_t buttons = kLButton) { frame()->onMouseDown(where, CButtonState(buttons)); }
    void release(CPoint where) { frame()->onMouseUp(where, CButtonState(kLButton)); }
    void click(CPoint where, int32_t buttons = kLButton) {
        press(where, buttons);
        release(where);
    }
    CFrame* frame() const { return editor->getFrame(); }
    // A MIDI message from the host, as processEvents hands it on.
    void midi(int status, int data1, int data2);

    std::unique_ptr<VstCorvel6> plugin;
    Editor* editor = nullptr;
};

}  // namespace synth_b::test
