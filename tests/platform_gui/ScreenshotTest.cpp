// vst-render's editor screenshot: our demo plug-in and a third-party one, each
// loaded from its library and shown in a real window.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "EditorScreenshot.h"
#include "vst2/host/HostedPlugin.h"

namespace {

// Pixels are stored row by row with exactly width entries per row, without cairo's stride padding,
// and masked to 0xRRGGBB so tests compare colour only. colours keeps the distinct values. A file
// that cannot be read leaves a 0 x 0 picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::set<uint32_t> colours;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    std::vector<uint32_t> pixels;
};

Picture readPng(const std::string& path) {
    Picture picture;
    // On failure cairo returns an error surface, not null, so the status check decides and the
    // destroy below is always valid.
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        picture.width = cairo_image_surface_get_width(image);
        picture.height = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const uint32_t px =
                    reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) + y * stride)[x] & 0xffffffu;
                picture.pixels.push_back(px);
                picture.colours.insert(px);
            }
    }
    cairo_surface_destroy(image);
    return picture;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the tests of this fixture skip; ScreenshotErrors below runs without a display too.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    }
};

TEST_F(ScreenshotTest, OurEditorInItsWindow) {
    const std::string path = std::string(DEMO_PLUGIN_PATH);
    std::string error;
    auto plugin = vst2::HostedPlugin::load(path, &error);
    ASSERT_TRUE(plugin) << error;
    plugin->setParameter(3, 1.f);  // the on/off button lit
    ASSERT_EQ(takeEditorScreenshot(*plugin, "demo_screenshot.png", error), 0) << error;
    const Picture picture = readPng("demo_screenshot.png");
    ASSERT_EQ(picture.width, 400);
    ASSERT_EQ(picture.height, 300);
    // 0x282828 is kBackgroundColor (40, 40, 40), and 0xffff00 is the lit colour kOnOffOn.
    EXPECT_EQ(picture.at(390, 290), 0x282828u);  // the background artwork
    EXPECT_EQ(picture.at(138, 28), 0xffff00u);   // the lit button
    // The parameter was set from the host's side, so no begin-edit may be recorded while the
    // editor is only shown.
    EXPECT_TRUE(plugin->log().beginEdits.empty()) << "showing the editor is no gesture";
}

// --scale: the window and the picture are twice the size, with the same
// colours in the same places.
TEST_F(ScreenshotTest, OurEditorAtTwiceTheScale) {
    std::string error;
    auto plugin = vst2::HostedPlugin::load(DEMO_PLUGIN_PATH, &error);
    ASSERT_TRUE(plugin) << error;
    plugin->setParameter(3, 1.f);
    ASSERT_EQ(takeEditorScreenshot(*plugin, "demo_screenshot_2x.png", error, 2.0), 0) << error;
    const Picture picture = readPng("demo_screenshot_2x.png");
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    // The same points, doubled, show the same colours. The extra check one device pixel down and
    // right shows the lit pixel grew into a block, not a single dot.
    EXPECT_EQ(picture.at(2 * 390, 2 * 290), 0x282828u);
    EXPECT_EQ(picture.at(2 * 138, 2 * 28), 0xffff00u);
    EXPECT_EQ(picture.at(2 * 138 + 1, 2 * 28 + 1), 0xffff00u);
}

// The picture must match the size the plug-in's editor reports. More than 50 distinct colours
// stands for a drawn editor rather than an empty window.
TEST_F(ScreenshotTest, ThirdPartyEditor) {
    const std::string path = "/usr/lib/vst/amsynth_vst.so";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "amsynth is not installed";
    std::string error;
    auto plugin = vst2::HostedPlugin::load(path, &error);
    ASSERT_TRUE(plugin) << error;
    vst2::ERect rect{};
    ASSERT_TRUE(plugin->editorRect(rect));
    ASSERT_EQ(takeEditorScreenshot(*plugin, "amsynth_screenshot.png", error), 0) << error;
    const Picture picture = readPng("amsynth_screenshot.png");
    EXPECT_EQ(picture.width, rect.right - rect.left);
    EXPECT_EQ(picture.height, rect.bottom - rect.top);
    EXPECT_GT(picture.colours.size(), 50u) << "a drawn editor has many colours";
}

TEST(ScreenshotErrors, PluginWithoutAWindowSystemSaysWhy) {
    const std::string path = std::string(DEMO_PLUGIN_PATH);
    std::string error;
    auto plugin = vst2::HostedPlugin::load(path, &error);
    ASSERT_TRUE(plugin) << error;
    const char* display = std::getenv("DISPLAY");
    // The value is copied because the pointer from getenv may be overwritten by the setenv below.
    const std::string saved = display ? display : "";
    // ":9999" is a display number with no server expected behind it, so the connection should
    // fail.
    setenv("DISPLAY", ":9999", 1);
    EXPECT_NE(takeEditorScreenshot(*plugin, "never.png", error), 0);
    EXPECT_NE(error.find("X display"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists("never.png"));
    // EXPECT failures do not stop the test, so DISPLAY is always put back, or unset if it was
    // unset before.
    if (display)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

}  // namespace
