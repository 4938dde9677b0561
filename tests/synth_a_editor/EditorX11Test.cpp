// The built vst_qv7.so with its editor in a real window: a host-like top-level
// window, the editor opened into it through effEditOpen, a knob dragged and a
// menu entry chosen with XTest, and the plug-in's parameters checked through the
// host interface. Runs under its own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "PluginFiles.h"
#include "X11TestHost.h"
#include "vst2/host/HostedPlugin.h"

namespace {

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
        ASSERT_NE(std::getenv("PLUGIN_DIR"), nullptr);
        // A folder of its own, so that no bank file from elsewhere is read.
        plugin = testsupport::loadPlugin(testsupport::copyPlugin("vst_qv7.so", folder.path()));

        host = std::make_unique<X11TestHost>(20, 30, 821, 518);
        ASSERT_TRUE(host->ok());
    }
    void TearDown() override {
        if (plugin) plugin->closeEditor();
        plugin.reset();
        host.reset();
    }

    template <typename Condition>
    bool idleUntil(Condition condition) {
        return idleEditorUntil([&] { plugin->idleEditor(); }, condition);
    }
    void idleFor(int steps) {
        for (int i = 0; i < steps; ++i) {
            plugin->idleEditor();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Input at a point of the editor window; the editor gets a few idle calls after each.
    void moveTo(Point where) {
        host->fakeMotion({origin.x + where.x, origin.y + where.y});
        idleFor(3);
    }
    void button(uint8_t type) {
        host->fakeButton(type);
        idleFor(3);
    }
    void click(Point where) {
        moveTo(where);
        button(XCB_BUTTON_PRESS);
        button(XCB_BUTTON_RELEASE);
    }

    testsupport::ScratchFolder folder{"qv7-editor-x11"};
    std::unique_ptr<vst2::HostedPlugin> plugin;
    std::unique_ptr<X11TestHost> host;
    RootPoint origin{0, 0};
};

TEST_F(EditorX11Test, KnobAndMenuChangeThePluginsParameters) {
    ASSERT_TRUE(plugin->hasEditor());
    vst2::ERect rect{};
    ASSERT_TRUE(plugin->editorRect(rect));
    EXPECT_EQ(rect.right - rect.left, 821);
    EXPECT_EQ(rect.bottom - rect.top, 518);

    plugin->setParameter(kGain, 0.3f);
    plugin->setParameter(kPwSemi, 0.f);
    ASSERT_TRUE(plugin->openEditor(host->parentHandle()));
    xcb_window_t frameWindow = XCB_NONE;
    ASSERT_TRUE(idleUntil([&] {
        frameWindow = host->firstChild();
        return frameWindow != XCB_NONE && host->viewable(frameWindow);
    })) << "the editor's window appears inside the host's";
    origin = host->rootPosition(frameWindow);
    idleFor(5);

    // Dragging the knob 40 pixels up moves it by a fifth of its range (linear mode).
    moveTo(kGainKnob);
    button(XCB_BUTTON_PRESS);
    moveTo({kGainKnob.x, kGainKnob.y - 20});
    moveTo({kGainKnob.x, kGainKnob.y - 40});
    button(XCB_BUTTON_RELEASE);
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
