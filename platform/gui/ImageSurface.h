// The pixel images the kit draws into (frame back buffers, off-screen contexts,
// bitmaps), reached the same way on every platform. Pixels are 32-bit words
// 0xAARRGGBB in rows of stride bytes, top row first.
#pragma once

#include <cstdint>
#include <string>

#include "CColor.h"
#include "CRect.h"
#include "NativeGraphics.h"

// Null when the platform cannot make one. withAlpha asks for an alpha channel;
// otherwise every pixel is opaque. Sizes below 1 become 1.
NativeSurface* createImageSurface(CCoord width, CCoord height, bool withAlpha);
void destroyImageSurface(NativeSurface* surface);
// Size in pixels of the image itself (device pixels).
CCoord imageSurfaceWidth(NativeSurface* surface);
CCoord imageSurfaceHeight(NativeSurface* surface);
// Device pixels per kit pixel: drawing on the surface and drawing it elsewhere
// use kit pixels, so a surface at scale 2 holds a picture of half its pixel
// size, twice as sharp. New surfaces have scale 1. A back end that cannot
// scale keeps 1 (imageSurfacesScale() says whether it can).
void setImageSurfaceScale(NativeSurface* surface, double scale);
double imageSurfaceScale(NativeSurface* surface);
bool imageSurfacesScale();
// Finishes pending drawing, so that the pixels can be read or written.
void flushImageSurface(NativeSurface* surface);
// After writing pixels directly: the platform must forget what it cached.
void markImageSurfaceDirty(NativeSurface* surface);
uint8_t* imageSurfacePixels(NativeSurface* surface);
int32_t imageSurfaceStride(NativeSurface* surface);
// One pixel with its alpha (255 where the surface has none); no bounds check.
CColor imageSurfacePixel(NativeSurface* surface, CCoord x, CCoord y);
bool writeImageSurfacePng(NativeSurface* surface, const std::string& path);
