// Synth B's editor bitmaps: the window background (metal strip, dark panel area,
// keyboard bed; labels and panel frames are drawn on it at run time), the
// sliders, switches, buttons, knob and bender strips, and the keys with their
// eight pictures each.
#include <string>

#include "Artwork.h"
#include "Widgets.h"

namespace {

const Rgb kPanelArea = rgb(34, 38, 44);
const Rgb kMetalTop = rgb(206, 210, 214);
const Rgb kMetalBottom = rgb(150, 156, 162);

bool background(const std::string& path) {
    Canvas c(756, 463, kPanelArea);
    c.verticalGradient(0, 0, 756, 57, kMetalTop, kMetalBottom);
    // Brushed lines on the metal.
    for (int y = 1; y < 56; y += 3) {
        cairo_rectangle(c.cr(), 0, y, 756, 1);
        c.colour(rgb(255, 255, 255), 0.08);
        cairo_fill(c.cr());
    }
    c.fillRect(0, 56, 756, 1, rgb(60, 64, 70));
    c.text("VELMO 6", 646, 12, 16, rgb(40, 44, 50), true);
    c.text("Ostrelle", 650, 32, 10, rgb(70, 74, 80));
    // Keyboard bed: dark felt behind the keys, a wooden cheek at each end.
    c.verticalGradient(0, 326, 756, 137, rgb(20, 20, 22), rgb(8, 8, 9));
    c.fillRect(0, 326, 756, 2, rgb(90, 30, 30));
    c.verticalGradient(0, 330, 19, 133, rgb(92, 60, 38), rgb(60, 38, 24));
    c.verticalGradient(745, 330, 11, 133, rgb(92, 60, 38), rgb(60, 38, 24));
    return c.saveBmp(path);
}

bool sliderBody(const std::string& path) {
    Canvas c(26, 65, kMagenta, kPanelArea);
    c.roundedRect(10, 2, 6, 61, 2);
    c.colour(rgb(6, 6, 8));
    cairo_fill(c.cr());
    for (int y = 7; y <= 57; y += 5) {
        const double length = (y - 7) % 25 == 0 ? 6 : 3;
        c.fillRect(8 - length, y, length, 1, rgb(170, 176, 182));
        c.fillRect(18, y, length, 1, rgb(170, 176, 182));
    }
    return c.saveBmp(path);
}

bool sliderHandle(const std::string& path) {
    Canvas c(22, 10, kPanelArea);
    c.verticalGradient(0, 0, 22, 10, rgb(240, 242, 244), rgb(140, 146, 152));
    c.strokeRect(0, 0, 22, 10, rgb(16, 16, 18));
    c.fillRect(2, 4, 18, 2, rgb(20, 20, 22));
    return c.saveBmp(path);
}

// A lever switch with n positions of 45 pixels; picture i has the lever at position i.
bool leverSwitch(const std::string& path, int width, int positions) {
    Canvas c(width, 45 * positions, kMagenta, kPanelArea);
    for (int state = 0; state < positions; ++state) {
        const double top = state * 45.0;
        const double cx = width / 2.0;
        c.roundedRect(cx - 4.5, top + 3, 9, 39, 3);
        c.colour(rgb(10, 10, 12));
        cairo_fill(c.cr());
        const double y = top + 8 + (positions > 1 ? state * 29.0 / (positions - 1) : 0);
        c.roundedRect(1, y - 1, width - 2, 10, 2);
        c.colour(rgb(16, 16, 18));
        cairo_fill(c.cr());
        c.roundedRect(2, y, width - 4, 8, 2);
        cairo_pattern_t* cap = cairo_pattern_create_linear(0, y, 0, y + 8);
        cairo_pattern_add_color_stop_rgb(cap, 0, 0.95, 0.95, 0.96);
        cairo_pattern_add_color_stop_rgb(cap, 1, 0.55, 0.57, 0.60);
        cairo_set_source(c.cr(), cap);
        cairo_fill(c.cr());
        cairo_pattern_destroy(cap);
    }
    return c.saveBmp(path);
}

bool pushButton(const std::string& path) {
    Canvas c(18, 36, kMagenta, rgb(100, 104, 110));  // on metal and on the dark panels alike
    for (int state = 0; state < 2; ++state) {
        drawButtonFace(c, 0, state * 18, 18, 18, state == 1, 4);
        drawLed(c, 5, state * 18 + 5, 8, state == 1, rgb(255, 50, 40));
    }
    return c.saveBmp(path);
}

bool knobStrip(const std::string& path) {
    Canvas c(21, 1344, kMagenta, rgb(178, 183, 188));  // the knobs sit on the metal strip
    for (int frame = 0; frame < 64; ++frame)
        drawKnob(c, 0, frame * 21, 21, frame / 63.0, rgb(70, 74, 80), rgb(250, 250, 250));
    return c.saveBmp(path);
}

// Bender: a slot with a lever; frame 0 (bend down) has it at the bottom, 63 at the top.
bool benderStrip(const std::string& path) {
    Canvas c(11, 4800, kGreenKey, kPanelArea);
    for (int frame = 0; frame < 64; ++frame) {
        const double top = frame * 75.0;
        c.roundedRect(3, top + 2, 5, 71, 2);
        c.colour(rgb(8, 8, 10));
        cairo_fill(c.cr());
        c.fillRect(1, top + 37, 9, 1, rgb(170, 176, 182));
        const double y = top + 4 + (63 - frame) * 57.0 / 63.0;
        c.roundedRect(0.5, y, 10, 10, 3);
        c.colour(rgb(225, 228, 232));
        cairo_fill(c.cr());
        c.fillRect(1, y + 4.5, 9, 1, rgb(30, 30, 32));
    }
    return c.saveBmp(path);
}

// One white key of the on-screen keyboard, eight pictures of 127 rows. offset is
// where the key's own white part begins at the bottom (left of it lies the
// neighbour, shown through the transparent colour); a key with a black key at
// its left shows that black key in its top-left corner.
bool whiteKey(const std::string& path, int width, int offset, bool blackAtLeft) {
    Canvas c(width, 8 * 127, kMagenta, rgb(10, 10, 12));
    constexpr int kBlackWidth = 10;
    constexpr int kBlackHeight = 82;
    for (int state = 0; state < 8; ++state) {
        const double top = state * 127.0;
        const bool pressed = state & 1;
        const bool blackPressed = state & 2;
        const bool shadowed = state & 4;
        cairo_t* cr = c.cr();
        // The white part: full width above the black key's foot, from offset below it.
        const double upperLeft = blackAtLeft ? kBlackWidth : 0;
        cairo_rectangle(cr, upperLeft, top, width - 1 - upperLeft, kBlackHeight + 2);
        cairo_rectangle(cr, offset, top + kBlackHeight, width - 1 - offset, 45 - (pressed ? 0 : 2));
        cairo_pattern_t* ivory = cairo_pattern_create_linear(0, top, 0, top + 127);
        const double shade = pressed ? 0.80 : 1.0;
        cairo_pattern_add_color_stop_rgb(ivory, 0, 0.86 * shade, 0.86 * shade, 0.84 * shade);
        cairo_pattern_add_color_stop_rgb(ivory, 0.15, 0.97 * shade, 0.97 * shade, 0.95 * shade);
        cairo_pattern_add_color_stop_rgb(ivory, 1, 0.93 * shade, 0.93 * shade, 0.91 * shade);
        cairo_set_source(cr, ivory);
        cairo_fill(cr);
        cairo_pattern_destroy(ivory);
        // The gap to the next key on the right.
        c.fillRect(width - 1, top, 1, 127, rgb(40, 40, 42));
        if (!pressed) c.fillRect(offset, top + 124, width - 1 - offset, 3, rgb(120, 120, 118));
        if (shadowed) {
            // The pressed neighbour on the left throws a soft shadow.
            cairo_pattern_t* shadow = cairo_pattern_create_linear(offset, 0, offset + 6, 0);
            cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.45);
            cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
            cairo_rectangle(cr, upperLeft, top, 6, 127);
            cairo_rectangle(cr, offset, top + kBlackHeight, 6, 45);
            cairo_set_source(cr, shadow);
            cairo_fill(cr);
            cairo_pattern_destroy(shadow);
        }
        if (blackAtLeft) {
            c.fillRect(0, top, kBlackWidth, kBlackHeight, rgb(8, 8, 9));
            const Rgb face = blackPressed ? rgb(70, 70, 74) : rgb(30, 30, 33);
            c.verticalGradient(1, top, kBlackWidth - 2, kBlackHeight - (blackPressed ? 3 : 7), face, rgb(14, 14, 16));
            if (!blackPressed) c.fillRect(2, top + kBlackHeight - 7, kBlackWidth - 4, 5, rgb(60, 60, 64));
        }
    }
    return c.saveBmp(path);
}

