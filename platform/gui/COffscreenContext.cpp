/*
 * Gives a drawing context either a surface of its own or the surface of a bitmap. A bitmap target
 * is held with remember() for the context's life, and the destructor flushes the drawing and calls
 * changed() before forget(). Kit-pixel sizes come from device pixels divided by the scale.
 */
#include "COffscreenContext.h"

#include <cmath>

#include "CBitmap.h"
#include "ImageSurface.h"

namespace {

// A size the platform cannot make still gets a (one-pixel) surface to draw on.
NativeSurface* makeSurface(CCoord width, CCoord height, double scale = 1) {
    // Where image surfaces cannot scale, the scale drops to 1. Sizes round up: 101 kit pixels at
    // 1.5 give 152 device pixels.
    if (!imageSurfacesScale()) scale = 1;
    NativeSurface* surface = createImageSurface(static_cast<CCoord>(std::ceil(width * scale)),
                                                static_cast<CCoord>(std::ceil(height * scale)), true);
    if (!surface) return createImageSurface(1, 1, true);
    setImageSurfaceScale(surface, scale);
    return surface;
}

}  // namespace

NativeSurface* COffscreenContext::surfaceOf(CBitmap* bitmap) {
    // Any bitmap without a surface draws into one shared placeholder, made on first use.
    static NativeSurface* const placeholder = makeSurface(1, 1);
    return bitmap && bitmap->getSurface() ? bitmap->getSurface() : placeholder;
}

COffscreenContext::COffscreenContext(CBitmap* target) : CDrawContext(surfaceOf(target)), bitmap(target) {
    if (bitmap) bitmap->remember();
}

COffscreenContext::COffscreenContext(CCoord width, CCoord height, const CColor& background, double scale)
    : CDrawContext(makeSurface(width, height, scale), true) {
    setFillColor(background);
    fillRect(CRect(0, 0, width, height));
    // The fill colour goes back to white once the background is painted.
    setFillColor(kWhiteCColor);
}

COffscreenContext::~COffscreenContext() {
    flushImageSurface(surface);
    if (bitmap) {
        bitmap->changed();
        bitmap->forget();
    }
}

CCoord COffscreenContext::getWidth() const {
    // Rounds up: 152 device pixels at scale 1.5 give 102.
    return static_cast<CCoord>(std::ceil(imageSurfaceWidth(surface) / getScale()));
}
CCoord COffscreenContext::getHeight() const {
    return static_cast<CCoord>(std::ceil(imageSurfaceHeight(surface) / getScale()));
}

void COffscreenContext::copyFrom(CDrawContext* dest, const CRect& destRect, const CPoint& srcOffset) {
    if (!dest || destRect.isEmpty()) return;
    // Flushes first so the drawing so far is in the copy.
    flushImageSurface(surface);
    dest->drawImage(surface, destRect, srcOffset);
}

void COffscreenContext::copyBitmapRegion(CBitmap* source, const CPoint& bitmapOffset) {
    if (!source) return;
    source->draw(this, CRect(0, 0, getWidth(), getHeight()), bitmapOffset);
}
