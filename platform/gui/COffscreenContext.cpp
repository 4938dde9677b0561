#include "COffscreenContext.h"

#include "CBitmap.h"

namespace {

cairo_surface_t* makeSurface(CCoord width, CCoord height) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width > 0 ? width : 1, height > 0 ? height : 1);
}

}  // namespace

cairo_surface_t* COffscreenContext::surfaceOf(CBitmap* bitmap) {
    static cairo_surface_t* const placeholder = makeSurface(1, 1);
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
    cairo_surface_flush(surface);
    if (bitmap) {
        bitmap->changed();
        bitmap->forget();
    }
}

CCoord COffscreenContext::getWidth() const { return cairo_image_surface_get_width(surface); }
CCoord COffscreenContext::getHeight() const { return cairo_image_surface_get_height(surface); }

void COffscreenContext::copyFrom(CDrawContext* dest, const CRect& destRect, const CPoint& srcOffset) {
    if (!dest || destRect.isEmpty()) return;
    cairo_surface_flush(surface);
    cairo_t* target = dest->getCairo();
    cairo_save(target);
    cairo_rectangle(target, destRect.left, destRect.top, destRect.width(), destRect.height());
    cairo_clip(target);
    cairo_set_source_surface(target, surface, destRect.left - srcOffset.h, destRect.top - srcOffset.v);
    cairo_paint(target);
    cairo_restore(target);
}

void COffscreenContext::copyBitmapRegion(CBitmap* source, const CPoint& bitmapOffset) {
    if (!source) return;
    source->draw(this, CRect(0, 0, getWidth(), getHeight()), bitmapOffset);
}
