#include "CDrawContext.h"

#include "ImageSurface.h"

// The platform-independent part; the drawing itself is in the back end's file.

void CDrawContext::setClipRect(const CRect& clip) {
    clipRect = clip;
    clipRect.offset(offset.h, offset.v);
    applyClip();
}

CRect CDrawContext::getClipRect() const {
    CRect clip = clipRect;
    return clip.offset(-offset.h, -offset.v);
}

CCoord CDrawContext::getStringWidth(const char* text) { return getStringExtent(text).h; }

double CDrawContext::getScale() const { return imageSurfaceScale(surface); }
