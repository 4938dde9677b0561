// Bitmaps, text measurement and the dirty/idle redraw of the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "BmpImage.h"
#include "GuiFixture.h"
#include "TestArtwork.h"

namespace {

// A 3 x 2 picture with rows of different colours, written by hand: 24 bits,
// bottom-up, rows padded to four bytes.
std::vector<uint8_t> handMadeBmp(bool topDown) {
    std::vector<uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                 40, 0, 0, 0, 3, 0, 0, 0};                       // info header, width 3
    // A negative height marks a BMP stored top-down.
    const int32_t height = topDown ? -2 : 2;
    // Writes the height in little-endian byte order; -2 becomes the bytes 0xFE, 0xFF, 0xFF, 0xFF.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(height >> (8 * i)));
    const uint8_t rest[] = {1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    file.insert(file.end(), rest, rest + sizeof rest);
    // Rows as stored (B, G, R): the magenta row and the red/green/blue row.
    const uint8_t magentaRow[] = {255, 0, 255, 255, 0, 255, 10, 20, 30, 0, 0, 0};
    const uint8_t colourRow[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    // The storage order is flipped with the direction, so the magenta row reads as the top row
    // either way.
    const uint8_t* first = topDown ? magentaRow : colourRow;
    const uint8_t* second = topDown ? colourRow : magentaRow;
    file.insert(file.end(), first, first + 12);
    file.insert(file.end(), second, second + 12);
    return file;
}

}  // namespace

TEST(BitmapTest, ReadsBottomUpAndTopDownFilesAndLeavesTheTransparentColourOut) {
    for (bool topDown : {false, true}) {
        const std::vector<uint8_t> file = handMadeBmp(topDown);
        auto* bitmap = new CBitmap(file.data(), file.size());
        ASSERT_TRUE(bitmap->isLoaded());
        EXPECT_EQ(bitmap->getWidth(), 3);
        EXPECT_EQ(bitmap->getHeight(), 2);
        // The top row is magenta except its last pixel.
        EXPECT_EQ(bitmap->getPixel(0, 0), kMagentaCColor);
        // Stored as blue 10, green 20, red 30, it must read back as red 30, green 20, blue 10.
        EXPECT_EQ(bitmap->getPixel(2, 0), MakeCColor(30, 20, 10));
        EXPECT_EQ(bitmap->getPixel(0, 1), kRedCColor);
        EXPECT_EQ(bitmap->getPixel(1, 1), kGreenCColor);
        EXPECT_EQ(bitmap->getPixel(2, 1), kBlueCColor);

        bitmap->setTransparentColor(kMagentaCColor);
        COffscreenContext target(3, 2, kWhiteCColor);
        bitmap->drawTransparent(&target, CRect(0, 0, 3, 2));
        const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(target.getSurface()));
        // 0x1e140a is red 30, green 20, blue 10, the one pixel that is not magenta.
        EXPECT_EQ(px[0] & 0xffffffu, 0xffffffu) << "magenta must let the white through";
        EXPECT_EQ(px[2] & 0xffffffu, 0x1e140au);
        bitmap->draw(&target, CRect(0, 0, 3, 2));
        // Flushes before the pixel memory is read directly again.
        cairo_surface_flush(target.getSurface());
        EXPECT_EQ(px[0] & 0xffffffu, 0xff00ffu) << "plain drawing keeps magenta";
        bitmap->forget();
    }
}

TEST(BitmapTest, RejectsDamagedFilesAndMissingResources) {
    std::vector<uint8_t> file = handMadeBmp(false);
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(file.begin(), file.end() - 1),  // pixel data cut short
        std::vector<uint8_t>(file.begin(), file.begin() + 20),
        [&] { auto f = file; f[0] = 'X'; return f; }(),
        [&] { auto f = file; f[28] = 16; return f; }(),  // 16 bits per pixel
        [&] { auto f = file; f[30] = 1; return f; }(),   // compressed
        [&] { auto f = file; f[10] = 0xff; f[11] = 0xff; return f; }(),  // pixels beyond the end
    };
    // Every damaged variant must produce an empty image rather than partial pixels.
    for (const auto& bytes : damaged) {
        const BmpImage image = readBmp(bytes.data(), bytes.size());
        EXPECT_TRUE(image.empty());
    }
    // No resource exists under this number; the bitmap reports it is not loaded, and drawing it
    // must not crash.
    auto* missing = new CBitmap(9999);
    EXPECT_FALSE(missing->isLoaded());
    COffscreenContext target(4, 4);
    missing->drawTransparent(&target, CRect(0, 0, 4, 4));  // harmless
    missing->forget();
}

