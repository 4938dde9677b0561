// Synth B's editor in a real X11 window, as a host shows it: opened in a
// host-like parent window, clicked with XTest, and pictured. Runs under its
// own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "EditorFixture.h"
#include "X11Capture.h"
#include "X11DispatcherTest.h"
#include "synth_b/instrument/ControlTable.h"

namespace synth_b::test {
namespace {

// Fixture that opens the plug-in's editor inside a host-like X11 parent window and drives it with
// XTest pointer events, waiting on the instrument's state through idleUntil.
class X11EditorTest : public X11DispatcherTest<VstCorvel6> {
protected:
    X11EditorTest() : X11DispatcherTest({20, 20, 756, 463, false}) {}
    std::unique_ptr<VstCorvel6> makePlugin() override {
        // Every plug-in is made with a fresh EditorHost, so callbacks recorded by an earlier
        // plug-in do not carry over.
        editorHost() = EditorHost();
        return std::make_unique<VstCorvel6>(editorHostCallback);
    }
    void fakeButton(uint8_t type, RootPoint at) {
        // The pointer is moved first, so the faked button lands at that root-window point.
        host->fakeMotion(at);
        host->fakeButton(type);
    }
    bool sounding(int note) const {
        // A note counts as sounding while any voice slot of the core's MIDI input holds it.
        for (const VoiceSlot& slot : plugin->core().midiInput().slots)
            if (slot.note == note) return true;
        return false;
    }
};

TEST_F(X11EditorTest, KeyAndSwitchClickedInTheWindowReachTheInstrument) {
    vst2::ERect* rect = nullptr;
    // The rectangle is queried before opening, so the size given to the host does not depend on an
    // open window.
    ASSERT_EQ(dispatch(vst2::effEditGetRect, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 756);
    EXPECT_EQ(rect->bottom - rect->top, 463);
    ASSERT_EQ(dispatch(vst2::effEditOpen, host->parentHandle()), 1);
    auto* editor = dynamic_cast<Editor*>(plugin->getEditor());
    ASSERT_NE(editor, nullptr);
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->isOffscreen());
    // The frame's system window is the X window id, passed around as a pointer.
    const auto frameWindow = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(frame->getSystemWindow()));
    // The window's root position is only asked for after it has become viewable.
    ASSERT_TRUE(idleUntil([&] { return host->viewable(frameWindow); }));
    dispatch(vst2::effEditIdle);
    const RootPoint origin = host->rootPosition(frameWindow);

    // Middle C (key 24) held down with the mouse sounds until released.
    const CRect key = editor->keyboard()->key(24)->getFrameRect();
    // The point lies 110 pixels below the key's top edge, on the key's body, and is offset by the
    // window's origin on the root window.
    const RootPoint onKey{origin.x + (key.left + key.right) / 2, origin.y + key.top + 110};
    fakeButton(XCB_BUTTON_PRESS, onKey);
    // Key 24 plays note 60.
    ASSERT_TRUE(idleUntil([&] { return sounding(60); }));
    EXPECT_EQ(static_cast<int32_t>(editor->keyboard()->key(24)->getValue()), 1);
    fakeButton(XCB_BUTTON_RELEASE, onKey);
    ASSERT_TRUE(idleUntil([&] { return !sounding(60); }));

    // The filter envelope's polarity switch, clicked on its other position.
    CControl* invert = nullptr;
    // Panels are searched in order until one holds the polarity switch.
    for (int32_t i = 0; i < editor->panelCount() && !invert; ++i) invert = editor->panel(i)->findControl(kVcfEnvInvert);
    ASSERT_NE(invert, nullptr);
    const float before = plugin->core().control().value(kVcfEnvInvert);
    const CRect sw = invert->getFrameRect();
    // The click aims 8 pixels inside the end the switch is not at: near the top when the value is
    // above 0.5, near the bottom otherwise.
    const RootPoint onSwitch{origin.x + (sw.left + sw.right) / 2, origin.y + (before > 0.5f ? sw.top + 8 : sw.bottom - 8)};
    fakeButton(XCB_BUTTON_PRESS, onSwitch);
    fakeButton(XCB_BUTTON_RELEASE, onSwitch);
    ASSERT_TRUE(idleUntil([&] { return plugin->core().control().value(kVcfEnvInvert) != before; }));
    EXPECT_FLOAT_EQ(plugin->core().control().value(kVcfEnvInvert), before > 0.5f ? 0.f : 1.f);

    // A picture of the window with a chord lit, for the documentation.
    for (int note : {48, 52, 55, 60}) {
        vst2::VstMidiEvent event{};
        event.type = vst2::kVstMidiType;
        event.byteSize = sizeof event;
        // Status 0x90 is a note-on on the first channel, at velocity 100.
        event.midiData[0] = static_cast<char>(0x90);
        event.midiData[1] = static_cast<char>(note);
        event.midiData[2] = 100;
        vst2::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
        // Each note is sent as its own one-event block.
        plugin->processEvents(&events);
    }
    // Keys are offset by 36 from notes (key 24 is note 60), so key 12 is note 48, the chord's
    // lowest note.
    ASSERT_TRUE(idleUntil([&] { return editor->keyboard()->key(12)->getValue() == 1.f; }));
    dispatch(vst2::effEditIdle);
    std::string error;
    EXPECT_TRUE(captureX11Window(host->window, "synth_b_editor_x11.png", error)) << error;
    dispatch(vst2::effEditClose);
    // Closing the editor clears its frame.
    EXPECT_EQ(editor->getFrame(), nullptr);
}

}  // namespace
}  // namespace synth_b::test
