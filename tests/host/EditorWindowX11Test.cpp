// Both built plug-ins with their editors in real X11 windows, driven as a host
// drives them: a plain top-level window as parent, effEditOpen, one idle call,
// effEditClose, over and over in one process; two instances' editors open at
// once; and opens that cannot make a window (no display, a window id that does
// not exist), which must fail cleanly and leave the plug-in playing.
// Runs under its own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "HostTestSupport.h"
#include "X11TestHost.h"

namespace hosttest {
namespace {

constexpr int kReopenCycles = 50;

class EditorWindowX11Test : public ::testing::TestWithParam<Synth> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        // Copied once: every instance loads the same file, as in a host.
        pluginPath = copyPlugin(GetParam(), folder.path());
    }

    std::unique_ptr<vst2::HostedPlugin> loadInstance() {
        auto plugin = loadPlugin(pluginPath);
        plugin->start(44100.0, 256);
        return plugin;
    }
    // A host's plain top-level window of the editor's size.
    static std::unique_ptr<X11TestHost> parentWindowFor(vst2::HostedPlugin& plugin, int16_t x = 0) {
        vst2::ERect rect{};
        if (!plugin.editorRect(rect)) return nullptr;
        return std::make_unique<X11TestHost>(x, 0, static_cast<uint16_t>(rect.right - rect.left),
                                             static_cast<uint16_t>(rect.bottom - rect.top));
    }

    ScratchFolder folder;
    std::string pluginPath;
};

// effEditOpen's answer itself: HostedPlugin::openEditor ignores it, as hosts do.
intptr_t openInto(vst2::HostedPlugin& plugin, void* parent) { return plugin.dispatch(vst2::effEditOpen, 0, 0, parent); }

// A chord renders to sound: the plug-in still works.
void expectPlays(vst2::HostedPlugin& plugin) {
    plugin.sendEvents(chordOn({60, 64, 67}));
    std::vector<float> left, right;
    render(plugin, 8192, 256, left, right);
    plugin.sendEvents(chordOff({60, 64, 67}));
    EXPECT_TRUE(allFinite(left) && allFinite(right));
    EXPECT_GT(peak(left) + peak(right), 1e-3f);
}

bool editorWindowShown(const X11TestHost& host) {
    const xcb_window_t child = host.firstChild();
    return child != XCB_NONE && host.viewable(child);
}

TEST_P(EditorWindowX11Test, SurvivesManyOpenIdleCloseCycles) {
    auto plugin = loadInstance();
    auto host = parentWindowFor(*plugin);
    ASSERT_TRUE(host && host->ok());
    for (int cycle = 0; cycle < kReopenCycles; ++cycle) {
        ASSERT_EQ(openInto(*plugin, host->parentHandle()), 1) << "cycle " << cycle;
        plugin->dispatch(vst2::effEditIdle);
        if (cycle == 0 || cycle == kReopenCycles - 1) {
            EXPECT_TRUE(idleEditorUntil([&] { plugin->dispatch(vst2::effEditIdle); },
                                        [&] { return editorWindowShown(*host); }))
                << "cycle " << cycle;
        }
        plugin->dispatch(vst2::effEditClose);
    }
    EXPECT_TRUE(idleEditorUntil([] {}, [&] { return host->firstChild() == XCB_NONE; }))
        << "closing removes the editor's window";
    expectPlays(*plugin);
}

TEST_P(EditorWindowX11Test, TwoInstancesShowTheirEditorsAtOnce) {
    auto first = loadInstance();
    auto second = loadInstance();
    auto firstHost = parentWindowFor(*first);
    auto secondHost = parentWindowFor(*second, 40);
    ASSERT_TRUE(firstHost && firstHost->ok() && secondHost && secondHost->ok());
    // Closing in either order, so that neither editor's window depends on the other's.
    for (bool firstClosesFirst : {true, false, true}) {
        ASSERT_EQ(openInto(*first, firstHost->parentHandle()), 1);
        ASSERT_EQ(openInto(*second, secondHost->parentHandle()), 1);
        EXPECT_TRUE(idleEditorUntil(
            [&] {
                first->dispatch(vst2::effEditIdle);
                second->dispatch(vst2::effEditIdle);
            },
            [&] { return editorWindowShown(*firstHost) && editorWindowShown(*secondHost); }));
        vst2::HostedPlugin& early = firstClosesFirst ? *first : *second;
        vst2::HostedPlugin& late = firstClosesFirst ? *second : *first;
        early.dispatch(vst2::effEditClose);
        late.dispatch(vst2::effEditIdle);
        late.dispatch(vst2::effEditClose);
    }
    expectPlays(*first);
    expectPlays(*second);
}

// Sets DISPLAY to nothing while it lives.
class NoDisplay {
public:
    NoDisplay() {
        if (const char* display = std::getenv("DISPLAY")) saved = display;
        ::unsetenv("DISPLAY");
    }
    ~NoDisplay() {
        if (saved) ::setenv("DISPLAY", saved->c_str(), 1);
    }

private:
    std::optional<std::string> saved;
};

TEST_P(EditorWindowX11Test, OpenWithoutADisplayFailsAndThePluginPlaysOn) {
    auto plugin = loadInstance();
    auto host = parentWindowFor(*plugin);
    ASSERT_TRUE(host && host->ok());
    {
        NoDisplay noDisplay;
        EXPECT_EQ(openInto(*plugin, host->parentHandle()), 0);
        plugin->dispatch(vst2::effEditIdle);
        plugin->dispatch(vst2::effEditClose);
    }
    expectPlays(*plugin);
    // The display is back: the editor opens as usual.
    EXPECT_EQ(openInto(*plugin, host->parentHandle()), 1);
    plugin->dispatch(vst2::effEditClose);
}

TEST_P(EditorWindowX11Test, OpenIntoAWindowThatDoesNotExistFails) {
    auto plugin = loadInstance();
    auto host = parentWindowFor(*plugin);
    ASSERT_TRUE(host && host->ok());
    // An id of the host's connection that names no window.
    const xcb_window_t missing = xcb_generate_id(host->connection);
    EXPECT_EQ(openInto(*plugin, reinterpret_cast<void*>(static_cast<uintptr_t>(missing))), 0);
    plugin->dispatch(vst2::effEditIdle);
    plugin->dispatch(vst2::effEditClose);
    expectPlays(*plugin);
}

INSTANTIATE_TEST_SUITE_P(BothSynths, EditorWindowX11Test, ::testing::Values(Synth::A, Synth::B),
                         [](const ::testing::TestParamInfo<Synth>& info) {
                             return std::string(info.param == Synth::A ? "SynthA" : "SynthB");
                         });

}  // namespace
}  // namespace hosttest