TEST(BitmapTest, EncodedBitmapReadsBackUnchanged) {
    BmpImage image;
    image.width = 5;
    image.height = 3;
    // The largest value, 14 × 0x010203 = 0x0E1C2A, fits in 24 bits, so a format without alpha can
    // still return equal pixels.
    for (uint32_t i = 0; i < 15; ++i) image.pixels.push_back(i * 0x010203u);
    const std::vector<uint8_t> bytes = encodeBmp24(image);
    const BmpImage back = readBmp(bytes.data(), bytes.size());
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(FontTest, ArialResolvesToAFaceWithArialMetrics) {
    // Advance widths of Arial in font units of 2048 per em.
    struct Glyphs {
        const char* text;
        int32_t units;
    };
    // "Hello" sums to 4667 units; at size 12 that is 4667 × 12 / 2048 ≈ 27.3 pixels, with a
    // tolerance of 0.5 × 5 + 0.5 = 3.
    const Glyphs samples[] = {{"Hello", 1479 + 1139 + 455 + 455 + 1139},
                              {"Cutoff", 1479 + 1139 + 569 + 1139 + 569 + 569},
                              {"0123456789", 10 * 1139}};
    for (CCoord size : {9, 10, 12}) {
        const CFontDesc arial("Arial", size);
        const CFontDesc liberation("Liberation Sans", size);
        for (const Glyphs& g : samples) {
            const CPoint a = measureText(arial, g.text);
            // "Arial" must resolve to the same face as Liberation Sans, so both measure
            // identically.
            EXPECT_EQ(a, measureText(liberation, g.text)) << g.text << " " << size;
            // Hinted advances are rounded per glyph: within half a pixel each.
            const double exact = g.units * size / 2048.0;
            EXPECT_NEAR(a.h, exact, 0.5 * std::strlen(g.text) + 0.5) << g.text << " " << size;
            // Arial's line is 1.15 em (ascent 1854 + descent 434 units).
            EXPECT_NEAR(a.v, 2288.0 * size / 2048.0, 1.0) << size;
        }
    }
    EXPECT_EQ(kNormalFont->getSize(), 12);
    EXPECT_EQ(fontTable(kNormalFontVerySmallIndex), kNormalFontVerySmall);
    EXPECT_EQ(kNormalFontVerySmall->getSize(), 9);
    // An index outside the table falls back to the normal font.
    EXPECT_EQ(fontTable(99), kNormalFont);
}

namespace {

// Counts its drawing, to see what the frame redraws.
class CountingView : public CView {
public:
    using CView::CView;
    void draw(CDrawContext* context) override {
        // The count lets the tests see how often the frame redraws this view.
        ++draws;
        context->setFillColor(kRedCColor);
        context->fillRect(size);
    }
    int draws = 0;
};

}  // namespace

using RedrawTest = GuiFixture;

TEST_F(RedrawTest, ChangesFromAnotherThreadAppearAtTheNextIdleOnly) {
    const CRect r = DemoEditor::kOnOffRect;
    std::thread automation([this] { plugin->setParameter(kActive, 1.f); });
    // The join makes sure the value is set before the pixel is checked, so the unchanged pixel
    // shows that drawing waits for idle.
    automation.join();
    // Samples a point 8 pixels inside the 16 × 16 switch, away from its edges.
    EXPECT_EQ(frame->getPixel(r.left + 8, r.top + 8), test_artwork::kOnOffOff);
    editor->idle();
    EXPECT_EQ(frame->getPixel(r.left + 8, r.top + 8), test_artwork::kOnOffOn);
}

TEST_F(RedrawTest, IdleRedrawsOnlyDirtyViewsAndWhatOverlapsThem) {
    // below and above overlap in the square from 320,220 to 340,240; apart touches neither.
    auto* below = new CountingView(CRect(300, 200, 340, 240));
    auto* above = new CountingView(CRect(320, 220, 360, 260));
    auto* apart = new CountingView(CRect(350, 100, 380, 130));
    frame->addView(below);
    frame->addView(above);
    frame->addView(apart);
    editor->idle();
    EXPECT_EQ(below->draws, 1);
    EXPECT_EQ(above->draws, 1);
    EXPECT_EQ(apart->draws, 1);

    editor->idle();  // nothing dirty: nothing drawn
    EXPECT_EQ(below->draws + above->draws + apart->draws, 3);

    below->setDirty();
    editor->idle();
    EXPECT_EQ(below->draws, 2);
    EXPECT_EQ(above->draws, 2) << "the view lying above a redrawn one is drawn over it again";
    EXPECT_EQ(apart->draws, 1);
}

TEST_F(RedrawTest, ScreenshotShowsTheEditor) {
    plugin->setParameter(kGain, 0.7f);
    plugin->setParameter(kActive, 1.f);
    plugin->setParameter(kWave, 0.5f);
    editor->idle();
    ASSERT_TRUE(frame->saveScreenshot("demo_editor_offscreen.png"));
    cairo_surface_t* image = cairo_image_surface_create_from_png("demo_editor_offscreen.png");
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // The screenshot has the frame's size, 400 × 300, not the editor rectangle set in its
    // constructor.
    EXPECT_EQ(cairo_image_surface_get_width(image), 400);
    EXPECT_EQ(cairo_image_surface_get_height(image), 300);
    cairo_surface_destroy(image);
    // The point 390,290 lies outside every control rectangle, so only the background shows there.
    EXPECT_EQ(frame->getPixel(390, 290), test_artwork::kBackgroundColor);
}
