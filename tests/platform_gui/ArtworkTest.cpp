// The generated artwork of both editors, embedded as the plug-ins embed it, and
// synth A's window built from its layout table with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "synth_a/editor/EditorLayout.h"
#include "GuiKit.h"

namespace {

// One bitmap as the tests expect it: its resource id, its size in pixels, and whether any pixel is
// magenta, the colour the editors set as transparent.
struct Expected {
    int32_t id;
    CCoord width, height;
    bool magentaKeyed;
};

// Each film strip's height is a whole number of frames: 10015 is 26 x 832, 32 knob frames of 26
// pixels, and 10007 is 16 x 32, two 16-pixel button frames.
const Expected kSynthABitmaps[] = {
    {10001, 821, 115, false}, {10002, 24, 48, false}, {10003, 12, 120, false}, {10004, 9, 9, false},
    {10005, 24, 48, false},   {10006, 24, 48, false}, {10007, 16, 32, true},   {10008, 24, 48, false},
    {10009, 24, 48, false},   {10010, 24, 48, false}, {10011, 24, 48, false},  {10012, 24, 48, false},
    {10013, 24, 48, false},   {10014, 80, 11, false}, {10015, 26, 832, true},  {10016, 16, 12, false},
    {10017, 440, 300, false}, {10018, 72, 11, false}, {10019, 24, 48, false},  {10020, 24, 48, false},
    {10021, 821, 402, false}, {10022, 821, 402, false}, {10023, 64, 32, false}};

// The key strips 2210 to 2218 are 1016 high, eight frames of 127 pixels. The bender 2220 is 4800
// high, 64 frames of 75 pixels.
const Expected kSynthBBitmaps[] = {
    {2200, 756, 463, false}, {2201, 26, 65, true},   {2202, 22, 10, false},  {2203, 15, 135, true},
    {2204, 16, 90, true},    {2205, 18, 36, true},   {2210, 20, 1016, false}, {2211, 28, 1016, true},
    {2212, 24, 1016, true},  {2213, 20, 1016, false}, {2214, 28, 1016, true}, {2215, 26, 1016, true},
    {2216, 24, 1016, true},  {2217, 20, 1016, false}, {2218, 20, 1016, false}, {2219, 21, 1344, true},
    {2220, 11, 4800, false}, {2221, 45, 58, false},  {2222, 45, 58, false},  {2300, 320, 120, false}};

// Scans rows top up to but not including bottom across the full width, stopping at the first exact
// match. If top is not below bottom, nothing is scanned and the result is false.
bool hasColour(const CBitmap& bitmap, CColor colour, CCoord top, CCoord bottom) {
    for (CCoord y = top; y < bottom; ++y)
        for (CCoord x = 0; x < bitmap.getWidth(); ++x)
            if (bitmap.getPixel(x, y) == colour) return true;
    return false;
}

// Writes each pixel as "r,g,b;" so that two frames give equal strings only when every pixel's red,
// green and blue match. Alpha is left out.
std::string pictureOf(const CBitmap& bitmap, CCoord top, CCoord height) {
    std::ostringstream out;
    for (CCoord y = top; y < top + height; ++y)
        for (CCoord x = 0; x < bitmap.getWidth(); ++x) {
            const CColor c = bitmap.getPixel(x, y);
            out << int(c.red) << ',' << int(c.green) << ',' << int(c.blue) << ';';
        }
    return out.str();
}

}  // namespace

TEST(ArtworkTest, EveryBitmapHasItsSizeAndKeyColour) {
    std::vector<Expected> all(std::begin(kSynthABitmaps), std::end(kSynthABitmaps));
    all.insert(all.end(), std::begin(kSynthBBitmaps), std::end(kSynthBBitmaps));
    for (const Expected& e : all) {
        // Each bitmap is made from its id and released with forget() at the end of its pass.
        auto* bitmap = new CBitmap(e.id);
        ASSERT_TRUE(bitmap->isLoaded()) << e.id;
        EXPECT_EQ(bitmap->getWidth(), e.width) << e.id;
        EXPECT_EQ(bitmap->getHeight(), e.height) << e.id;
        // The whole height is scanned, so a strip counts as magenta-keyed if any of its frames
        // holds magenta.
        EXPECT_EQ(hasColour(*bitmap, kMagentaCColor, 0, e.height), e.magentaKeyed) << e.id;
        bitmap->forget();
    }
    // The bender's flag is false because it holds no magenta. Its first 75 rows, one frame (4800 /
    // 64), must hold green instead.
    auto* bender = new CBitmap(2220);
    EXPECT_TRUE(hasColour(*bender, kGreenCColor, 0, 75)) << "the bender strip is keyed green";
    bender->forget();
}

