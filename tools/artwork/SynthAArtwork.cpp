// Synth A's editor bitmaps. The page and header backgrounds carry a caption for
// every control and a titled panel for every section, placed from the same
// layout table the editor builds its window from.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Artwork.h"
#include "synth_a/editor/EditorLayout.h"
#include "Widgets.h"

namespace {

const Palette kPalette{rgb(38, 43, 50), rgb(50, 57, 66), rgb(88, 100, 113), rgb(206, 212, 218), rgb(236, 158, 64),
                       rgb(236, 158, 64)};
// The default caption size; drawCaption drops to 8 for narrow menus and pattern steps.
constexpr double kCaptionSize = 9;

// right and bottom are exclusive edges, as overlaps treats them. add grows the box to the union of
// both boxes.
struct Box {
    int left, top, right, bottom;
    void add(const Box& b) {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.right);
        bottom = std::max(bottom, b.bottom);
    }
};

// Where a row's control lies on screen, relative to its container.
Box controlBox(const ControlLayoutEntry& row) {
    // Layout coordinates go through designToScreen. Knobs, sliders and buttons have fixed sizes;
    // only popup menus take their size from the row. Any other kind gets the on/off button's
    // square.
    const int x = designToScreen(row.x);
    const int y = designToScreen(row.y);
    switch (row.kind) {
        case kKnob: return {x, y, x + kKnobSize, y + kKnobSize};
        case kVerticalSlider: return {x, y, x + kVerticalSliderWidth, y + kVerticalSliderHeight};
        case kHorizontalSlider: return {x, y, x + kHorizontalSliderWidth, y + kHorizontalSliderHeight};
        case kPopupMenu: return {x, y, x + designToScreen(row.w), y + designToScreen(row.h)};
        default: return {x, y, x + kOnOffButtonSize, y + kOnOffButtonSize};
    }
}

// The 32 tags from 104 to 135 inclusive.
bool isPatternStep(const ControlLayoutEntry& row) { return row.tag >= 104 && row.tag <= 135; }

