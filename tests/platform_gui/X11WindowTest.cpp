// The editor in a real X11 window: a host-like top-level window, the frame as
// its child, a click sent through XTest, and a picture of the window. Runs under
// its own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <thread>

#include "DemoPlugin.h"
#include "TestArtwork.h"
#include "X11Capture.h"

namespace {

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        connection = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        hostWindow = xcb_generate_id(connection);
        const uint32_t values[] = {screen->white_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, hostWindow, screen->root, 30, 40, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection, hostWindow);
        xcb_flush(connection);
        hostRecord() = HostRecord();
        plugin = std::make_unique<DemoPlugin>(recordingHost);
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
    // Host idle calls until condition holds (or two seconds pass).
    template <typename Condition>
    bool idleUntil(Condition condition) {
        for (int i = 0; i < 200; ++i) {
            dispatch(vst2::effEditIdle);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    CPoint rootPosition(xcb_window_t window) {
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0),
                                            nullptr),
            &std::free);
        return reply ? CPoint(reply->dst_x, reply->dst_y) : CPoint();
    }
    // The key code that gives this key symbol without modifiers.
    xcb_keycode_t keycodeOf(xcb_keysym_t symbol) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
            xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                           nullptr),
            &std::free);
        if (!mapping) return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        for (int i = 0; i < count; ++i)
            if (symbols[i * mapping->keysyms_per_keycode] == symbol)
                return static_cast<xcb_keycode_t>(setup->min_keycode + i);
        return 0;
    }
    void fakeKey(xcb_keysym_t symbol) {
        const xcb_keycode_t code = keycodeOf(symbol);
        ASSERT_NE(code, 0) << "no key for symbol " << symbol;
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }
    void fakeClick(CPoint rootPoint) {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root,
                            static_cast<int16_t>(rootPoint.h), static_cast<int16_t>(rootPoint.v), 0);
        xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }

    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t hostWindow = 0;
    std::unique_ptr<DemoPlugin> plugin;
};

TEST_F(X11WindowTest, EditorEmbedsInTheHostWindowTakesClicksAndShowsItsArtwork) {
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(dispatch(vst2::effEditGetRect, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 400);
    EXPECT_EQ(rect->bottom - rect->top, 300);
    ASSERT_EQ(dispatch(vst2::effEditOpen, reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow))), 1);
    DemoEditor* editor = plugin->demoEditor();
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->isOffscreen());

    // The frame's window is a child of the host's.
    const auto frameWindow = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(frame->getSystemWindow()));
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, frameWindow), nullptr), &std::free);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->parent, hostWindow);

    // A real click on the on/off button reaches the editor's listener.
    const CPoint origin = rootPosition(frameWindow);
    const CRect button = DemoEditor::kOnOffRect;
    // Let the window map and draw before clicking into it.
    ASSERT_TRUE(idleUntil([&] {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, frameWindow), nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }));
    dispatch(vst2::effEditIdle);
    fakeClick(CPoint(origin.h + button.left + 8, origin.v + button.top + 8));
    ASSERT_TRUE(idleUntil([&] { return !editor->changes.empty(); }));
    EXPECT_EQ(editor->changes.front(), std::make_pair(static_cast<int32_t>(kActive), 1.f));
    EXPECT_FLOAT_EQ(plugin->getParameter(kActive), 1.f);
    EXPECT_EQ(hostRecord().beginEdits, std::vector<int32_t>{kActive});
    dispatch(vst2::effEditIdle);

    // The host window now shows the artwork, with the button lit.
    std::string error;
    ASSERT_TRUE(captureX11Window(hostWindow, "x11_editor.png", error)) << error;
    cairo_surface_t* image = cairo_image_surface_create_from_png("x11_editor.png");
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    const auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto pixel = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffffu; };
    std::set<uint32_t> colours;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3) colours.insert(pixel(x, y));
    EXPECT_GT(colours.size(), 5u) << "the window must not be blank";
    EXPECT_EQ(pixel(button.left + 8, button.top + 8), 0xffff00u);  // lit
    EXPECT_EQ(pixel(390, 290), 0x282828u);                        // background artwork
    cairo_surface_destroy(image);

    // Typing into the text field: the keys reach the frame through its window.
    const CRect field = DemoEditor::kTextRect;
    fakeClick(CPoint(origin.h + field.left + 5, origin.v + field.top + 5));
    ASSERT_TRUE(idleUntil([&] { return frame->getFocusView() != nullptr; }));
    for (xcb_keysym_t symbol : {xcb_keysym_t('o'), xcb_keysym_t('k'), xcb_keysym_t(0xff0d)}) fakeKey(symbol);
    ASSERT_TRUE(idleUntil([&] { return !editor->committedText.empty(); }));
    EXPECT_EQ(editor->committedText, "ok");

    dispatch(vst2::effEditClose);
    EXPECT_EQ(editor->getFrame(), nullptr);
}

}  // namespace
