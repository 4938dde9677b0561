// A picture being drawn for the editors' artwork: a cairo image with helpers for
// the shapes every bitmap uses, saved as a 24-bit Windows bitmap. Painters
// draw in the editor's pixels; at a pixel scale of 2 (setPixelScale) the same
// drawing fills twice the pixels, for windows zoomed to 150 % and more.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

struct Rgb {
    double r, g, b;
};

constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
inline constexpr Rgb kMagenta = rgb(255, 0, 255);
inline constexpr Rgb kGreenKey = rgb(0, 255, 0);

class Canvas {
public:
    Canvas(int width, int height, Rgb fill);
    // A picture with a transparent key colour: drawn on a clear surface; pixels
    // that stay mostly clear become the key, edges are blended over matte (the
    // colour the picture will lie on) so that no fringe of the key shows.
    Canvas(int width, int height, Rgb key, Rgb matte);
    ~Canvas();
    // Pixels per editor pixel of the canvases made from now on (1 or 2).
    static void setPixelScale(int scale);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    int width() const { return w; }
    int height() const { return h; }

    void colour(Rgb c, double alpha = 1.0);
    void fillRect(double x, double y, double width, double height, Rgb c);
    void strokeRect(double x, double y, double width, double height, Rgb c, double line = 1.0);
    void roundedRect(double x, double y, double width, double height, double radius);
    void verticalGradient(double x, double y, double width, double height, Rgb top, Rgb bottom);
    // Text in the kit's fonts ("Arial" through fontconfig), size in pixels.
    void text(const std::string& s, double x, double y, double size, Rgb c, bool bold = false);
    void textCentred(const std::string& s, double centreX, double y, double size, Rgb c, bool bold = false);
    double textWidth(const std::string& s, double size, bool bold = false);

    bool saveBmp(const std::string& path);

private:
    void font(double size, bool bold);
    uint32_t finalPixel(uint32_t argb) const;

    int w, h;
    int pixels;  // pixels per editor pixel
    bool keyed = false;
    Rgb key{}, matte{};
    cairo_surface_t* surface;
    cairo_t* context;
};