bool overlaps(const Box& a, const Box& b) {
    // Strict comparisons, so boxes that only share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// True when another control of the container lies where a caption of this
// width would go at the right of the row's control.
bool blockedAtRight(const ControlLayoutEntry& row, int width) {
    const Box b = controlBox(row);
    // The probe starts at the control's right edge, is as tall as the control, and is checked
    // against every other row of the same container up to the layout's end marker.
    const Box caption{b.right, b.top, b.right + width, b.bottom};
    for (const ControlLayoutEntry* other = kControlLayout; other->kind != kLayoutEnd; ++other)
        if (other != &row && other->container == row.container && overlaps(caption, controlBox(*other))) return true;
    return false;
}

// Captions: below knobs and vertical sliders, above menus and pattern steps,
// left of horizontal sliders, right of the other on/off buttons.
Box drawCaption(Canvas& c, const ControlLayoutEntry& row, int offsetY) {
    const Box b = controlBox(row);
    const std::string text = row.caption;
    // Narrow menus stand close together; their captions use a smaller size.
    const double size = (row.kind == kPopupMenu && b.right - b.left <= 16) || isPatternStep(row) ? 8 : kCaptionSize;
    const double width = c.textWidth(text, size);
    const double centre = (b.left + b.right) / 2.0;
    Box area{};
    if (row.kind == kKnob || row.kind == kVerticalSlider) {
        // A band 10 pixels high starting one pixel below the control, centred on it. The +1 on the
        // right covers the truncation of the half width.
        area = {static_cast<int>(centre - width / 2), b.bottom + 1, static_cast<int>(centre + width / 2) + 1, b.bottom + 11};
    } else if (isPatternStep(row) || (row.kind == kPopupMenu && b.top < 12)) {
        // No room above at the top of a page: below the control.
        area = {static_cast<int>(centre - width / 2), b.bottom, static_cast<int>(centre + width / 2) + 1,
                b.bottom + static_cast<int>(size)};
    } else if (row.kind == kPopupMenu) {
        area = {static_cast<int>(centre - width / 2), b.top - 11, static_cast<int>(centre + width / 2) + 1, b.top - 1};
    } else if (row.kind == kOnOffButton && blockedAtRight(row, static_cast<int>(width) + 4)) {
        area = {static_cast<int>(centre - width / 2), b.top - 11, static_cast<int>(centre + width / 2) + 1, b.top - 1};
    } else if (row.kind == kHorizontalSlider) {
        // The caption ends three pixels left of the slider and spans the slider's height.
        area = {b.left - 4 - static_cast<int>(width), b.top, b.left - 3, b.bottom};
    } else {
        // The default case puts the caption 3 pixels right of the control, inset 3 pixels at top
        // and bottom.
        area = {b.right + 3, b.top + 3, b.right + 4 + static_cast<int>(width), b.bottom - 3};
    }
    // The text's top sits at area.top. The area is returned without offsetY, so drawLayout can
    // measure panels in layout coordinates.
    c.text(text, area.left, area.top + offsetY, size, kPalette.caption);
    return area;
}

// Where a section's title goes: on a tab above its panel, or, where the panels
// stand too close for that, at the panel's left end (upright or turned).
enum class TitlePlace { above, left, leftTurned };

struct Section {
    const char* title;
    std::vector<int> tags;
    TitlePlace place = TitlePlace::above;
};

// Both ends are included and tags in skip are left out, so range(18, 39, {24, 25}) gives 20 tags.
std::vector<int> range(int first, int last, std::set<int> skip = {}) {
    std::vector<int> tags;
    for (int t = first; t <= last; ++t)
        if (!skip.count(t)) tags.push_back(t);
    return tags;
}

// The tables are built once. Any container that is neither kInFrame nor kInPage1 gets page2's
// sections.
const std::vector<Section>& sectionsOf(int container) {
    static const std::vector<Section> header = {{"Master", {0, 3}},
                                                {"Unison", {4, 242, 243, 5}},
                                                {"Voices", {2, 1}},
                                                {"Modulation", range(6, 16)}};
    static const std::vector<Section> page1 = {
        {"OSC 1", range(18, 39, {24, 25}), TitlePlace::leftTurned},
        {"OSC 2", range(40, 62, {47}), TitlePlace::leftTurned},
        {"OSC 3", range(63, 85, {70}), TitlePlace::leftTurned},
        {"Noise", range(86, 93)},
        {"LFO 1", range(136, 139)},                {"LFO 2", {140, 141, 142, 143, 239}},
        {"LFO 3", {144, 145, 146, 147, 240}},      {"LFO 4", {148, 149, 150, 151, 241}},
        {"Envelope 1", range(152, 157)},           {"Envelope 2", range(158, 163)},
        {"Envelope 3", range(164, 169)},           {"Envelope 4", range(170, 175)},
        {"Low-pass", range(176, 182)},             {"High-pass", range(183, 189)},
        {"Band-pass", range(190, 195)},            {"Notch", range(196, 200)}};
    static const std::vector<Section> page2 = {
        {"Arpeggiator", range(94, 135, {96, 102}), TitlePlace::left}, {"Comb", {201, 202, 203, 204, 236, 237}},
        {"Chorus", range(205, 210)},                {"Phaser", range(211, 214)},
        {"Distortion", range(215, 219)},            {"Delay", range(220, 223)},
        {"Reverb", range(224, 229)},                {"Flanger", range(244, 248)},
        {"Equaliser", range(230, 235)}};
    return container == kInFrame ? header : container == kInPage1 ? page1 : page2;
}

// Panels first (bounded by their controls and captions), then the captions on top.
void drawLayout(Canvas& c, int container, int offsetY) {
    // drawCaption both measures and draws, so panel bounds are found by drawing the captions onto
    // this throwaway canvas, leaving c untouched until the panel is painted.
    Canvas scratch(8, 8, kPalette.background);
    for (const Section& section : sectionsOf(container)) {
        // The box starts inverted, so the first add sets it. A box still inverted at the check
        // below means no row of this container carried one of the section's tags, and that section
        // gets no panel.
        Box box{100000, 100000, -100000, -100000};
        for (const ControlLayoutEntry* row = kControlLayout; row->kind != kLayoutEnd; ++row) {
            if (row->container != container ||
                std::find(section.tags.begin(), section.tags.end(), row->tag) == section.tags.end())
                continue;
            box.add(controlBox(*row));
            box.add(drawCaption(scratch, *row, 0));
        }
        if (box.right < box.left) continue;
        switch (section.place) {
            case TitlePlace::above:
                // The panel has a 6-pixel margin at the sides, 5 above the contents and 5 below.
                drawPanel(c, box.left - 6, box.top - 5 + offsetY, box.right - box.left + 12,
                          box.bottom - box.top + 10, section.title, kPalette);
                break;
            case TitlePlace::left: {
                // The panel reaches left by the title's bold width plus 16, and the title is drawn
                // in that extra room.
                const double titleWidth = c.textWidth(section.title, 11, true) + 16;
                drawPanel(c, box.left - 6 - titleWidth, box.top - 3 + offsetY, box.right - box.left + 12 + titleWidth,
                          box.bottom - box.top + 4, nullptr, kPalette);
                c.text(section.title, box.left - titleWidth, box.top + 2 + offsetY, 11, kPalette.title, true);
                break;
            }
            case TitlePlace::leftTurned: {
                const double height = box.bottom - box.top + 4;
                drawPanel(c, box.left - 20, box.top - 2 + offsetY, box.right - box.left + 24, height, nullptr,
                          kPalette);
                cairo_save(c.cr());
                // After the quarter turn the text runs upward from the origin. Placing the origin
                // half the title's width below the panel's middle centres the title vertically.
                cairo_translate(c.cr(), box.left - 18, box.top - 2 + offsetY + height / 2 +
                                                           c.textWidth(section.title, 10, true) / 2);
                cairo_rotate(c.cr(), -3.141592653589793 / 2);
                c.text(section.title, 0, 0, 10, kPalette.title, true);
                // Restoring the saved state keeps the rotation and translation from reaching later
                // drawing.
                cairo_restore(c.cr());
                break;
            }
        }
    }
    // Captions are drawn in a second pass after every panel, so no panel is painted over a
    // neighbouring section's captions.
    for (const ControlLayoutEntry* row = kControlLayout; row->kind != kLayoutEnd; ++row) {
        if (row->container != container) continue;
        if (row->kind == kVerticalSlider || row->kind == kHorizontalSlider) {
            // A recess the slider body sits in.
            const Box b = controlBox(*row);
            // The recess is one pixel larger than the slider on every side.
            c.fillRect(b.left - 1, b.top - 1 + offsetY, b.right - b.left + 2, b.bottom - b.top + 2, rgb(24, 27, 31));
        }
        drawCaption(c, *row, offsetY);
    }
}

void drawHeader(Canvas& c) {
    c.verticalGradient(0, 0, c.width(), c.height(), rgb(30, 34, 40), kPalette.background);
    c.fillRect(0, c.height() - 1, c.width(), 1, rgb(90, 100, 112));
    c.text("MARLOX", 6, 6, 12, kPalette.title, true);
    c.text("v2", 6, 21, 11, kPalette.caption, true);
    c.text("Norvane", 8, 96, 9, rgb(150, 158, 166));
    drawLayout(c, kInFrame, 0);
    // Program commands: a panel round the row of buttons, a caption under each.
    drawPanel(c, 506, 24, 286, 46, "Program", kPalette);
    const char* captions[] = {"Rec", "Prev", "Next", "Store", "Load", "St.All", "Ld.All", "Copy", "Paste", "Demo", "Info"};
    // The 11 captions are centred at a pitch of 25 pixels, from x = 524 to x = 774, inside the
    // panel that spans x = 506 to 792.
    for (int i = 0; i < 11; ++i) c.textCentred(captions[i], 512 + 25 * i + 12, 56, 8, kPalette.caption);
    c.text("Page", 620, 101, 9, kPalette.caption);
}

void drawPage(Canvas& c, int container) {
    c.fillRect(0, 0, c.width(), c.height(), kPalette.background);
    drawLayout(c, container, 0);
}

bool knobStrip(const std::string& path) {
    // 32 frames of 26 × 26 are stacked downwards, 832 pixels in all. frame / 31 runs from 0 to 1
    // inclusive.
    Canvas c(26, 832, kMagenta, kPalette.panel);
    for (int frame = 0; frame < 32; ++frame)
        drawKnob(c, 0, frame * 26, 26, frame / 31.0, rgb(62, 68, 76), kPalette.accent);
    return c.saveBmp(path);
}

bool kickButton(const std::string& path, Symbol symbol, const char* label) {
    Canvas c(24, 48, kPalette.background);
    // Two stacked states, released on top and pressed below. A label, when given, is drawn instead
    // of the symbol.
    for (int state = 0; state < 2; ++state) {
        const bool pressed = state == 1;
        drawButtonFace(c, 0, state * 24, 24, 24, pressed);
        const Rgb ink = pressed ? kPalette.accent : rgb(235, 238, 240);
        if (label)
            c.textCentred(label, 12, state * 24 + 7, 8, ink, true);
        else
            drawSymbol(c, symbol, 12, state * 24 + 12, symbol == Symbol::record ? rgb(220, 50, 40) : ink);
    }
    return c.saveBmp(path);
}

bool onOffButton(const std::string& path) {
    // Off state in the top 16 pixels, on state in the bottom 16, keyed over the panel colour.
    Canvas c(16, 32, kMagenta, kPalette.panel);
    drawLed(c, 1, 1, 14, false, rgb(255, 140, 30));
    drawLed(c, 1, 17, 14, true, rgb(255, 140, 30));
    return c.saveBmp(path);
}

bool verticalSliderBody(const std::string& path) {
    Canvas c(12, 120, rgb(24, 27, 31));
    c.fillRect(5, 3, 2, 114, rgb(8, 9, 10));
    // Ticks every 12 pixels from 6 to 114 give 10 on each side of the groove.
    for (int y = 6; y <= 114; y += 12) c.fillRect(1, y, 2, 1, rgb(100, 108, 118));
    for (int y = 6; y <= 114; y += 12) c.fillRect(9, y, 2, 1, rgb(100, 108, 118));
    return c.saveBmp(path);
}

bool horizontalSliderBody(const std::string& path) {
    Canvas c(72, 11, rgb(24, 27, 31));
    c.fillRect(3, 5, 66, 2, rgb(8, 9, 10));
    // Seven ticks, from x = 6 to 66.
    for (int x = 6; x <= 66; x += 10) c.fillRect(x, 1, 1, 2, rgb(100, 108, 118));
    c.fillRect(35, 1, 1, 9, rgb(130, 138, 148));  // centre mark
    return c.saveBmp(path);
}

bool sliderHandle(const std::string& path) {
    Canvas c(9, 9, rgb(24, 27, 31));
    c.verticalGradient(0, 0, 9, 9, rgb(235, 238, 240), rgb(150, 156, 162));
    c.strokeRect(0, 0, 9, 9, rgb(20, 20, 22));
    c.fillRect(1, 4, 7, 1, kPalette.accent);
    return c.saveBmp(path);
}

bool displayBackground(const std::string& path) {
    Canvas c(80, 11, rgb(188, 204, 178));
    c.strokeRect(0, 0, 80, 11, rgb(70, 80, 66));
    return c.saveBmp(path);
}

bool pageSwitch(const std::string& path) {
    Canvas c(64, 32, kPalette.background);
    for (int state = 0; state < 2; ++state) {
        drawButtonFace(c, 0, state * 16, 64, 16, state == 1);
        c.textCentred("PAGE 1 / 2", 32, state * 16 + 3, 9, state == 1 ? kPalette.accent : rgb(235, 238, 240), true);
    }
    return c.saveBmp(path);
}

bool aboutPicture(const std::string& path) {
    Canvas c(440, 300, kPalette.background);
    c.verticalGradient(0, 0, 440, 300, rgb(44, 52, 62), rgb(22, 25, 30));
    c.strokeRect(0, 0, 440, 300, kPalette.border, 2);
    c.textCentred("MARLOX v2", 220, 70, 34, kPalette.title, true);
    c.textCentred("polyphonic synthesizer", 220, 120, 14, kPalette.caption);
    c.textCentred("Norvane", 220, 190, 14, kPalette.caption, true);
    c.textCentred("click to close", 220, 270, 10, rgb(140, 148, 156));
    return c.saveBmp(path);
}

bool unusedMark(const std::string& path) {
    Canvas c(16, 12, kPalette.background);
    drawLed(c, 2, 0, 12, true, kPalette.accent);
    return c.saveBmp(path);
}

}  // namespace

