// Drawing of the parts both editors' artwork is made of: knobs, levers,
// buttons, LEDs, slider grooves and caps, panels with titles.
#pragma once

#include "Canvas.h"

struct Palette {
    Rgb background;
    Rgb panel;
    Rgb border;
    Rgb caption;
    Rgb title;
    Rgb accent;
};

// One knob picture at (x, y), size pixels square; position 0..1 turns the
// pointer clockwise over 270 degrees from lower left to lower right.
void drawKnob(Canvas& c, double x, double y, double size, double position, Rgb body, Rgb pointer);
// Round LED of diameter size.
void drawLed(Canvas& c, double x, double y, double size, bool lit, Rgb litColour);
// A raised (or, pressed, sunken) square button face.
void drawButtonFace(Canvas& c, double x, double y, double w, double h, bool pressed, double radius = 3);
// A titled panel frame: fill, border and a title above its top-left corner.
void drawPanel(Canvas& c, double x, double y, double w, double h, const char* title, const Palette& p);
// Arrow-like symbols for command buttons, centred at (cx, cy), in colour.
enum class Symbol { record, left, right, storeOne, storeAll, restoreOne, restoreAll, copy, paste };
void drawSymbol(Canvas& c, Symbol symbol, double cx, double cy, Rgb colour);