TEST(ArtworkTest, StripsAndStatesShowDifferentPictures) {
    struct Strip {
        int32_t id;
        int32_t frames;
    };
    for (const Strip s : {Strip{10015, 32}, Strip{2219, 64}, Strip{2220, 64}, Strip{2203, 3}, Strip{2204, 2},
                          Strip{2205, 2}, Strip{10007, 2}, Strip{10002, 2}, Strip{10023, 2}, Strip{2211, 8},
                          Strip{2210, 8}}) {
        auto* bitmap = new CBitmap(s.id);
        // This is the height of one frame, for example 1344 / 64 = 21 for 2219. Frame n starts at
        // n times that height.
        const CCoord height = bitmap->getHeight() / s.frames;
        std::set<std::string> pictures;
        // The set drops identical frames, so any repeated picture makes the count fall short of
        // the frame count.
        for (int32_t frame = 0; frame < s.frames; ++frame) pictures.insert(pictureOf(*bitmap, frame * height, height));
        // Keys without a black key at their left have nothing to show for bit 1.
        const size_t expected = s.id == 2210 ? 4u : static_cast<size_t>(s.frames);
        EXPECT_EQ(pictures.size(), expected) << s.id;
        bitmap->forget();
    }
}

TEST(ArtworkTest, LayoutTableHoldsEveryControlOnce) {
    int rows = 0;
    std::set<int32_t> tags;
    // Walks the table up to the kLayoutEnd sentinel row, counting the rows before it.
    for (const ControlLayoutEntry* row = kControlLayout; row->kind != kLayoutEnd; ++row, ++rows) {
        // insert() reports false for a tag already seen, which flags a duplicate.
        EXPECT_TRUE(tags.insert(row->tag).second) << "tag " << row->tag << " twice";
        EXPECT_LT(row->tag, 249);
        EXPECT_GE(row->container, kInFrame);
        EXPECT_LE(row->container, kInPage2);
        EXPECT_TRUE(row->caption && *row->caption) << row->tag;
        if (row->kind == kPopupMenu) {
            const std::string entries = row->entries;
            // Entries are separated by ';', so n separators mean n + 1 entries. The scale must be
            // the last index: "a;b;c" counts 3 and needs scale 2.
            const auto count = std::count(entries.begin(), entries.end(), ';') + 1;
            EXPECT_FLOAT_EQ(row->scale, static_cast<float>(count - 1)) << row->tag;
            EXPECT_GT(row->w, 0);
        } else {
            // Only popups may carry a width. The window builder also reads w and h only for
            // popups.
            EXPECT_FLOAT_EQ(row->scale, 1.f);
            EXPECT_EQ(row->w, 0);
        }
    }
    EXPECT_EQ(rows, kControlLayoutRows);
    for (int32_t free : {17, 25, 96, 102, 238}) EXPECT_EQ(tags.count(free), 0u) << free;
    // There are 244 distinct tags, all below 249. Together with the five free tags this makes 249,
    // the count of the values 0 to 248.
    EXPECT_EQ(tags.size(), 244u);
    // First header knob: design (90, 18) is screen (72, 14).
    EXPECT_EQ(designToScreen(kControlLayout[0].x), 72);
    EXPECT_EQ(designToScreen(kControlLayout[0].y), 14);
    EXPECT_EQ(designToScreen(14), 11);
}

namespace {

// Synth A's window as its editor lays it out, to look at the artwork in place.
class LayoutWindow : public CControlListener {
public:
    // The frame stacks the 115-pixel header bitmap 10001 above a tab view that starts at y 115.
    LayoutWindow() : frame(CRect(0, 0, 821, 518), nullptr, nullptr) {
        auto* header = new CBitmap(10001);
        frame.setBackground(header);
        header->forget();
        auto* pages = new CTabView(CRect(0, 115, 821, 519));
        for (int32_t id : {10021, 10022}) {
            auto* bitmap = new CBitmap(id);
            // id - 10021 maps 10021 to page 0 and 10022 to page 1. These are the slots that
            // containers kInPage1 and kInPage2 select.
            page[id - 10021] = new CViewContainer(CRect(0, 0, 821, 404), nullptr, bitmap);
            bitmap->forget();
            pages->addTab(page[id - 10021]);
        }
        // The tab view is kept so the test can switch to the second page.
        tabs = pages;
        frame.addView(pages);
        auto* kick = new CBitmap(10002);
        // 10002 is 24 x 48, so the 24-pixel button shows one of two 24-pixel frames. 1002 is its
        // tag.
        frame.addView(new CKickButton(CRect(512, 30, 536, 54), this, 1002, 24, kick));
        kick->forget();
        auto* display = new CBitmap(10014);
        auto* valueDisplay = new CParamDisplay(CRect(550, 10, 650, 24), display);
        valueDisplay->setFontColor(kBlackCColor);
        valueDisplay->setTransparency(true);
        valueDisplay->setStyle(kNoFrame);
        valueDisplay->setValue(0.53f);
        frame.addView(valueDisplay);
        display->forget();
        // addControls places rows onto page[], so it must run after both pages exist.
        addControls();
    }

