// Both built plug-ins' editors in real X11 windows at the scale the desktop,
// the user's settings file or the zoom menu asks for: the size the host is
// told (effEditGetRect, audioMasterSizeWindow) and the size of the editor's
// window. Runs under its own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ScopedVariable.h"
#include "HostTestSupport.h"
#include "X11TestHost.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

struct Size {
    int width;
    int height;
    bool operator==(const Size&) const = default;
};

Size kitSize(Synth synth) { return synth == Synth::A ? Size{821, 518} : Size{756, 463}; }
Size scaled(Size size, double scale) {
    return {static_cast<int>(std::lround(size.width * scale)), static_cast<int>(std::lround(size.height * scale))};
}
// A point of the bare background, in kit pixels: no control lies there.
Size bareBackground(Synth synth) { return synth == Synth::A ? Size{5, 250} : Size{3, 3}; }

class EditorScaleX11Test : public ::testing::TestWithParam<Synth> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        pluginPath = copyPlugin(GetParam(), folder.path());
        config.emplace("XDG_CONFIG_HOME", folder.file("config"));
    }
    std::string settingsFile() const {
        return folder.file("config/" + fs::path(pluginPath).stem().string() + "/settings");
    }
    void writeSettings(const std::string& content) const {
        fs::create_directories(fs::path(settingsFile()).parent_path());
        std::ofstream(settingsFile(), std::ios::binary) << content;
    }
    static Size hostRect(vst2::HostedPlugin& plugin) {
        vst2::ERect rect{};
        if (!plugin.editorRect(rect)) return {0, 0};
        return {rect.right - rect.left, rect.bottom - rect.top};
    }
    // Opens the editor in a host window of the size it asks for and answers
    // the size of the editor's own window.
    Size openedWindowSize(vst2::HostedPlugin& plugin) {
        const Size wanted = hostRect(plugin);
        host = std::make_unique<X11TestHost>(0, 0, static_cast<uint16_t>(wanted.width),
                                             static_cast<uint16_t>(wanted.height));
        if (!host->ok() || !plugin.openEditor(host->parentHandle())) return {0, 0};
        return editorWindowSize(plugin);
    }
    Size editorWindowSize(vst2::HostedPlugin& plugin) {
        idleEditorUntil([&] { plugin.idleEditor(); }, [&] { return host->firstChild() != XCB_NONE; });
        const auto [width, height] = host->sizeOf(host->firstChild());
        return {width, height};
    }

    ScratchFolder folder;
    std::string pluginPath;
    std::optional<ScopedVariable> config;
    std::unique_ptr<X11TestHost> host;
};

TEST_P(EditorScaleX11Test, FactorComesFromSettingsElseGdkScaleElseXftDpi) {
    struct Case {
        const char* name;
        std::optional<std::string> settings;
        std::optional<std::string> gdkScale;
        const char* resources;  // the desktop's X resources, or none
        double expected;
    } cases[] = {
        {"GDK_SCALE", std::nullopt, "2", nullptr, 2},
        {"settings file", "scale=1.5\n", "2", nullptr, 1.5},
        {"damaged settings file", "scale=\x01\x02", "2", nullptr, 2},
        {"Xft.dpi", std::nullopt, std::nullopt, "Xft.antialias:\t1\nXft.dpi:\t144\n", 1.5},
        {"nothing", std::nullopt, std::nullopt, nullptr, 1},
    };
    X11TestHost desktop(0, 0, 1, 1);
    ASSERT_TRUE(desktop.ok());
    for (const Case& c : cases) {
        fs::remove_all(folder.file("config"));
        if (c.settings) writeSettings(*c.settings);
        ScopedVariable gdk("GDK_SCALE", c.gdkScale);
        if (c.resources)
            xcb_change_property(desktop.connection, XCB_PROP_MODE_REPLACE, desktop.screen->root,
                                XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(std::strlen(c.resources)), c.resources);
        else
            xcb_delete_property(desktop.connection, desktop.screen->root, XCB_ATOM_RESOURCE_MANAGER);
        xcb_flush(desktop.connection);

        auto plugin = loadPlugin(pluginPath);
        const Size expected = scaled(kitSize(GetParam()), c.expected);
        EXPECT_EQ(hostRect(*plugin), expected) << c.name;
        EXPECT_EQ(openedWindowSize(*plugin), expected) << c.name;
        plugin->closeEditor();
        host.reset();
    }
    xcb_delete_property(desktop.connection, desktop.screen->root, XCB_ATOM_RESOURCE_MANAGER);
    xcb_flush(desktop.connection);
}

// A right click on the bare background, then "Zoom 200 %": the host is asked
// for twice the size, the window follows, and the choice is remembered.
TEST_P(EditorScaleX11Test, ZoomMenuResizesThroughTheHostAndIsRemembered) {
    ScopedVariable gdk("GDK_SCALE", std::nullopt);
    auto plugin = loadPlugin(pluginPath);
    const Size one = kitSize(GetParam());
    ASSERT_EQ(openedWindowSize(*plugin), one);
    const RootPoint origin = host->rootPosition(host->firstChild());
    const Size bare = bareBackground(GetParam());
    host->fakeMotion({origin.x + bare.width, origin.y + bare.height});
    host->fakeButton(XCB_BUTTON_PRESS, 3);
    host->fakeButton(XCB_BUTTON_RELEASE, 3);
    for (int i = 0; i < 5; ++i) plugin->idleEditor();
    // The menu opens below the click: a border pixel, then rows of 15.
    host->fakeClick({origin.x + bare.width + 10, origin.y + bare.height + 2 + 4 * 15 + 7});
    const Size two = scaled(one, 2);
    ASSERT_TRUE(idleEditorUntil([&] { plugin->idleEditor(); },
                                [&] { return !plugin->log().sizeWindows.empty(); }))
        << "the host is asked for a new size";
    EXPECT_EQ(plugin->log().sizeWindows.back().width, two.width);
    EXPECT_EQ(plugin->log().sizeWindows.back().height, two.height);
    EXPECT_TRUE(idleEditorUntil([&] { plugin->idleEditor(); },
                                [&] { return editorWindowSize(*plugin) == two; }))
        << "the window is rebuilt at 200 %";
    EXPECT_EQ(hostRect(*plugin), two);
    std::ifstream settings(settingsFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(settings), {}), "scale=2\n");
    plugin->closeEditor();
}

INSTANTIATE_TEST_SUITE_P(BothSynths, EditorScaleX11Test, ::testing::Values(Synth::A, Synth::B),
                         [](const auto& info) { return info.param == Synth::A ? "SynthA" : "SynthB"; });

}  // namespace
}  // namespace hosttest
