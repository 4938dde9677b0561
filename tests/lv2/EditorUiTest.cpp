// Each synth's LV2 user interface in a real X11 window, opened through the UI
// entry point of its bundle as an LV2 host opens it: it draws, follows a
// parameter the host changes without writing it back, asks the host for its
// size, and opens and closes fifty times over one plug-in instance.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>
#include <xcb/xcb.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "BundleUris.h"
#include "HostTestSupport.h"
#include "LilvTestHost.h"
#include "X11TestHost.h"

namespace {

using hosttest::Synth;

// The UI descriptor of the plug-in's first UI, from its binary. The binary
// stays loaded to the end, as in hosts, so that the sanitizer's reports can
// name it.
class UiBinary {
public:
    explicit UiBinary(const LilvPlugin* plugin) {
        LilvUIs* uis = lilv_plugin_get_uis(plugin);
        LILV_FOREACH (uis, i, uis) {
            const LilvUI* ui = lilv_uis_get(uis, i);
            char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
            uri_ = lilv_node_as_uri(lilv_ui_get_uri(ui));
            library_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
            lilv_free(path);
            break;
        }
        lilv_uis_free(uis);
        if (!library_) return;
        auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library_, "lv2ui_descriptor"));
        for (uint32_t i = 0; entry && (descriptor_ = entry(i)); ++i)
            if (uri_ == descriptor_->URI) break;
    }
    const LV2UI_Descriptor* descriptor() const { return descriptor_; }

private:
    std::string uri_;
    void* library_ = nullptr;
    const LV2UI_Descriptor* descriptor_ = nullptr;
};

struct Written {
    uint32_t port;
    float value;
};

// What the host gives a UI and what it hears back from it.
struct UiHostSide {
    std::vector<std::pair<int, int>> sizes;
    std::vector<Written> writes;

    static int resize(LV2UI_Feature_Handle handle, int width, int height) {
        static_cast<UiHostSide*>(handle)->sizes.push_back({width, height});
        return 0;
    }
    static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t, const void* buffer) {
        if (size == sizeof(float)) static_cast<UiHostSide*>(controller)->writes.push_back({port, *static_cast<const float*>(buffer)});
    }
};

std::vector<uint8_t> windowPixels(xcb_connection_t* connection, xcb_window_t window) {
    XReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
                                             &std::free);
    if (!geometry) return {};
    XReply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                          geometry->height, ~0u),
                            nullptr),
        &std::free);
    if (!image) return {};
    const uint8_t* data = xcb_get_image_data(image.get());
    return std::vector<uint8_t>(data, data + xcb_get_image_data_length(image.get()));
}

bool uniform(const std::vector<uint8_t>& pixels) {
    for (size_t i = 4; i < pixels.size(); ++i)
        if (pixels[i] != pixels[i % 4]) return false;
    return true;
}

class EditorUi : public ::testing::TestWithParam<Synth> {
protected:
    hosttest::ScratchFolder scratch_;
    lv2test::LilvWorld world_;
};

