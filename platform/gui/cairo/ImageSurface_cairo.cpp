/*
 * Wraps cairo image surfaces behind the kit's surface functions: creation in ARGB32 or RGB24 with
 * each side at least one pixel, size, device scale, direct pixel access and PNG output. Pixels are
 * 32-bit native-endian words, with alpha in the top byte for ARGB32 and that byte unused in RGB24.
 * They are laid out row by row at cairo's stride, which can exceed width times four. Code that
 * writes pixels directly must call flushImageSurface before and markImageSurfaceDirty after, so
 * that cairo's own drawing and the direct writes stay in order.
 */
#include "ImageSurface.h"

#include <algorithm>
#include <cstddef>

NativeSurface* createImageSurface(CCoord width, CCoord height, bool withAlpha) {
    // A zero or negative size is raised to 1. A failed creation still hands back a surface object
    // in an error state, which is destroyed here and reported as nullptr.
    cairo_surface_t* surface = cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                          std::max(1, width), std::max(1, height));
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

void destroyImageSurface(NativeSurface* surface) {
    if (surface) cairo_surface_destroy(surface);
}

CCoord imageSurfaceWidth(NativeSurface* surface) { return cairo_image_surface_get_width(surface); }
CCoord imageSurfaceHeight(NativeSurface* surface) { return cairo_image_surface_get_height(surface); }
void setImageSurfaceScale(NativeSurface* surface, double scale) { cairo_surface_set_device_scale(surface, scale, scale); }

double imageSurfaceScale(NativeSurface* surface) {
    double x = 1, y = 1;
    cairo_surface_get_device_scale(surface, &x, &y);
    // setImageSurfaceScale sets both axes alike, so the x scale stands for both.
    return x;
}

// cairo surfaces honour a device scale, which the GDI back end reports it does not.
bool imageSurfacesScale() { return true; }

void flushImageSurface(NativeSurface* surface) { cairo_surface_flush(surface); }
void markImageSurfaceDirty(NativeSurface* surface) { cairo_surface_mark_dirty(surface); }
uint8_t* imageSurfacePixels(NativeSurface* surface) { return cairo_image_surface_get_data(surface); }
int32_t imageSurfaceStride(NativeSurface* surface) { return cairo_image_surface_get_stride(surface); }

CColor imageSurfacePixel(NativeSurface* surface, CCoord x, CCoord y) {
    // Flushing first makes cairo finish pending drawing, so the read sees it.
    cairo_surface_flush(surface);
    const uint8_t* row = cairo_image_surface_get_data(surface) +
                         static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    // Example: px 0x80402010 on an ARGB32 surface gives red 0x40, green 0x20, blue 0x10 and alpha
    // 0x80. On RGB24 the top byte is ignored and alpha is 255.
    const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    return MakeCColor(static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px),
                      alpha ? static_cast<uint8_t>(px >> 24) : 255);
}

bool writeImageSurfacePng(NativeSurface* surface, const std::string& path) {
    // True only when cairo reports success.
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
