// A picture the controls draw: loaded from the library's embedded resources (a
// Windows bitmap) or made blank to be drawn into. One colour can be declared
// transparent; drawTransparent() then leaves the pixels of that colour out.
// Shared between an editor and its controls by reference counting.
// Sizes and coordinates are kit pixels. A bitmap made for a window scaled
// beyond 1.25 (see prepareForScale) takes the resource's double-resolution
// picture where there is one, and then holds twice its size in pixels.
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
    // The device scale of the window that bitmaps made from now on, on this
    // thread, will be shown in (editors set it when they open; 1 otherwise).
    static void prepareForScale(double scale);
    // Pixels per kit pixel of the resource picture used at that window scale:
    // 2 from 1.5 up (the sharper source when 1x and 2x are as near), else 1.
    static int32_t resourceScaleFor(double windowScale);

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
    // Device pixels per kit pixel of the picture (1 or 2).
    double getScale() const { return scale; }
    // Colour of one pixel (alpha 255), for tests, in kit pixels; black outside the picture.
    CColor getPixel(CCoord x, CCoord y) const;

private:
    void loadFromBmp(const uint8_t* data, size_t size, int32_t pixelsPerKitPixel);
    // The picture with the transparent colour turned fully transparent, made
    // again after changes; the back end draws it where it cannot leave a colour out itself.
    NativeSurface* maskedSurface();

    int32_t resourceId = -1;
    CCoord width = 0;
    CCoord height = 0;
    double scale = 1;
    NativeSurface* surface = nullptr;
    NativeSurface* masked = nullptr;
    bool maskStale = true;
    bool transparencyOn = false;
    CColor transparentColor = kMagentaCColor;
};