TEST_P(EditorUi, OpensDrawsFollowsTheHostAndClosesFiftyTimes) {
    const LilvPlugin* plugin = world_.plugin(GetParam() == Synth::A ? lv2bundle::kSynthAUri : lv2bundle::kSynthBUri);
    ASSERT_NE(plugin, nullptr);
    UiBinary binary(plugin);
    ASSERT_NE(binary.descriptor(), nullptr);
    X11TestHost window(0, 0, 1000, 740);
    ASSERT_TRUE(window.ok());
    lv2test::LilvTestHost host(world_, plugin);
    ASSERT_TRUE(host.loaded());

    UiHostSide side;
    LV2UI_Resize resize = {&side, UiHostSide::resize};
    LV2_Feature parentFeature = {LV2_UI__parent, window.parentHandle()};
    LV2_Feature instanceFeature = {LV2_INSTANCE_ACCESS_URI, host.handle()};
    LV2_Feature resizeFeature = {LV2_UI__resize, &resize};
    LV2_Feature mapFeature = {LV2_URID__map, world_.urids().feature()};
    const LV2_Feature* features[] = {&parentFeature, &instanceFeature, &resizeFeature, &mapFeature, nullptr};
    const auto* idle = static_cast<const LV2UI_Idle_Interface*>(binary.descriptor()->extension_data(LV2_UI__idleInterface));
    ASSERT_NE(idle, nullptr);

    // A control the first page shows, and a value far from where it starts.
    const std::string symbol = GetParam() == Synth::A ? "Gain" : "volume";
    const float moved = GetParam() == Synth::A ? 18.f : 0.05f;

    for (int round = 0; round < 50; ++round) {
        LV2UI_Widget widget = nullptr;
        LV2UI_Handle ui = binary.descriptor()->instantiate(binary.descriptor(), lilv_node_as_uri(lilv_plugin_get_uri(plugin)),
                                                           "", UiHostSide::write, &side, &widget, features);
        ASSERT_NE(ui, nullptr) << "round " << round;
        ASSERT_NE(widget, nullptr);
        const auto editorWindow = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(widget));
        auto settle = [&] {
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(idle->idle(ui), 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        };
        // The editor draws through a connection of its own, so the server may
        // show its work some time after the idle call: on a loaded machine,
        // keep idling (up to a few seconds) until it does.
        auto settleUntil = [&](auto shown) {
            for (int i = 0; i < 1000 && !shown(); ++i) settle();
        };
        settle();
        if (round == 0) {
            ASSERT_FALSE(side.sizes.empty());
            EXPECT_GT(side.sizes.back().first, 100);
            EXPECT_GT(side.sizes.back().second, 100);
            settleUntil([&] {
                return window.viewable(editorWindow) && !uniform(windowPixels(window.connection, editorWindow));
            });
            EXPECT_TRUE(window.viewable(editorWindow));
            const std::vector<uint8_t> before = windowPixels(window.connection, editorWindow);
            ASSERT_FALSE(before.empty());
            EXPECT_FALSE(uniform(before));  // it drew its panel
            host.setControl(symbol, moved);  // host automation
            host.render({}, 256, 256);
            settleUntil([&] { return windowPixels(window.connection, editorWindow) != before; });
            EXPECT_NE(windowPixels(window.connection, editorWindow), before) << "the editor did not follow " << symbol;
            // Following the host is no edit of the user's: nothing is written back.
            EXPECT_TRUE(side.writes.empty());
        }
        binary.descriptor()->cleanup(ui);
    }
}

// A host that knows its display's scale gives it through the options feature:
// the editor asks for its window at that factor.
TEST_P(EditorUi, OpensAtTheScaleFactorTheHostGives) {
    const LilvPlugin* plugin = world_.plugin(GetParam() == Synth::A ? lv2bundle::kSynthAUri : lv2bundle::kSynthBUri);
    ASSERT_NE(plugin, nullptr);
    UiBinary binary(plugin);
    ASSERT_NE(binary.descriptor(), nullptr);
    X11TestHost window(0, 0, 1700, 1100);
    ASSERT_TRUE(window.ok());
    lv2test::LilvTestHost host(world_, plugin);
    ASSERT_TRUE(host.loaded());

    UiHostSide side;
    LV2UI_Resize resize = {&side, UiHostSide::resize};
    const float factor = 2.0f;
    const LV2_Options_Option options[] = {
        {LV2_OPTIONS_INSTANCE, 0, world_.urids().map(LV2_UI__scaleFactor), sizeof(float), world_.urids().map(LV2_ATOM__Float), &factor},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    LV2_Feature parentFeature = {LV2_UI__parent, window.parentHandle()};
    LV2_Feature instanceFeature = {LV2_INSTANCE_ACCESS_URI, host.handle()};
    LV2_Feature resizeFeature = {LV2_UI__resize, &resize};
    LV2_Feature mapFeature = {LV2_URID__map, world_.urids().feature()};
    LV2_Feature optionsFeature = {LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
    const LV2_Feature* features[] = {&parentFeature, &instanceFeature, &resizeFeature, &mapFeature, &optionsFeature,
                                     nullptr};
    LV2UI_Widget widget = nullptr;
    LV2UI_Handle ui = binary.descriptor()->instantiate(binary.descriptor(), lilv_node_as_uri(lilv_plugin_get_uri(plugin)),
                                                       "", UiHostSide::write, &side, &widget, features);
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(side.sizes.empty());
    const std::pair<int, int> expected = GetParam() == Synth::A ? std::pair{1642, 1036} : std::pair{1512, 926};
    EXPECT_EQ(side.sizes.back(), expected);
    binary.descriptor()->cleanup(ui);
}

INSTANTIATE_TEST_SUITE_P(BothSynths, EditorUi, ::testing::Values(Synth::A, Synth::B),
                         [](const auto& info) { return info.param == Synth::A ? "SynthA" : "SynthB"; });

}  // namespace