bool drawSynthAArtwork(const std::string& dir) {
    // at builds dir/<id>.bmp. ok is combined with &=, so every bitmap is still attempted after an
    // earlier one fails.
    auto at = [&](int id) { return dir + "/" + std::to_string(id) + ".bmp"; };
    bool ok = true;
    {
        // The canvas lives only in this block, so its cairo surface is released right after
        // saving.
        Canvas header(821, 115, kPalette.background);
        drawHeader(header);
        ok &= header.saveBmp(at(10001));
    }
    // Bitmap 10021 is page 1 and 10022 is page 2, each drawn on a fresh canvas.
    for (int id : {10021, 10022}) {
        Canvas page(821, 402, kPalette.background);
        drawPage(page, id == 10021 ? kInPage1 : kInPage2);
        ok &= page.saveBmp(at(id));
    }
    ok &= kickButton(at(10002), Symbol::record, nullptr);
    ok &= kickButton(at(10005), Symbol::right, nullptr);
    ok &= kickButton(at(10006), Symbol::record, "DEMO");
    ok &= kickButton(at(10008), Symbol::left, nullptr);
    ok &= kickButton(at(10009), Symbol::record, "INFO");
    ok &= kickButton(at(10010), Symbol::storeOne, nullptr);
    ok &= kickButton(at(10011), Symbol::storeAll, nullptr);
    ok &= kickButton(at(10012), Symbol::restoreOne, nullptr);
    ok &= kickButton(at(10013), Symbol::restoreAll, nullptr);
    ok &= kickButton(at(10019), Symbol::copy, nullptr);
    ok &= kickButton(at(10020), Symbol::paste, nullptr);
    ok &= verticalSliderBody(at(10003));
    ok &= sliderHandle(at(10004));
    ok &= onOffButton(at(10007));
    ok &= displayBackground(at(10014));
    ok &= knobStrip(at(10015));
    ok &= unusedMark(at(10016));
    ok &= aboutPicture(at(10017));
    ok &= horizontalSliderBody(at(10018));
    ok &= pageSwitch(at(10023));
    return ok;
}
