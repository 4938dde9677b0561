// A drawing context on a surface of its own, or on a bitmap: views use it to
// compose a picture before copying it to the screen, and editors to draw into a
// shared background bitmap.
#pragma once

#include "CDrawContext.h"

class CBitmap;

class COffscreenContext : public CDrawContext {
public:
    // Draws into bitmap (which must be loaded); the bitmap learns of the change
    // when the context goes away.
    explicit COffscreenContext(CBitmap* bitmap);
    // Owns a new surface of this size, filled with background, at the device
    // scale of the context it will be copied to (CDrawContext::getScale), so
    // that the picture keeps the window's sharpness.
    COffscreenContext(CCoord width, CCoord height, const CColor& background = kBlackCColor, double scale = 1);
    ~COffscreenContext() override;

    // Size in kit pixels.
    CCoord getWidth() const;
    CCoord getHeight() const;
    // Copies the part of this surface that starts at srcOffset into destRect of dest.
    void copyFrom(CDrawContext* dest, const CRect& destRect, const CPoint& srcOffset = CPoint());
    // Copies a region of a bitmap into this surface at (0, 0): the piece of a
    // background that a view covers.
    void copyBitmapRegion(CBitmap* bitmap, const CPoint& bitmapOffset);

private:
    static NativeSurface* surfaceOf(CBitmap* bitmap);

    CBitmap* bitmap = nullptr;
};
