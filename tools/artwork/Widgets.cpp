/*
 * Draws the shared widget pictures onto a Canvas by building cairo paths and filling or stroking
 * them in the canvas's colours: knobs with a pointer, LEDs, button faces, titled panel frames and
 * command symbols. Each function takes the Canvas, reads its cairo context and leaves the shapes
 * drawn at the given position, so a caller can paint many frames of one strip by shifting y. The
 * two arrow helpers only add path segments and leave the stroke to drawSymbol.
 */
#include "Widgets.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Adds a shaft from top down by length, then a head whose two 3.5-pixel diagonals meet at the tip;
// nothing is stroked here.
void arrowDown(cairo_t* cr, double cx, double top, double length) {
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx, top + length);
    cairo_move_to(cr, cx - 3.5, top + length - 3.5);
    cairo_line_to(cr, cx, top + length);
    cairo_line_to(cr, cx + 3.5, top + length - 3.5);
}

// The mirror of arrowDown: the shaft rises from bottom and the head points up at bottom - length.
void arrowUp(cairo_t* cr, double cx, double bottom, double length) {
    cairo_move_to(cr, cx, bottom);
    cairo_line_to(cr, cx, bottom - length);
    cairo_move_to(cr, cx - 3.5, bottom - length + 3.5);
    cairo_line_to(cr, cx, bottom - length);
    cairo_line_to(cr, cx + 3.5, bottom - length + 3.5);
}

}  // namespace

void drawKnob(Canvas& c, double x, double y, double size, double position, Rgb body, Rgb pointer) {
    cairo_t* cr = c.cr();
    const double cx = x + size / 2.0;
    const double cy = y + size / 2.0;
    // One pixel smaller than half the size, so the dark rim stays inside the size-by-size square.
    const double radius = size / 2.0 - 1.0;
    // Shadowed rim, then a body lit from the upper left.
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    c.colour(rgb(12, 12, 14));
    cairo_fill(cr);
    // The radial light starts up and left of the centre, so the brighter stop (body plus 0.25 per
    // component) lands at the upper left.
    cairo_pattern_t* light = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(light, 0, body.r + 0.25, body.g + 0.25, body.b + 0.25);
    cairo_pattern_add_color_stop_rgb(light, 1, body.r, body.g, body.b);
    cairo_arc(cr, cx, cy, radius - 1.2, 0, 2 * kPi);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    // Pointer: 0 at 225 degrees (lower left), 1 at -45 degrees (lower right), clockwise.
    const double angle = (225.0 - 270.0 * position) * kPi / 180.0;
    const double dx = std::cos(angle);
    // Negated because cairo's y grows downward, while the angle is measured counter-clockwise with
    // y up.
    const double dy = -std::sin(angle);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.6, size / 11.0));
    // The pointer runs from a fifth of the radius out to 2 pixels short of the rim.
    cairo_move_to(cr, cx + dx * radius * 0.2, cy + dy * radius * 0.2);
    cairo_line_to(cr, cx + dx * (radius - 2.0), cy + dy * (radius - 2.0));
    c.colour(pointer);
    cairo_stroke(cr);
}

