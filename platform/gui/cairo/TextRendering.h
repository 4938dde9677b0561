// Text through cairo with fixed font options, so that measuring and drawing give
// the same whole-pixel advances in every context, on screen and off screen.
#pragma once

#include <cairo.h>

#include "CFontDesc.h"
#include "CPoint.h"

void selectFont(cairo_t* cr, const CFontDesc& font);
// Width (advance) and height (ascent + descent) in whole pixels of the selected font.
CPoint textExtent(cairo_t* cr, const char* text);
// Distance from the top of a line to its baseline, in whole pixels.
int32_t textAscent(cairo_t* cr);