    void addControls() {
        auto* knob = new CBitmap(10015);
        knob->setTransparentColor(kMagentaCColor);
        auto* onOff = new CBitmap(10007);
        onOff->setTransparentColor(kMagentaCColor);
        auto* vBody = new CBitmap(10003);
        auto* hBody = new CBitmap(10018);
        auto* handle = new CBitmap(10004);
        for (const ControlLayoutEntry* row = kControlLayout; row->kind != kLayoutEnd; ++row) {
            const CCoord x = designToScreen(row->x);
            const CCoord y = designToScreen(row->y);
            // kInFrame places the control on the frame. Any other container is an offset from
            // kInPage1 into page[]; the table test keeps it within kInPage2.
            CViewContainer* parent = row->container == kInFrame ? &frame : page[row->container - kInPage1];
            CControl* control = nullptr;
            switch (row->kind) {
                case kKnob:
                    // The 26 x 26 knob shows 32 frames of 26 pixels from strip 10015.
                    control = new CAnimKnob(CRect(x, y, x + 26, y + 26), this, row->tag, 32, 26, knob);
                    control->setTransparency(true);
                    break;
                case kVerticalSlider: {
                    // The view is the size of body 10003, 12 x 120. The 9 x 9 handle travels from
                    // y + 2 to y + 110.
                    auto* s = new CVerticalSlider(CRect(x, y, x + 12, y + 120), this, row->tag, y + 2, y + 110, handle, vBody);
                    s->setOffsetHandle(CPoint(2, 0));
                    control = s;
                    break;
                }
                case kHorizontalSlider: {
                    // The view matches body 10018, 72 x 11. The handle travels from x + 2 to x +
                    // 62.
                    auto* s = new CHorizontalSlider(CRect(x, y, x + 72, y + 11), this, row->tag, x + 2, x + 62, handle, hBody);
                    s->setOffsetHandle(CPoint(0, 2));
                    control = s;
                    break;
                }
                case kPopupMenu: {
                    // The popup's size is scaled from design units like its position.
                    auto* m = new COptionMenu(CRect(x, y, x + designToScreen(row->w), y + designToScreen(row->h)), this,
                                              row->tag, nullptr, nullptr, k3DIn);
                    std::string entries = row->entries;
                    // Each piece up to the next ';' becomes an entry. When no ';' remains, end is
                    // npos and substr takes the rest, so the last entry is added before the loop
                    // stops: "a;b" adds "a" then "b".
                    for (size_t start = 0;;) {
                        const size_t end = entries.find(';', start);
                        m->addEntry(entries.substr(start, end - start).c_str());
                        if (end == std::string::npos) break;
                        start = end + 1;
                    }
                    m->setFont(kNormalFontVerySmall);
                    m->setFontColor(kBlackCColor);
                    m->setBackColor(MakeCColor(207, 199, 177));
                    m->setFrameColor(kWhiteCColor);
                    control = m;
                    break;
                }
                default:
                    // Every kind not named above becomes a 16 x 16 on/off button using the two
                    // 16-pixel frames of 10007.
                    control = new COnOffButton(CRect(x, y, x + 16, y + 16), this, row->tag, onOff);
                    control->setTransparency(true);
                    break;
            }
            // Some variety, so that the pictures show their states.
            control->setValueNormalized(static_cast<float>((row->tag * 37) % 100) / 100.f);
            parent->addView(control);
        }
        // The shared bitmaps are released once, after every control that uses them has been made.
        for (CBitmap* b : {knob, onOff, vBody, hBody, handle}) b->forget();
    }

    void valueChanged(CControl*) override {}

    CFrame frame;
    CTabView* tabs = nullptr;
    CViewContainer* page[2] = {};
};

}  // namespace

