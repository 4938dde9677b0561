// Where an editor's scale factor comes from (the settings file, GDK_SCALE, the
// desktop's text resolution), how the settings file is kept, and a frame
// drawn and hit at a factor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ScopedVariable.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "COffscreenContext.h"
#include "EditorScale.h"
#include "ImageSurface.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder in the system temp directory, named with the process id so two
// runs of the test binary at once don't share it. remove_all runs before create_directories to
// clear anything a crashed earlier run left behind.
class ScaleSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("editor_scale_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Each call overwrites the one file "settings" in the folder. The ofstream is a temporary, so
    // it is closed at the end of the statement and the file is complete before its path is
    // returned. Binary mode writes "\n" exactly as given.
    std::string write(const std::string& content) {
        const fs::path path = folder / "settings";
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    fs::path folder;
};

// The cases show the expected rule: XDG_CONFIG_HOME is used only when it is set, non-empty and
// absolute; otherwise the file goes under HOME/.config. With both variables unset the path is
// empty. The sub-folder vst_qv7 matches the library's file name without ".so".
TEST_F(ScaleSettingsTest, FileLiesUnderTheXdgConfigFolderElseUnderHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    } cases[] = {
        {"/x/config", "/home/u", "/x/config/vst_qv7/settings"},
        {std::nullopt, "/home/u", "/home/u/.config/vst_qv7/settings"},
        {"", "/home/u", "/home/u/.config/vst_qv7/settings"},
        {"relative/config", "/home/u", "/home/u/.config/vst_qv7/settings"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedVariable xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        // "-" stands for an unset XDG_CONFIG_HOME in the failure message.
        EXPECT_EQ(editor_scale::settingsPathFor("/usr/lib/vst/vst_qv7.so"), c.expected) << c.xdg.value_or("-");
    }
}

// The vst_qv7 sub-folder does not exist yet, so the first write must create it. The second write
// must replace the file, not append to it: the content is exactly "scale=2\n", with no decimals
// for a whole number. A refused factor such as 5 leaves the earlier 2 in place.
TEST_F(ScaleSettingsTest, WrittenFactorIsReadBackAndTheFileReplacedWhole) {
    const std::string path = (folder / "vst_qv7" / "settings").string();
    ASSERT_TRUE(editor_scale::writeSetting(path, 1.5)) << "the folder is made";
    EXPECT_EQ(editor_scale::readSetting(path), 1.5);
    ASSERT_TRUE(editor_scale::writeSetting(path, 2));
    EXPECT_EQ(editor_scale::readSetting(path), 2.0);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "scale=2\n");
    EXPECT_FALSE(fs::exists(path + ".saving"));
    EXPECT_FALSE(editor_scale::writeSetting(path, 5)) << "outside the range nothing is written";
    EXPECT_EQ(editor_scale::readSetting(path), 2.0);
}

// Each content is refused: empty, no value, not a number, below range (0.5), above range (3.5),
// nan, the wrong key, trailing junk, an extra blank line, and a 5000-digit value. 1.75 inside the
// range is read with or without one trailing newline. A missing path and a directory also give no
// factor.
TEST_F(ScaleSettingsTest, DamagedFilesGiveNoFactor) {
    const std::string junk(5000, '1');
    for (const std::string& content : {std::string(""), std::string("scale="), std::string("scale=abc"),
                                       std::string("scale=0.5"), std::string("scale=3.5"), std::string("scale=nan"),
                                       std::string("zoom=2"), std::string("scale=2x"), std::string("scale=2\n\n"),
                                       "scale=" + junk})
        EXPECT_EQ(editor_scale::readSetting(write(content)), std::nullopt) << content.substr(0, 20);
    EXPECT_EQ(editor_scale::readSetting(write("scale=1.75")), 1.75);
    EXPECT_EQ(editor_scale::readSetting(write("scale=1.75\n")), 1.75);
    EXPECT_EQ(editor_scale::readSetting((folder / "missing").string()), std::nullopt);
    fs::create_directories(folder / "adir");
    EXPECT_EQ(editor_scale::readSetting((folder / "adir").string()), std::nullopt);
}

// Globals, so askFakeDpi can be handed to choose as a plain function. It reports fakeDpi and
// counts each query, which lets the test show when the display is not asked.
double fakeDpi = 0;
int dpiQueries = 0;
double askFakeDpi() {
    ++dpiQueries;
    return fakeDpi;
}

