/*
 * Wraps a cairo image so the painters can draw in editor pixels and save the result as a 24-bit
 * bitmap. Each canvas takes the file-wide pixel scale at construction and scales its cairo context
 * by it, so the surface holds width × scale by height × scale pixels while drawing calls keep
 * editor coordinates. A plain canvas is an opaque RGB24 surface filled with one colour. A keyed
 * canvas is an ARGB32 surface that starts clear. On saving, finalPixel turns each pixel into
 * 24-bit RGB: the alpha byte is dropped, or for keyed canvases it is resolved into the key colour
 * or a blend over the matte, and writeBmp24 writes the result.
 */
#include "Canvas.h"

#include <vector>

#include "BmpImage.h"

namespace {

// Read only by the constructors, so a change affects canvases made afterwards, never ones that
// already exist.
int pixelScale = 1;

}  // namespace

void Canvas::setPixelScale(int scale) { pixelScale = scale; }

Canvas::Canvas(int width, int height, Rgb fill) : w(width), h(height), pixels(pixelScale) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * pixels, h * pixels);
    context = cairo_create(surface);
    // With the context scaled, a 26 × 832 canvas at scale 2 has a 52 × 1664 surface, yet painters
    // still address it as 26 × 832.
    cairo_scale(context, pixels, pixels);
    fillRect(0, 0, w, h, fill);
}

Canvas::Canvas(int width, int height, Rgb keyColour, Rgb matteColour)
    : w(width), h(height), pixels(pixelScale), keyed(true), key(keyColour), matte(matteColour) {
    // There is no fill here: the new ARGB32 surface starts transparent, and finalPixel later turns
    // what stays mostly clear into the key colour.
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * pixels, h * pixels);
    context = cairo_create(surface);
    cairo_scale(context, pixels, pixels);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

void Canvas::colour(Rgb c, double alpha) { cairo_set_source_rgba(context, c.r, c.g, c.b, alpha); }

void Canvas::fillRect(double x, double y, double width, double height, Rgb c) {
    cairo_rectangle(context, x, y, width, height);
    colour(c);
    cairo_fill(context);
}

void Canvas::strokeRect(double x, double y, double width, double height, Rgb c, double line) {
    // The path is inset by half the line width so the stroke stays inside the rectangle. A 2-pixel
    // line on 0, 0, 440, 300 follows the path 1, 1, 438, 298 and covers pixels 0 to 2 at each
    // edge.
    cairo_rectangle(context, x + line / 2, y + line / 2, width - line, height - line);
    colour(c);
    cairo_set_line_width(context, line);
    cairo_stroke(context);
}

void Canvas::roundedRect(double x, double y, double width, double height, double radius) {
    const double pi = 3.141592653589793;
    // A new sub-path keeps the first arc from being joined to the current point. The four corner
    // arcs run clockwise from the top right, and the caller fills or strokes the outline.
    cairo_new_sub_path(context);
    cairo_arc(context, x + width - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(context, x + width - radius, y + height - radius, radius, 0, pi / 2);
    cairo_arc(context, x + radius, y + height - radius, radius, pi / 2, pi);
    cairo_arc(context, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(context);
}

void Canvas::verticalGradient(double x, double y, double width, double height, Rgb top, Rgb bottom) {
    // The gradient runs along y only, from the rectangle's top to its bottom. The pattern can be
    // destroyed after the fill because the fill has already used it.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y, 0, y + height);
    cairo_pattern_add_color_stop_rgb(pattern, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pattern, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(context, x, y, width, height);
    cairo_set_source(context, pattern);
    cairo_fill(context);
    cairo_pattern_destroy(pattern);
}

void Canvas::font(double size, bool bold) {
    cairo_select_font_face(context, "Arial", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, size);
}

void Canvas::text(const std::string& s, double x, double y, double size, Rgb c, bool bold) {
    font(size, bold);
    cairo_font_extents_t extents;
    cairo_font_extents(context, &extents);
    // The caller's y is the top of the text, so the baseline is moved down by the font's ascent.
    cairo_move_to(context, x, y + extents.ascent);
    colour(c);
    cairo_show_text(context, s.c_str());
}

void Canvas::textCentred(const std::string& s, double centreX, double y, double size, Rgb c, bool bold) {
    text(s, centreX - textWidth(s, size, bold) / 2, y, size, c, bold);
}

double Canvas::textWidth(const std::string& s, double size, bool bold) {
    font(size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(context, s.c_str(), &extents);
    // The advance width, not the ink extent, so centring includes the side bearings.
    return extents.x_advance;
}

uint32_t Canvas::finalPixel(uint32_t argb) const {
    // RGB24 leaves the top byte unused, so only the colour bits are kept.
    if (!keyed) return argb & 0xffffffu;
    const uint32_t alpha = argb >> 24;
    auto channel = [](double v) { return static_cast<uint32_t>(v * 255.0 + 0.5); };
    // Pixels with alpha below 110 out of 255 become exactly the key colour. channel rounds, so a
    // key component of 1.0 gives 255.
    if (alpha < 110) return (channel(key.r) << 16) | (channel(key.g) << 8) | channel(key.b);
    // Premultiplied colour over the matte.
    const double rest = 1.0 - alpha / 255.0;
    // Cairo stores colour premultiplied, so the matte fills only the uncovered part. For example,
    // alpha 128 gives rest ≈ 0.498; a stored red of 100 over a matte red of 0.2 gives 100 + 0.498
    // × 0.2 × 255 + 0.5 ≈ 125.
    auto mix = [&](int shift, double m) {
        return static_cast<uint32_t>(((argb >> shift) & 0xff) + rest * m * 255.0 + 0.5) & 0xff;
    };
    return (mix(16, matte.r) << 16) | (mix(8, matte.g) << 8) | mix(0, matte.b);
}

bool Canvas::saveBmp(const std::string& path) {
    // Flushing makes cairo finish its drawing before the raw pixel data is read.
    cairo_surface_flush(surface);
    BmpImage image;
    image.width = w * pixels;
    image.height = h * pixels;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by cairo's stride, which can be wider than the width × 4 bytes the
        // pixels themselves take.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<size_t>(y) * image.width + x] = finalPixel(row[x]);
    }
    return writeBmp24(image, path);
}
