// Synth B's editor in a real X11 window, as a host shows it: opened in a
// host-like parent window, clicked with XTest, and pictured. Runs under its
// own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "EditorFixture.h"
#include "X11Capture.h"
#include "synth_b/instrument/ControlTable.h"

namespace synthb::test {
namespace {

template <class T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

class X11EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        connection = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        hostWindow = xcb_generate_id(connection);
        const uint32_t values[] = {screen->black_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, hostWindow, screen->root, 20, 20, 756, 463, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection, hostWindow);
        xcb_flush(connection);
        editorHost() = EditorHost();
        plugin = std::make_unique<VstCorvel6>(editorHostCallback);
    }
    void TearDown() override {
        if (!connection) return;
        plugin.reset();
        xcb_destroy_window(connection, hostWindow);
        xcb_disconnect(connection);
    }
    intptr_t dispatch(int32_t opcode, void* ptr = nullptr) {
        vst2::AEffect* effect = plugin->getAeffect();
        return effect->dispatcher(effect, opcode, 0, 0, ptr, 0.f);
    }
    template <typename Condition>
    bool idleUntil(Condition condition) {
        for (int i = 0; i < 300; ++i) {
            dispatch(vst2::effEditIdle);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    CPoint rootPosition(xcb_window_t window) {
        XReply<xcb_translate_coordinates_reply_t> reply(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0),
                                            nullptr),
            &std::free);
        return reply ? CPoint(reply->dst_x, reply->dst_y) : CPoint();
    }
    bool viewable(xcb_window_t window) {
        XReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    void fakeButton(uint8_t type, CPoint rootPoint) {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root,
                            static_cast<int16_t>(rootPoint.h), static_cast<int16_t>(rootPoint.v), 0);
        xcb_test_fake_input(connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }
    bool sounding(int note) const {
        for (const VoiceSlot& slot : plugin->midiInput().slots)
            if (slot.note == note) return true;
        return false;
    }

    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t hostWindow = 0;
    std::unique_ptr<VstCorvel6> plugin;
};

TEST_F(X11EditorTest, KeyAndSwitchClickedInTheWindowReachTheInstrument) {
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(dispatch(vst2::effEditGetRect, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 756);
    EXPECT_EQ(rect->bottom - rect->top, 463);
    ASSERT_EQ(dispatch(vst2::effEditOpen, reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow))), 1);
    auto* editor = dynamic_cast<Editor*>(plugin->getEditor());
    ASSERT_NE(editor, nullptr);
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->isOffscreen());
    const auto frameWindow = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(frame->getSystemWindow()));
    ASSERT_TRUE(idleUntil([&] { return viewable(frameWindow); }));
    dispatch(vst2::effEditIdle);
    const CPoint origin = rootPosition(frameWindow);

    // Middle C (key 24) held down with the mouse sounds until released.
    const CRect key = editor->keyboard()->key(24)->getFrameRect();
    const CPoint onKey(origin.h + (key.left + key.right) / 2, origin.v + key.top + 110);
    fakeButton(XCB_BUTTON_PRESS, onKey);
    ASSERT_TRUE(idleUntil([&] { return sounding(60); }));
    EXPECT_EQ(static_cast<int32_t>(editor->keyboard()->key(24)->getValue()), 1);
    fakeButton(XCB_BUTTON_RELEASE, onKey);
    ASSERT_TRUE(idleUntil([&] { return !sounding(60); }));

    // The filter envelope's polarity switch, clicked on its other position.
    CControl* invert = nullptr;
    for (int32_t i = 0; i < editor->panelCount() && !invert; ++i) invert = editor->panel(i)->findControl(kVcfEnvInvert);
    ASSERT_NE(invert, nullptr);
    const float before = plugin->control().value(kVcfEnvInvert);
    const CRect sw = invert->getFrameRect();
    const CPoint onSwitch(origin.h + (sw.left + sw.right) / 2, origin.v + (before > 0.5f ? sw.top + 8 : sw.bottom - 8));
    fakeButton(XCB_BUTTON_PRESS, onSwitch);
    fakeButton(XCB_BUTTON_RELEASE, onSwitch);
    ASSERT_TRUE(idleUntil([&] { return plugin->control().value(kVcfEnvInvert) != before; }));
    EXPECT_FLOAT_EQ(plugin->control().value(kVcfEnvInvert), before > 0.5f ? 0.f : 1.f);

    // A picture of the window with a chord lit, for the documentation.
    for (int note : {48, 52, 55, 60}) {
        vst2::VstMidiEvent event{};
        event.type = vst2::kVstMidiType;
        event.byteSize = sizeof event;
        event.midiData[0] = static_cast<char>(0x90);
        event.midiData[1] = static_cast<char>(note);
        event.midiData[2] = 100;
        vst2::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
        plugin->processEvents(&events);
    }
    ASSERT_TRUE(idleUntil([&] { return editor->keyboard()->key(12)->getValue() == 1.f; }));
    dispatch(vst2::effEditIdle);
    std::string error;
    EXPECT_TRUE(captureX11Window(hostWindow, "synth_b_editor_x11.png", error)) << error;
    dispatch(vst2::effEditClose);
    EXPECT_EQ(editor->getFrame(), nullptr);
}

}  // namespace
}  // namespace synthb::test
