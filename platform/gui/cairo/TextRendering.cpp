/*
 * Selects fonts on cairo contexts with one fixed set of rendering options and measures text with
 * them. Widths are the string's advance under those hinted options. Heights are the font's
 * unhinted ascent and descent, each rounded to whole pixels. measureText does the same on a
 * throwaway 1x1 surface, so text can be measured without a drawing context.
 */
#include "TextRendering.h"

#include <cmath>

void selectFont(cairo_t* cr, const CFontDesc& font) {
    cairo_select_font_face(cr, font.getName().c_str(),
                           (font.getStyle() & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           (font.getStyle() & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.getSize());
    // Hint style, antialiasing and hinted metrics are fixed here rather than taken from the
    // surface, so every context this is called on measures the same advances.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

namespace {

// Line metrics from the font's design values, each rounded to whole pixels as
// desktop text measurement does (hinted metrics would round both up).
cairo_font_extents_t designExtents(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_get_font_options(cr, options);
    cairo_font_options_t* unhinted = cairo_font_options_copy(options);
    cairo_font_options_set_hint_metrics(unhinted, CAIRO_HINT_METRICS_OFF);
    // Hint metrics are off only around the measurement. The context's previous options are
    // restored afterwards, so later drawing and advances still use the hinted options.
    cairo_set_font_options(cr, unhinted);
    cairo_font_extents_t font{};
    cairo_font_extents(cr, &font);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(unhinted);
    cairo_font_options_destroy(options);
    return font;
}

}  // namespace

CPoint textExtent(cairo_t* cr, const char* text) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, text ? text : "", &extents);
    const cairo_font_extents_t font = designExtents(cr);
    // Ascent and descent are rounded separately: 9.6 and 2.6 give 10 + 3 = 13, where rounding
    // their sum would give 12. A null text measures as empty, with width 0 and the full line
    // height.
    return {static_cast<CCoord>(std::lround(extents.x_advance)),
            static_cast<CCoord>(std::lround(font.ascent) + std::lround(font.descent))};
}

int32_t textAscent(cairo_t* cr) { return static_cast<int32_t>(std::lround(designExtents(cr).ascent)); }

CPoint measureText(const CFontDesc& font, const char* text) {
    // The surface exists only to give a context; both are released before returning.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    selectFont(cr, font);
    const CPoint extent = textExtent(cr, text);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return extent;
}
