// An off-screen demo editor with helpers that click and drag through the
// frame's input entry points, as the X11 window would.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "DemoPlugin.h"

// SetUp builds a fresh demo plug-in on the recording host and opens its editor off-screen. It
// requires an off-screen frame and runs one idle so the frame is drawn before a test acts.
class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the plug-in is made, so the record holds only calls from this test.
        hostRecord() = HostRecord();
        plugin = std::make_unique<DemoPlugin>(recordingHost);
        editor = plugin->demoEditor();
        ASSERT_TRUE(editor->openOffscreen());
        frame = editor->getFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isOffscreen());
        editor->idle();
    }
    // The modal handler is set on CFrame itself, not on one frame, so it is cleared here and a
    // handler one test leaves cannot reach the next.
    void TearDown() override { CFrame::setModalHandler(nullptr); }

    static CPoint centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    void press(CPoint where, int32_t buttons = kLButton) { frame->onMouseDown(where, CButtonState(buttons)); }
    void move(CPoint where, int32_t buttons = kLButton) { frame->onMouseMoved(where, CButtonState(buttons)); }
    void release(CPoint where) { frame->onMouseUp(where, CButtonState(kLButton)); }
    void click(CPoint where, int32_t buttons = kLButton) {
        press(where, buttons);
        release(where);
    }
    // A drag is one jump to the target with no points in between, and the buttons are held
    // throughout.
    void drag(CPoint from, CPoint to, int32_t buttons = kLButton) {
        press(from, buttons);
        move(to, buttons);
        release(to);
    }
    void typeKey(int32_t character, uint8_t virt = 0) {
        // The third field is the modifier mask, left at 0 so no modifier keys are held.
        vst2::VstKeyCode key{character, virt, 0};
        frame->onKeyDown(key);
    }

    std::unique_ptr<DemoPlugin> plugin;
    DemoEditor* editor = nullptr;
    CFrame* frame = nullptr;
};
