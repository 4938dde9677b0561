// A picture the controls draw: loaded from the library's embedded resources (a
// Windows bitmap) or made blank to be drawn into. One colour can be declared
// transparent; drawTransparent() then leaves the pixels of that colour out.
// Shared between an editor and its controls by reference counting.
#pragma once

#include <cstddef>
#include <cstdint>

#include "CColor.h"
#include "CReferenceCounter.h"
#include "CRect.h"
#include "NativeGraphics.h"

class CDrawContext;

class CBitmap : public CReferenceCounter {
public:
    // From the resource with this id; not loaded (isLoaded() false, size 0) when
    // the library has no such resource or its data is not a readable bitmap.
    explicit CBitmap(int32_t resourceId);
    // From bitmap file data in memory (copied).
    CBitmap(const uint8_t* bmpData, size_t size);
    // Blank (black) picture of this size.
    CBitmap(CCoord width, CCoord height);
    ~CBitmap() override;

    bool isLoaded() const { return surface != nullptr; }
    int32_t getResourceId() const { return resourceId; }
    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }

    void setTransparentColor(const CColor& color);

    // Copies the part of the picture that starts at offset into rect.
    void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint());
    // The same, leaving out the pixels of the transparent colour.
    void drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint());

    // Opaque pixels (ImageSurface.h); drawing into it must be followed by changed().
    NativeSurface* getSurface() const { return surface; }
    void changed() { maskStale = true; }
    // Colour of one pixel (alpha 255), for tests; black outside the picture.
    CColor getPixel(CCoord x, CCoord y) const;

private:
    void loadFromBmp(const uint8_t* data, size_t size);
    // The picture with the transparent colour turned fully transparent, made
    // again after changes; the back end draws it where it cannot leave a colour out itself.
    NativeSurface* maskedSurface();

    int32_t resourceId = -1;
    CCoord width = 0;
    CCoord height = 0;
    NativeSurface* surface = nullptr;
    NativeSurface* masked = nullptr;
    bool maskStale = true;
    bool transparencyOn = false;
    CColor transparentColor = kMagentaCColor;
};
