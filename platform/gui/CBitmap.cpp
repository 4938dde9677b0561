#include "CBitmap.h"

#include "BmpImage.h"
#include "CDrawContext.h"
#include "Resources.h"

CBitmap::CBitmap(int32_t id) : resourceId(id) {
    if (const EmbeddedResource* resource = findResource(id)) loadFromBmp(resource->data, resource->size);
}

CBitmap::CBitmap(const uint8_t* bmpData, size_t size) { loadFromBmp(bmpData, size); }

CBitmap::CBitmap(CCoord w, CCoord h) {
    if (w <= 0 || h <= 0) return;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        surface = nullptr;
        return;
    }
    width = w;
    height = h;
}

CBitmap::~CBitmap() {
    if (masked) cairo_surface_destroy(masked);
    if (surface) cairo_surface_destroy(surface);
}

void CBitmap::loadFromBmp(const uint8_t* data, size_t size) {
    const BmpImage image = readBmp(data, size);
    if (image.empty()) return;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        surface = nullptr;
        return;
    }
    width = image.width;
    height = image.height;
    cairo_surface_flush(surface);
    uint8_t* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        for (int32_t x = 0; x < width; ++x) row[x] = 0xff000000u | image.pixels[static_cast<size_t>(y) * width + x];
    }
    cairo_surface_mark_dirty(surface);
}

void CBitmap::setTransparentColor(const CColor& color) {
    transparentColor = color;
    transparencyOn = true;
    maskStale = true;
}

cairo_surface_t* CBitmap::maskedSurface() {
    if (!transparencyOn) return surface;
    if (masked && !maskStale) return masked;
    if (!masked) masked = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    cairo_surface_flush(masked);
    const uint8_t* source = cairo_image_surface_get_data(surface);
    uint8_t* target = cairo_image_surface_get_data(masked);
    const int sourceStride = cairo_image_surface_get_stride(surface);
    const int targetStride = cairo_image_surface_get_stride(masked);
    const uint32_t key = (uint32_t(transparentColor.red) << 16) | (uint32_t(transparentColor.green) << 8) |
                         transparentColor.blue;
    for (int32_t y = 0; y < height; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(source + static_cast<ptrdiff_t>(y) * sourceStride);
        auto* out = reinterpret_cast<uint32_t*>(target + static_cast<ptrdiff_t>(y) * targetStride);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t rgb = in[x] & 0x00ffffffu;
            out[x] = rgb == key ? 0u : (0xff000000u | rgb);
        }
    }
    cairo_surface_mark_dirty(masked);
    maskStale = false;
    return masked;
}

void CBitmap::paint(CDrawContext* context, cairo_surface_t* source, const CRect& rect, const CPoint& offset) {
    if (!source || !context || rect.isEmpty()) return;
    cairo_t* cr = context->getCairo();
    cairo_save(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, rect.left - offset.h, rect.top - offset.v);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset) {
    paint(context, surface, rect, offset);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset) {
    if (!surface) return;
    paint(context, maskedSurface(), rect, offset);
}

CColor CBitmap::getPixel(CCoord x, CCoord y) const {
    if (!surface || x < 0 || y < 0 || x >= width || y >= height) return kBlackCColor;
    cairo_surface_flush(surface);
    const uint8_t* row = cairo_image_surface_get_data(surface) +
                         static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    return MakeCColor(static_cast<uint8_t>(px >> 16), static_cast<uint8_t>(px >> 8), static_cast<uint8_t>(px));
}
