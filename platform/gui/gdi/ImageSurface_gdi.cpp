/*
 * Builds the Windows image surfaces. Each GdiSurface is a top-down 32-bit DIB section, at least
 * 1x1, selected into its own memory DC, so GDI draws into the same bits the kit reads and writes
 * directly. Rows are width * 4 bytes apart and the scale is fixed at 1. alphaValid decides whether
 * alpha bytes count when pixels are read or drawn: opening a CDrawContext on the surface clears
 * it, and markImageSurfaceDirty sets it.
 */
#include <algorithm>
#include <cstddef>

#include "GdiSurface.h"
#include "ImageSurface.h"
#include "PngWriter.h"

NativeSurface* createImageSurface(CCoord width, CCoord height, bool withAlpha) {
    auto* surface = new GdiSurface;
    surface->width = std::max(1, width);
    surface->height = std::max(1, height);
    surface->withAlpha = withAlpha;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = surface->width;
    info.bmiHeader.biHeight = -surface->height;  // top row first, as the kit addresses pixels
    info.bmiHeader.biPlanes = 1;
    // 32 bits with BI_RGB makes each pixel one uint32 holding 0x..RRGGBB, in rows that need no
    // padding.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    surface->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    surface->dc = CreateCompatibleDC(nullptr);
    // If the bitmap, the DC or the bits are missing, whatever was made is released and nullptr is
    // returned.
    if (!surface->bitmap || !surface->dc || !bits) {
        if (surface->bitmap) DeleteObject(surface->bitmap);
        if (surface->dc) DeleteDC(surface->dc);
        delete surface;
        return nullptr;
    }
    surface->pixels = static_cast<uint32_t*>(bits);
    // The DC's previous bitmap is kept so destroyImageSurface can select it back, because the DIB
    // cannot be deleted while selected.
    surface->previousBitmap = SelectObject(surface->dc, surface->bitmap);
    return surface;
}

void destroyImageSurface(NativeSurface* surface) {
    if (!surface) return;
    SelectObject(surface->dc, surface->previousBitmap);
    DeleteDC(surface->dc);
    DeleteObject(surface->bitmap);
    delete surface;
}

CCoord imageSurfaceWidth(NativeSurface* surface) { return surface->width; }
CCoord imageSurfaceHeight(NativeSurface* surface) { return surface->height; }
// GDI draws in device pixels only: editors on Windows stay at scale 1.
void setImageSurfaceScale(NativeSurface*, double) {}
double imageSurfaceScale(NativeSurface*) { return 1.0; }
bool imageSurfacesScale() { return false; }

void flushImageSurface(NativeSurface*) { GdiFlush(); }
// Direct writes need no notice here. Marking the surface dirty only says its alpha bytes now hold
// the kit's values, until a drawing context is opened on it again.
void markImageSurfaceDirty(NativeSurface* surface) { surface->alphaValid = true; }
uint8_t* imageSurfacePixels(NativeSurface* surface) { return reinterpret_cast<uint8_t*>(surface->pixels); }
int32_t imageSurfaceStride(NativeSurface* surface) { return surface->width * 4; }

CColor imageSurfacePixel(NativeSurface* surface, CCoord x, CCoord y) {
    GdiFlush();
    // Rows are width pixels apart; the flush above puts queued GDI drawing into the bits first.
    const uint32_t px = surface->pixels[static_cast<size_t>(y) * surface->width + x];
    const bool alpha = surface->withAlpha && surface->alphaValid;
    return MakeCColor(static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px),
                      alpha ? static_cast<uint8_t>(px >> 24) : 255);
}

bool writeImageSurfacePng(NativeSurface* surface, const std::string& path) {
    GdiFlush();
    // GdiFlush puts queued GDI drawing into the bits before they are written out.
    return writePng(path, imageSurfacePixels(surface), surface->width, surface->height, imageSurfaceStride(surface));
}
