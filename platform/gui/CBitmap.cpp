/*
 * Loads pictures into image surfaces from embedded bitmap resources, from bitmap data in memory,
 * or as blank surfaces. It chooses single or double resolution from a per-thread window scale,
 * which prepareForScale must set before the bitmaps are constructed. loadFromBmp decodes the data,
 * copies every pixel into the surface as opaque, and records the scale and the size in kit pixels.
 * Once a transparent colour is set, maskedSurface builds a second surface with alpha in which that
 * colour is cleared. It rebuilds that surface only after setTransparentColor or changed() marks it
 * stale.
 */
#include "CBitmap.h"

#include "BmpImage.h"
#include "CDrawContext.h"
#include "ImageSurface.h"
#include "Resources.h"

namespace {

// There is one value per thread. Constructors read it when they run, so a later prepareForScale
// leaves existing bitmaps unchanged.
thread_local double preparedScale = 1;

}  // namespace

void CBitmap::prepareForScale(double windowScale) { preparedScale = windowScale; }

// For example, 1.0 and 1.25 give 1, while 1.5 and 2.0 give 2.
int32_t CBitmap::resourceScaleFor(double windowScale) { return windowScale >= 1.5 ? 2 : 1; }

CBitmap::CBitmap(int32_t id) : resourceId(id) {
    // The double-resolution resource, found at id plus kDoubleResolutionResourceOffset, is tried
    // only when surfaces can carry a scale and the prepared scale asks for 2.
    if (resourceScaleFor(preparedScale) == 2 && imageSurfacesScale()) {
        if (const EmbeddedResource* sharp = findResource(id + kDoubleResolutionResourceOffset))
            loadFromBmp(sharp->data, sharp->size, 2);
        // A non-null surface means the 2x picture loaded. If the resource is missing or
        // unreadable, the 1x resource is used instead.
        if (surface) return;
    }
    if (const EmbeddedResource* resource = findResource(id)) loadFromBmp(resource->data, resource->size, 1);
}

CBitmap::CBitmap(const uint8_t* bmpData, size_t size) { loadFromBmp(bmpData, size, 1); }

// Drawn into at the resolution of the window it is made for.
CBitmap::CBitmap(CCoord w, CCoord h) {
    // A non-positive size leaves the bitmap unloaded, with width and height 0.
    if (w <= 0 || h <= 0) return;
    // The surface is made in device pixels. For example, 100x50 at window scale 2 gives a 200x100
    // surface, while width and height stay 100 and 50.
    const int32_t pixels = imageSurfacesScale() ? resourceScaleFor(preparedScale) : 1;
    surface = createImageSurface(w * pixels, h * pixels, false);
    if (!surface) return;
    setImageSurfaceScale(surface, pixels);
    scale = pixels;
    width = w;
    height = h;
}

CBitmap::~CBitmap() {
    destroyImageSurface(masked);
    destroyImageSurface(surface);
}

void CBitmap::loadFromBmp(const uint8_t* data, size_t size, int32_t pixelsPerKitPixel) {
    const BmpImage image = readBmp(data, size);
    // Both sides must divide evenly by pixelsPerKitPixel. A 2x picture 101 pixels wide is rejected
    // and the surface stays null, so the resource constructor falls back to the 1x picture.
    if (image.empty() || image.width % pixelsPerKitPixel || image.height % pixelsPerKitPixel) return;
    surface = createImageSurface(image.width, image.height, false);
    if (!surface) return;
    scale = pixelsPerKitPixel;
    // The kit size is the image size divided by the factor, so 200x120 at 2 gives 100x60.
    width = image.width / pixelsPerKitPixel;
    height = image.height / pixelsPerKitPixel;
    // Direct pixel writes are bracketed by flushImageSurface before and markImageSurfaceDirty
    // after, the same pattern maskedSurface follows.
    flushImageSurface(surface);
    uint8_t* pixels = imageSurfacePixels(surface);
    const int32_t stride = imageSurfaceStride(surface);
    for (int32_t y = 0; y < image.height; ++y) {
        // Rows are addressed through the stride, which may be wider than four bytes times the
        // width. Each pixel is one 32-bit word.
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        // Pixels are taken row by row from the decoded image as RGB in the low 24 bits, and alpha
        // is forced to 0xff.
        for (int32_t x = 0; x < image.width; ++x)
            row[x] = 0xff000000u | image.pixels[static_cast<size_t>(y) * image.width + x];
    }
    markImageSurfaceDirty(surface);
    // The surface scale tells drawing how many device pixels make one kit pixel.
    setImageSurfaceScale(surface, scale);
}

// Setting any colour, even the current one, marks the mask stale, so the next transparent draw
// rebuilds it.
void CBitmap::setTransparentColor(const CColor& color) {
    transparentColor = color;
    transparencyOn = true;
    maskStale = true;
}

NativeSurface* CBitmap::maskedSurface() {
    // Without a transparent colour, the plain picture is drawn.
    if (!transparencyOn) return surface;
    // The cached mask is reused until changed() or setTransparentColor marks it stale.
    if (masked && !maskStale) return masked;
    const int32_t pixelWidth = imageSurfaceWidth(surface);
    const int32_t pixelHeight = imageSurfaceHeight(surface);
    // The mask surface is created once, with alpha and at the picture's device size, and is
    // rewritten in place afterwards.
    if (!masked) masked = createImageSurface(pixelWidth, pixelHeight, true);
    // If the mask surface cannot be created, the picture is drawn without leaving the colour out.
    if (!masked) return surface;
    setImageSurfaceScale(masked, scale);
    flushImageSurface(surface);
    flushImageSurface(masked);
    const uint8_t* source = imageSurfacePixels(surface);
    uint8_t* target = imageSurfacePixels(masked);
    const int32_t sourceStride = imageSurfaceStride(surface);
    const int32_t targetStride = imageSurfaceStride(masked);
    // The key packs the colour as 0xRRGGBB to match the pixel words with alpha masked off. Magenta
    // (255, 0, 255) gives 0xff00ff.
    const uint32_t key = (uint32_t(transparentColor.red) << 16) | (uint32_t(transparentColor.green) << 8) |
                         transparentColor.blue;
    for (int32_t y = 0; y < pixelHeight; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<ptrdiff_t>(y) * sourceStride);
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
        for (int32_t x = 0; x < pixelWidth; ++x) {
            const uint32_t rgb = in[x] & 0x00ffffffu;
            // A matching pixel becomes 0, with every channel cleared and fully transparent. All
            // other pixels are copied as opaque.
            out[x] = rgb == key ? 0u : (0xff000000u | rgb);
        }
    }
    markImageSurfaceDirty(masked);
    maskStale = false;
    return masked;
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset) {
    if (context) context->drawImage(surface, rect, offset);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset) {
    // The check on surface is needed because maskedSurface reads the picture's dimensions.
    if (surface && context) context->drawImage(maskedSurface(), rect, offset);
}

CColor CBitmap::getPixel(CCoord x, CCoord y) const {
    // Bounds are tested in kit pixels. An unloaded bitmap, or any point outside the picture,
    // answers black.
    if (!surface || x < 0 || y < 0 || x >= width || y >= height) return kBlackCColor;
    const auto pixels = static_cast<CCoord>(scale);
    // The coordinates are scaled to reach the top-left device pixel of the kit pixel. At scale 2,
    // kit pixel (3, 4) reads device pixel (6, 8).
    return imageSurfacePixel(surface, x * pixels, y * pixels);
}
