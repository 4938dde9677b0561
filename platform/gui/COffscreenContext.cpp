#include "COffscreenContext.h"

#include "CBitmap.h"
#include "ImageSurface.h"

namespace {

// A size the platform cannot make still gets a (one-pixel) surface to draw on.
NativeSurface* makeSurface(CCoord width, CCoord height) {
    NativeSurface* surface = createImageSurface(width, height, true);
    return surface ? surface : createImageSurface(1, 1, true);
}

}  // namespace

NativeSurface* COffscreenContext::surfaceOf(CBitmap* bitmap) {
    static NativeSurface* const placeholder = makeSurface(1, 1);
    return bitmap && bitmap->getSurface() ? bitmap->getSurface() : placeholder;
}

COffscreenContext::COffscreenContext(CBitmap* target) : CDrawContext(surfaceOf(target)), bitmap(target) {
    if (bitmap) bitmap->remember();
}

COffscreenContext::COffscreenContext(CCoord width, CCoord height, const CColor& background)
    : CDrawContext(makeSurface(width, height), true) {
    setFillColor(background);
    fillRect(CRect(0, 0, width, height));
    setFillColor(kWhiteCColor);
}

COffscreenContext::~COffscreenContext() {
    flushImageSurface(surface);
    if (bitmap) {
        bitmap->changed();
        bitmap->forget();
    }
}

CCoord COffscreenContext::getWidth() const { return imageSurfaceWidth(surface); }
CCoord COffscreenContext::getHeight() const { return imageSurfaceHeight(surface); }

void COffscreenContext::copyFrom(CDrawContext* dest, const CRect& destRect, const CPoint& srcOffset) {
    if (!dest || destRect.isEmpty()) return;
    flushImageSurface(surface);
    dest->drawImage(surface, destRect, srcOffset);
}

void COffscreenContext::copyBitmapRegion(CBitmap* source, const CPoint& bitmapOffset) {
    if (!source) return;
    source->draw(this, CRect(0, 0, getWidth(), getHeight()), bitmapOffset);
}
