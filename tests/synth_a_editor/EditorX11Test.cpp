// The built vst_qv7.so with its editor in a real window: a host-like top-level
// window, the editor opened into it through effEditOpen, a knob dragged and a
// menu entry chosen with XTest, and the plug-in's parameters checked through the
// host interface. Runs under its own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "vst2/host/HostedPlugin.h"

namespace {

namespace fs = std::filesystem;

struct Point {
    int x;
    int y;
};

// The header's first knob (Gain, parameter 0) and the pulse-width menu
// (parameter 6, twelve entries), in window pixels.
constexpr Point kGainKnob{85, 27};
constexpr int32_t kGain = 0;
constexpr Point kPwSemiMenu{80, 86};
constexpr int32_t kPwSemi = 6;
constexpr int kMenuBottom = 92;  // the list opens below the menu, 15 pixels a row
constexpr int kMenuRow = 15;

class EditorX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        const char* plugins = std::getenv("PLUGIN_DIR");
        ASSERT_NE(plugins, nullptr);
        // A folder of its own, so that no bank file from elsewhere is read.
        folder = fs::temp_directory_path() / ("qv7_editor_x11_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fs::copy_file(fs::path(plugins) / "vst_qv7.so", folder / "vst_qv7.so", fs::copy_options::overwrite_existing);
        std::string error;
        plugin = vst2::HostedPlugin::load((folder / "vst_qv7.so").string(), &error);
        ASSERT_TRUE(plugin) << error;

        connection = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        hostWindow = xcb_generate_id(connection);
        const uint32_t values[] = {screen->white_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, hostWindow, screen->root, 20, 30, 821, 518, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection, hostWindow);
        xcb_flush(connection);
    }
    void TearDown() override {
        if (plugin) plugin->closeEditor();
        plugin.reset();
        if (connection) {
            xcb_destroy_window(connection, hostWindow);
            xcb_disconnect(connection);
        }
        if (!folder.empty()) fs::remove_all(folder);
    }

    // Host idle calls until condition holds (or three seconds pass).
    template <typename Condition>
    bool idleUntil(Condition condition) {
        for (int i = 0; i < 300; ++i) {
            plugin->idleEditor();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void idleFor(int steps) {
        for (int i = 0; i < steps; ++i) {
            plugin->idleEditor();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    xcb_window_t editorWindow() {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, hostWindow), nullptr), &std::free);
        if (!tree || xcb_query_tree_children_length(tree.get()) < 1) return XCB_NONE;
        return xcb_query_tree_children(tree.get())[0];
    }
    bool viewable(xcb_window_t window) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    Point rootOf(xcb_window_t window) {
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0),
                                            nullptr),
            &std::free);
        return reply ? Point{reply->dst_x, reply->dst_y} : Point{0, 0};
    }
    void fake(uint8_t type, uint8_t detail, Point where = {0, 0}) {
        const Point p{origin.x + where.x, origin.y + where.y};
        xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? screen->root : XCB_NONE,
                            static_cast<int16_t>(p.x), static_cast<int16_t>(p.y), 0);
        xcb_flush(connection);
        idleFor(3);
    }
    void moveTo(Point where) { fake(XCB_MOTION_NOTIFY, 0, where); }
    void click(Point where) {
        moveTo(where);
        fake(XCB_BUTTON_PRESS, 1);
        fake(XCB_BUTTON_RELEASE, 1);
    }

    fs::path folder;
    std::unique_ptr<vst2::HostedPlugin> plugin;
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t hostWindow = 0;
    Point origin{0, 0};
};

TEST_F(EditorX11Test, KnobAndMenuChangeThePluginsParameters) {
    ASSERT_TRUE(plugin->hasEditor());
    vst2::ERect rect{};
    ASSERT_TRUE(plugin->editorRect(rect));
    EXPECT_EQ(rect.right - rect.left, 821);
    EXPECT_EQ(rect.bottom - rect.top, 518);

    plugin->setParameter(kGain, 0.3f);
    plugin->setParameter(kPwSemi, 0.f);
    ASSERT_TRUE(plugin->openEditor(reinterpret_cast<void*>(static_cast<uintptr_t>(hostWindow))));
    xcb_window_t frameWindow = XCB_NONE;
    ASSERT_TRUE(idleUntil([&] {
        frameWindow = editorWindow();
        return frameWindow != XCB_NONE && viewable(frameWindow);
    })) << "the editor's window appears inside the host's";
    origin = rootOf(frameWindow);
    idleFor(5);

    // Dragging the knob 40 pixels up moves it by a fifth of its range (linear mode).
    moveTo(kGainKnob);
    fake(XCB_BUTTON_PRESS, 1);
    moveTo({kGainKnob.x, kGainKnob.y - 20});
    moveTo({kGainKnob.x, kGainKnob.y - 40});
    fake(XCB_BUTTON_RELEASE, 1);
    ASSERT_TRUE(idleUntil([&] { return plugin->getParameter(kGain) > 0.45f; })) << plugin->getParameter(kGain);
    EXPECT_NEAR(plugin->getParameter(kGain), 0.5f, 1e-3f);

    // The menu opens its list below itself; the fourth entry ("4") stands for 3 / 11.
    click(kPwSemiMenu);
    click({kPwSemiMenu.x, kMenuBottom + 1 + 3 * kMenuRow + kMenuRow / 2});
    ASSERT_TRUE(idleUntil([&] { return plugin->getParameter(kPwSemi) > 0.f; }));
    EXPECT_FLOAT_EQ(plugin->getParameter(kPwSemi), 3.f / 11.f);

    EXPECT_TRUE(plugin->log().automated.empty()) << "editor changes are not host automation";
    plugin->closeEditor();
}

}  // namespace
