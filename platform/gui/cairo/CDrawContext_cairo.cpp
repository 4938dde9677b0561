#include "CDrawContext.h"

#include <cmath>

#include "ImageSurface.h"
#include "TextRendering.h"

CDrawContext::CDrawContext(NativeSurface* target, bool ownSurface)
    : surface(target), ownsSurface(ownSurface), cr(cairo_create(target)) {
    resetClipRect();
}

CDrawContext::~CDrawContext() {
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (ownsSurface) cairo_surface_destroy(surface);
}

void CDrawContext::setOffset(const CPoint& newOffset) {
    offset = newOffset;
    cairo_identity_matrix(cr);
    cairo_translate(cr, offset.h, offset.v);
}

void CDrawContext::resetClipRect() {
    // Kit pixels: a surface at scale 2 is half its pixel size.
    const double scale = getScale();
    clipRect = CRect(0, 0, static_cast<CCoord>(std::ceil(cairo_image_surface_get_width(surface) / scale)),
                     static_cast<CCoord>(std::ceil(cairo_image_surface_get_height(surface) / scale)));
    applyClip();
}

void CDrawContext::applyClip() {
    // The clip is kept without the offset; the matrix carries the offset.
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_rectangle(cr, clipRect.left, clipRect.top, clipRect.width(), clipRect.height());
    cairo_clip(cr);
    cairo_set_matrix(cr, &matrix);
}

void CDrawContext::setSourceColor(const CColor& color) {
    cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

void CDrawContext::drawLine(const CPoint& from, const CPoint& to) {
    // Pixel centres, so that a one-pixel line covers exactly one row or column.
    const double half = (lineWidth % 2) ? 0.5 : 0.0;
    cairo_move_to(cr, from.h + half, from.v + half);
    cairo_line_to(cr, to.h + half, to.v + half);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    setSourceColor(frameColor);
    cairo_stroke(cr);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
    if (rect.isEmpty()) return;
    if (style != kDrawStroked) {
        cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
        setSourceColor(fillColor);
        cairo_fill(cr);
    }
    if (style != kDrawFilled) {
        // The outline lies on the rectangle's outermost pixels.
        const double inset = lineWidth / 2.0;
        cairo_rectangle(cr, rect.left + inset, rect.top + inset, rect.width() - lineWidth,
                        rect.height() - lineWidth);
        cairo_set_line_width(cr, lineWidth);
        setSourceColor(frameColor);
        cairo_stroke(cr);
    }
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
    if (rect.isEmpty()) return;
    cairo_save(cr);
    cairo_translate(cr, rect.left + rect.width() / 2.0, rect.top + rect.height() / 2.0);
    cairo_scale(cr, rect.width() / 2.0, rect.height() / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(cr);
    if (style != kDrawStroked) {
        setSourceColor(fillColor);
        style == kDrawFilled ? cairo_fill(cr) : cairo_fill_preserve(cr);
    }
    if (style != kDrawFilled) {
        cairo_set_line_width(cr, lineWidth);
        setSourceColor(frameColor);
        cairo_stroke(cr);
    }
}

void CDrawContext::drawString(const char* text, const CRect& rect, CHoriTxtAlign align) {
    if (!text || rect.isEmpty()) return;
    selectFont(cr, *font);
    const CPoint extent = textExtent(cr, text);
    CCoord x = rect.left;
    if (align == kCenterText) x = rect.left + (rect.width() - extent.h) / 2;
    if (align == kRightText) x = rect.right - extent.h;
    const CCoord y = rect.top + (rect.height() - extent.v) / 2;
    cairo_save(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    cairo_move_to(cr, x, y + textAscent(cr));
    setSourceColor(fontColor);
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

void CDrawContext::drawStringAt(const char* text, const CPoint& topLeft) {
    if (!text) return;
    selectFont(cr, *font);
    cairo_move_to(cr, topLeft.h, topLeft.v + textAscent(cr));
    setSourceColor(fontColor);
    cairo_show_text(cr, text);
}

CPoint CDrawContext::getStringExtent(const char* text) {
    selectFont(cr, *font);
    return textExtent(cr, text);
}

namespace {

bool isWhole(double value) { return value == std::floor(value); }

// Whole-pixel offsets at the source's own resolution, or a whole multiple of
// it: no filtering, every source pixel becomes a block of equal pixels.
// Anything else (a 2x picture at 1.5, a 1x picture at 1.25) is resampled.
cairo_filter_t filterFor(double sourceScale, double targetScale) {
    const double ratio = targetScale / sourceScale;
    return ratio >= 1 && isWhole(ratio) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD;
}

}  // namespace

void CDrawContext::drawImage(NativeSurface* source, const CRect& rect, const CPoint& sourceOffset) {
    if (!source || rect.isEmpty()) return;
    const double scale = getScale();
    cairo_save(cr);
    // At fractional scales a view's edges fall inside device pixels; a hard
    // edge lets neighbouring pictures tile without a seam of blended pixels.
    if (!isWhole(scale)) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, rect.left - sourceOffset.h, rect.top - sourceOffset.v);
    cairo_pattern_set_filter(cairo_get_source(cr), filterFor(imageSurfaceScale(source), scale));
    cairo_paint(cr);
    cairo_restore(cr);
}