void drawLed(Canvas& c, double x, double y, double size, bool lit, Rgb litColour) {
    cairo_t* cr = c.cr();
    const double cx = x + size / 2.0;
    const double cy = y + size / 2.0;
    const double radius = size / 2.0 - 0.5;
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    c.colour(rgb(20, 20, 22));
    cairo_fill(cr);
    // Example for one component of 0.8: lit gives centre min(1.0, 1.15) = 1.0 and edge 0.8; unlit
    // gives dark 0.24, centre 0.32.
    const Rgb dark{litColour.r * 0.3, litColour.g * 0.3, litColour.b * 0.3};
    const Rgb centre = lit ? Rgb{std::min(1.0, litColour.r + 0.35), std::min(1.0, litColour.g + 0.35),
                                 std::min(1.0, litColour.b + 0.35)}
                           : Rgb{dark.r + 0.08, dark.g + 0.08, dark.b + 0.08};
    const Rgb edge = lit ? litColour : dark;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.3, 0.5, cx, cy, radius - 1.5);
    cairo_pattern_add_color_stop_rgb(glow, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(glow, 1, edge.r, edge.g, edge.b);
    cairo_arc(cr, cx, cy, radius - 1.5, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void drawButtonFace(Canvas& c, double x, double y, double w, double h, bool pressed, double radius) {
    cairo_t* cr = c.cr();
    // The outer dark rounded rectangle is the border; the face inside is inset by one pixel on
    // each side.
    c.roundedRect(x + 0.5, y + 0.5, w - 1, h - 1, radius);
    c.colour(rgb(14, 15, 17));
    cairo_fill(cr);
    c.roundedRect(x + 1.5, y + 1.5, w - 3, h - 3, radius - 0.5);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    // A pressed face reverses the gradient, dark at the top and lighter at the bottom, so it reads
    // as sunken.
    if (pressed) {
        cairo_pattern_add_color_stop_rgb(face, 0, 0.16, 0.17, 0.19);
        cairo_pattern_add_color_stop_rgb(face, 1, 0.28, 0.30, 0.33);
    } else {
        cairo_pattern_add_color_stop_rgb(face, 0, 0.52, 0.55, 0.59);
        cairo_pattern_add_color_stop_rgb(face, 1, 0.30, 0.32, 0.36);
    }
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
}

void drawPanel(Canvas& c, double x, double y, double w, double h, const char* title, const Palette& p) {
    cairo_t* cr = c.cr();
    c.roundedRect(x + 0.5, y + 0.5, w - 1, h - 1, 4);
    c.colour(p.panel);
    // fill_preserve keeps the rounded path so the border stroke follows the same outline.
    cairo_fill_preserve(cr);
    c.colour(p.border);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A null or empty title leaves a plain frame with no tab.
    if (!title || !*title) return;
    // The tab is the title's bold width plus 10 pixels of padding, 5 on each side.
    const double width = c.textWidth(title, 10, true) + 10;
    // The tab sits 5.5 pixels above the frame's top edge and is filled with the background colour,
    // so it covers the border line where the title goes.
    c.roundedRect(x + 6.5, y - 5.5, width, 12, 3);
    c.colour(p.background);
    cairo_fill_preserve(cr);
    c.colour(p.border);
    cairo_stroke(cr);
    c.text(title, x + 11.5, y - 5, 10, p.title, true);
}

void drawSymbol(Canvas& c, Symbol symbol, double cx, double cy, Rgb colour) {
    cairo_t* cr = c.cr();
    c.colour(colour);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Record, left and right are filled and return at once; every other case only builds a path
    // for the single stroke at the end.
    switch (symbol) {
        case Symbol::record:
            cairo_arc(cr, cx, cy, 5, 0, 2 * kPi);
            cairo_fill(cr);
            return;
        case Symbol::left:
        case Symbol::right: {
            // s flips the triangle: for left its tip points to cx - 4, for right to cx + 4.
            const double s = symbol == Symbol::left ? -1 : 1;
            cairo_move_to(cr, cx - 4 * s, cy - 5);
            cairo_line_to(cr, cx + 4 * s, cy);
            cairo_line_to(cr, cx - 4 * s, cy + 5);
            cairo_close_path(cr);
            cairo_fill(cr);
            return;
        }
        case Symbol::storeOne:
            arrowDown(cr, cx, cy - 6, 9);
            break;
        case Symbol::storeAll:
            arrowDown(cr, cx - 3, cy - 6, 9);
            arrowDown(cr, cx + 3, cy - 6, 9);
            break;
        case Symbol::restoreOne:
            arrowUp(cr, cx, cy + 3, 9);
            break;
        case Symbol::restoreAll:
            arrowUp(cr, cx - 3, cy + 3, 9);
            arrowUp(cr, cx + 3, cy + 3, 9);
            break;
        case Symbol::copy:
            // Two offset outlines, stroked below, read as a copied sheet on top of another.
            cairo_rectangle(cr, cx - 5, cy - 5, 7, 8);
            cairo_rectangle(cr, cx - 2, cy - 2, 7, 8);
            break;
        case Symbol::paste:
            cairo_rectangle(cr, cx - 4.5, cy - 4.5, 9, 10);
            cairo_move_to(cr, cx - 2, cy - 5.5);
            cairo_line_to(cr, cx + 2, cy - 5.5);
            cairo_move_to(cr, cx - 2, cy - 1);
            cairo_line_to(cr, cx + 2, cy - 1);
            cairo_move_to(cr, cx - 2, cy + 2);
            cairo_line_to(cr, cx + 2, cy + 2);
            break;
    }
    // Store and restore symbols share the same baseline, 5 pixels below the centre; store arrows
    // end above it at cy + 3 and restore arrows rise from cy + 3.
    if (symbol == Symbol::storeOne || symbol == Symbol::storeAll) {
        cairo_move_to(cr, cx - 6, cy + 5);
        cairo_line_to(cr, cx + 6, cy + 5);
    } else if (symbol == Symbol::restoreOne || symbol == Symbol::restoreAll) {
        cairo_move_to(cr, cx - 6, cy + 5);
        cairo_line_to(cr, cx + 6, cy + 5);
    }
    cairo_stroke(cr);
}