// Sources are tried in order, and an out-of-range or damaged value passes to the next one. The
// desktop cases match dpi / 96 rounded to a quarter: 144 gives 1.5 and 120 gives 1.25. 110 (about
// 1.15) is nearer 1.25 than 1. 400 (about 4.2) is held at 3, and 0 falls back to 1.
TEST_F(ScaleSettingsTest, SettingsWinThenGdkScaleThenDesktopResolutionThenOne) {
    struct Case {
        std::optional<std::string> settings;
        std::optional<std::string> gdkScale;
        double dpi;
        double expected;
    } cases[] = {
        {"scale=1.5\n", "2", 192, 1.5},
        {std::nullopt, "2", 144, 2},
        {"scale=banana", "2", 0, 2},  // damaged: the environment decides
        {"scale=9", std::nullopt, 144, 1.5},
        {std::nullopt, std::nullopt, 120, 1.25},
        {std::nullopt, std::nullopt, 110, 1.25},  // quarter steps
        {std::nullopt, std::nullopt, 96, 1},
        {std::nullopt, std::nullopt, 0, 1},
        {std::nullopt, std::nullopt, 400, 3},
        {std::nullopt, "7", 192, 2},  // a factor beyond the range is no factor
        {std::nullopt, "", 0, 1},
    };
    for (const Case& c : cases) {
        // Without settings content, a path in the folder that is never written is used, so no file
        // is found.
        const std::string path = c.settings ? write(*c.settings) : (folder / "none").string();
        ScopedVariable gdk("GDK_SCALE", c.gdkScale);
        fakeDpi = c.dpi;
        EXPECT_DOUBLE_EQ(editor_scale::choose(path, askFakeDpi), c.expected)
            << c.settings.value_or("-") << " / " << c.gdkScale.value_or("-") << " / " << c.dpi;
        // Removes this case's file so the next case without settings cannot read it.
        fs::remove(folder / "settings");
    }
    // Reset after the loop, because the loop's cases asked the display freely.
    dpiQueries = 0;
    ScopedVariable gdk("GDK_SCALE", "2");
    editor_scale::choose((folder / "none").string(), askFakeDpi);
    EXPECT_EQ(dpiQueries, 0) << "the display is not asked when GDK_SCALE answers";
}

// A frame of 30 x 20 kit pixels on a back buffer of its size times the factor.
TEST(ScaledFrameTest, BackBufferAndInputFollowTheFactor) {
    // Device points map to frame points by dividing by the factor and dropping the fraction: 7 /
    // 1.5 = 4.67 gives 4, 44 / 1.5 = 29.3 gives 29, and 59 / 2 = 29.5 gives 29. So the last device
    // pixel still lands inside the 30 x 20 frame.
    struct Case {
        double scale;
        CCoord width, height;
        CPoint device, frame;
    } cases[] = {
        {1, 30, 20, {7, 9}, {7, 9}},
        {1.5, 45, 30, {7, 9}, {4, 6}},
        {1.5, 45, 30, {44, 29}, {29, 19}},
        {2, 60, 40, {7, 9}, {3, 4}},
        {2, 60, 40, {59, 39}, {29, 19}},
    };
    for (const Case& c : cases) {
        CFrame frame(CRect(0, 0, 30, 20), nullptr, nullptr, c.scale);
        EXPECT_EQ(imageSurfaceWidth(frame.getBackBuffer()), c.width) << c.scale;
        EXPECT_EQ(imageSurfaceHeight(frame.getBackBuffer()), c.height) << c.scale;
        // The view size stays in kit units whatever the factor; only the back buffer grows.
        EXPECT_EQ(frame.getViewSize(), CRect(0, 0, 30, 20));
        EXPECT_EQ(frame.deviceToFrame(c.device.h, c.device.v), c.frame) << c.scale;
    }
}

// A 1x picture at 200 % is blown up pixel for pixel (no blur); a filled
// rectangle has hard edges on the device pixels.
TEST(ScaledFrameTest, OneTimesPicturesDoubleExactlyAndShapesStayHard) {
    // Every pixel of the 4 x 4 picture gets its own colour: red = 60 * x and green = 60 * y, at
    // most 180, so no two neighbours match.
    auto* picture = new CBitmap(4, 4);
    {
        // The block ends the offscreen context before the picture is handed to the frame.
        COffscreenContext context(picture);
        for (CCoord y = 0; y < 4; ++y)
            for (CCoord x = 0; x < 4; ++x) {
                context.setFillColor(MakeCColor(static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 60), 90));
                context.fillRect(CRect(x, y, x + 1, y + 1));
            }
    }
    CFrame frame(CRect(0, 0, 12, 12), nullptr, nullptr, 2);
    frame.setBackground(picture);
    picture->forget();
    frame.setBackgroundColor(kBlackCColor);
    frame.redraw();
    NativeSurface* buffer = frame.getBackBuffer();
    // Only the top-left 8 x 8 device pixels hold the picture (4 x 4 at factor 2). Each device
    // pixel (x, y) must equal picture pixel (x / 2, y / 2), e.g. device (5, 2) shows picture (2,
    // 1).
    for (CCoord y = 0; y < 8; ++y)
        for (CCoord x = 0; x < 8; ++x)
            EXPECT_EQ(imageSurfacePixel(buffer, x, y), picture->getPixel(x / 2, y / 2)) << x << "," << y;

    // At factor 2 the 10 x 10 context has 20 x 20 device pixels, yet getWidth reports the kit
    // width 10. The rectangle from 3 to 7 covers device columns 6 to 13. Row 10 (kit row 5)
    // therefore reads black at 5, white at 6 and 13, and black at 14, with no blended pixel at
    // either edge.
    COffscreenContext sharp(10, 10, kBlackCColor, 2);
    EXPECT_EQ(sharp.getWidth(), 10);
    EXPECT_DOUBLE_EQ(sharp.getScale(), 2.0);
    sharp.setFillColor(kWhiteCColor);
    sharp.fillRect(CRect(3, 3, 7, 7));
    // Drawing is flushed before the surface's pixels are read.
    flushImageSurface(sharp.getSurface());
    EXPECT_EQ(imageSurfacePixel(sharp.getSurface(), 5, 10), kBlackCColor);
    EXPECT_EQ(imageSurfacePixel(sharp.getSurface(), 6, 10), kWhiteCColor);
    EXPECT_EQ(imageSurfacePixel(sharp.getSurface(), 13, 10), kWhiteCColor);
    EXPECT_EQ(imageSurfacePixel(sharp.getSurface(), 14, 10), kBlackCColor);
}

}  // namespace