TEST(ArtworkTest, SynthAWindowFromTheLayoutTable) {
    LayoutWindow window;
    window.frame.idle();
    ASSERT_TRUE(window.frame.saveScreenshot("synth_a_page1.png"));
    // The first header knob lies at (72, 14): its centre is not the header's background.
    EXPECT_NE(window.frame.getPixel(85, 27), window.frame.getPixel(85, 5));
    // Tab 1 is the second page, with background 10022, and it is captured in the second
    // screenshot.
    window.tabs->selectTab(1);
    window.frame.idle();
    ASSERT_TRUE(window.frame.saveScreenshot("synth_a_page2.png"));
}

TEST(ArtworkTest, SynthBKeyboardAndControls) {
    // The frame is the size of background 2200, 756 x 463.
    CFrame frame(CRect(0, 0, 756, 463), nullptr, nullptr);
    auto* background = new CBitmap(2200);
    frame.setBackground(background);
    background->forget();
    // One octave and a half of keys as the keyboard panel places them, some held.
    struct Key {
        int32_t id;
        CCoord x;
    };
    // These are the x offsets of seven keys within an octave. Two bases, 0 and 140, give 14 keys,
    // one for each entry in states.
    const Key octave[] = {{2210, 0}, {2211, 12}, {2212, 36}, {2213, 60}, {2214, 72}, {2215, 94}, {2216, 116}};
    const int states[] = {1, 4, 2, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    int index = 0;
    for (CCoord base : {0, 140})
        for (const Key& k : octave) {
            // The first key of the first group uses strip 2217 in place of 2210.
            auto* bitmap = new CBitmap(base == 0 && k.id == 2210 ? 2217 : k.id);
            bitmap->setTransparentColor(kMagentaCColor);
            // Each key is 127 pixels tall (334 to 461), one frame of its eight-frame strip.
            // setMax(7) lets the states 0 to 7 be set directly as values.
            auto* key = new CAnimKnob(CRect(19 + base + k.x, 334, 19 + base + k.x + bitmap->getWidth(), 461), nullptr, 0,
                                      8, 127, bitmap);
            key->setTransparency(true);
            key->setMax(7.f);
            key->setValue(static_cast<float>(states[index++]));
            bitmap->forget();
            frame.addView(key);
        }
    auto* knobStrip = new CBitmap(2219);
    knobStrip->setTransparentColor(kMagentaCColor);
    auto* body = new CBitmap(2201);
    body->setTransparentColor(kMagentaCColor);
    auto* handle = new CBitmap(2202);
    auto* threeWay = new CBitmap(2203);
    threeWay->setTransparentColor(kMagentaCColor);
    auto* button = new CBitmap(2205);
    button->setTransparentColor(kMagentaCColor);
    for (int i = 0; i < 5; ++i) {
        // The 21 x 21 knob uses the 64 frames of 2219. The values 0, 0.25, 0.5, 0.75 and 1 step
        // through the strip.
        auto* k = new CAnimKnob(CRect(40 + 30 * i, 20, 61 + 30 * i, 41), nullptr, 0, 64, 21, knobStrip);
        k->setTransparency(true);
        k->setValue(i / 4.f);
        frame.addView(k);
        // The view is the size of body 2201, 26 x 65. The handle 2202 travels from y 102 to 155.
        auto* s = new CVerticalSlider(CRect(40 + 30 * i, 100, 66 + 30 * i, 165), nullptr, 0, 102, 155, handle, body);
        s->setTransparency(true);
        s->setOffsetHandle(CPoint(2, 0));
        s->setDrawTransparentHandle(false);
        s->setValue(i / 4.f);
        frame.addView(s);
    }
    for (int i = 0; i < 3; ++i) {
        // There are three positions of 45 pixels, the frames of 2203 (135 / 3). The values 0, 0.5
        // and 1 pick them.
        auto* sw = new CVerticalSwitch(CRect(220 + 25 * i, 100, 235 + 25 * i, 145), nullptr, 0, 3, 45, 3, threeWay);
        sw->setTransparency(true);
        sw->setValue(i / 2.f);
        frame.addView(sw);
        // The 18 x 18 button shows one of two 18-pixel frames from 2205. The values alternate 0,
        // 1, 0.
        auto* b = new COnOffButton(CRect(220 + 25 * i, 160, 238 + 25 * i, 178), nullptr, 0, button);
        b->setTransparency(true);
        b->setValue(static_cast<float>(i % 2));
        frame.addView(b);
    }
    for (CBitmap* b : {knobStrip, body, handle, threeWay, button}) b->forget();
    frame.idle();
    ASSERT_TRUE(frame.saveScreenshot("synth_b_parts.png"));
}