bool faceButton(const std::string& path, const char* label) {
    Canvas c(45, 58, kPanelArea);
    drawButtonFace(c, 0, 0, 45, 58, false, 5);
    c.textCentred(label, 22.5, 23, 10, rgb(240, 240, 240), true);
    return c.saveBmp(path);
}

bool aboutPicture(const std::string& path) {
    Canvas c(320, 120, kPanelArea);
    c.verticalGradient(0, 0, 320, 120, kMetalTop, kMetalBottom);
    c.textCentred("VELMO 6", 160, 30, 28, rgb(40, 44, 50), true);
    c.textCentred("Ostrelle", 160, 76, 12, rgb(60, 64, 70));
    return c.saveBmp(path);
}

}  // namespace

bool drawSynthBArtwork(const std::string& dir) {
    auto at = [&](int id) { return dir + "/" + std::to_string(id) + ".bmp"; };
    bool ok = background(at(2200));
    ok &= sliderBody(at(2201));
    ok &= sliderHandle(at(2202));
    ok &= leverSwitch(at(2203), 15, 3);
    ok &= leverSwitch(at(2204), 16, 2);
    ok &= pushButton(at(2205));
    // Keys C, D, E, F, G, A, B, the lowest C and the top C: width, where the key's
    // own part starts at the bottom, and whether a black key lies at its left.
    struct Key {
        int id, width, offset;
        bool black;
    };
    for (const Key& k : {Key{2210, 20, 0, false}, Key{2211, 28, 8, true}, Key{2212, 24, 4, true},
                         Key{2213, 20, 0, false}, Key{2214, 28, 8, true}, Key{2215, 26, 6, true},
                         Key{2216, 24, 4, true}, Key{2217, 20, 0, false}, Key{2218, 20, 0, false}})
        ok &= whiteKey(at(k.id), k.width, k.offset, k.black);
    ok &= knobStrip(at(2219));
    ok &= benderStrip(at(2220));
    ok &= faceButton(at(2221), "IMPORT");
    ok &= faceButton(at(2222), "EXPORT");
    ok &= aboutPicture(at(2300));
    return ok;
}
