// CDrawContext on GDI. Rectangles, straight lines and pictures are written into
// the DIB's pixels by the kit itself (exact pixels, alpha blending, no
// msimg32); text, ellipses and slanted lines go through GDI with the viewport
// origin set to the view's offset. The clip rectangle is the DC's clip region.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "CDrawContext.h"
#include "GdiSurface.h"
#include "GdiText.h"
#include "ImageSurface.h"

namespace {

// COLORREF carries no alpha, so whatever goes through GDI (text, ellipses, slanted lines) is drawn
// opaque whatever the colour's alpha.
COLORREF colorRef(const CColor& color) { return RGB(color.red, color.green, color.blue); }

// Blends color over a 0x..RRGGBB pixel by its alpha, with rounding, and always yields an opaque
// pixel. Example: red 255 over 0 at alpha 128 gives (255 * 128 + 127) / 255 = 128.
uint32_t blend(uint32_t under, const CColor& color) {
    const uint32_t a = color.alpha;
    auto mix = [a](uint32_t below, uint32_t above) { return (above * a + below * (255 - a) + 127) / 255; };
    return 0xff000000u | mix((under >> 16) & 0xff, color.red) << 16 | mix((under >> 8) & 0xff, color.green) << 8 |
           mix(under & 0xff, color.blue);
}

}  // namespace

// The DC's state is saved before any setting below. The destructor's RestoreDC then undoes the
// background mode, text alignment, clip region, viewport origin and the fonts selected while
// drawing.
CDrawContext::CDrawContext(NativeSurface* target, bool ownSurface)
    : surface(target), ownsSurface(ownSurface), cr(new GdiContext{target->dc, SaveDC(target->dc)}) {
    // From here on GDI may draw into it: its alpha bytes no longer mean anything.
    surface->alphaValid = false;
    SetBkMode(cr->dc, TRANSPARENT);
    // Text is placed by its top-left corner, and TA_NOUPDATECP keeps TextOutW from moving the
    // current position.
    SetTextAlign(cr->dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    resetClipRect();
}

CDrawContext::~CDrawContext() {
    // Queued GDI drawing is finished before the state is restored. The DC belongs to the surface,
    // so it must be restored before an owned surface is destroyed.
    GdiFlush();
    RestoreDC(cr->dc, cr->savedState);
    delete cr;
    if (ownsSurface) destroyImageSurface(surface);
}

void CDrawContext::setOffset(const CPoint& newOffset) {
    offset = newOffset;
    // GDI output is shifted by the viewport origin, while the kit's own pixel writes add offset by
    // hand.
    SetViewportOrgEx(cr->dc, offset.h, offset.v, nullptr);
}

void CDrawContext::resetClipRect() {
    clipRect = CRect(0, 0, surface->width, surface->height);
    applyClip();
}

void CDrawContext::applyClip() {
    // Regions are in device pixels, as clipRect is.
    HRGN region = CreateRectRgn(clipRect.left, clipRect.top, clipRect.right, clipRect.bottom);
    SelectClipRgn(cr->dc, region);
    // SelectClipRgn works on a copy of the region, so the region is deleted at once.
    DeleteObject(region);
}

// Colours reach GDI through pens and brushes made per call.
void CDrawContext::setSourceColor(const CColor&) {}

namespace {

// The part of a rectangle (surface pixels) that may be drawn.
CRect drawable(CRect rect, const CRect& clip, const GdiSurface& surface) {
    // Bounding by the surface as well keeps the pixel loops inside the DIB whatever clipRect
    // holds.
    rect.bound(clip);
    rect.bound(CRect(0, 0, surface.width, surface.height));
    return rect;
}

void fillPixels(GdiSurface& surface, const CRect& clip, const CRect& rect, const CColor& color) {
    const CRect area = drawable(rect, clip, surface);
    if (area.isEmpty() || color.alpha == 0) return;
    // Queued GDI drawing must land in the bits before they are read or overwritten here.
    GdiFlush();
    const uint32_t solid = 0xff000000u | uint32_t(color.red) << 16 | uint32_t(color.green) << 8 | color.blue;
    for (CCoord y = area.top; y < area.bottom; ++y) {
        // Rows are width pixels apart because a 32-bit DIB has no row padding. Right and bottom
        // are exclusive.
        uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.width;
        for (CCoord x = area.left; x < area.right; ++x) row[x] = color.alpha == 255 ? solid : blend(row[x], color);
    }
}

}  // namespace

void CDrawContext::drawLine(const CPoint& from, const CPoint& to) {
    if (from.h == to.h || from.v == to.v) {
        // A line of width w with square ends covers w pixels across, centred on
        // the pixel the coordinate names, and reaches w / 2 past each end.
        const CCoord before = lineWidth / 2;
        // Example: lineWidth 3 from (10, 5) to (20, 5) gives before 1 and the band (9, 4, 22, 7),
        // which is pixels 9 to 21 on rows 4 to 6. lineWidth 1 gives (10, 5, 21, 6), with both end
        // points included.
        CRect band(std::min(from.h, to.h) - before, std::min(from.v, to.v) - before,
                   std::max(from.h, to.h) - before + lineWidth, std::max(from.v, to.v) - before + lineWidth);
        // The band is in view coordinates and is moved to surface pixels here, since fillPixels
        // writes the DIB directly.
        band.offset(offset.h, offset.v);
        fillPixels(*surface, clipRect, band, frameColor);
        return;
    }
    LOGBRUSH brush{BS_SOLID, colorRef(frameColor), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, lineWidth, &brush, 0, nullptr);
    HGDIOBJ previous = SelectObject(cr->dc, pen);
    MoveToEx(cr->dc, from.h, from.v, nullptr);
    LineTo(cr->dc, to.h, to.v);
    // The old pen is selected back before the new one is deleted, so no selected object is
    // deleted.
    SelectObject(cr->dc, previous);
    DeleteObject(pen);
    // LineTo leaves out its last pixel. For a one-pixel line that pixel is set here, so both ends
    // are drawn as in the band case.
    if (lineWidth == 1) SetPixel(cr->dc, to.h, to.v, colorRef(frameColor));
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
    if (rect.isEmpty()) return;
    CRect area = rect;
    area.offset(offset.h, offset.v);
    // The fill comes first so the outline covers its edge. kDrawStroked leaves the inside alone.
    if (style != kDrawStroked) fillPixels(*surface, clipRect, area, fillColor);
    if (style == kDrawFilled) return;
    // The outline lies on the rectangle's outermost pixels.
    const CCoord w = std::min(lineWidth, std::min(area.width(), area.height()));
    // Top and bottom strips span the full width and side strips only the rows between them. The
    // corners of a translucent frame are therefore not blended twice while the rectangle is at
    // least 2w each way.
    fillPixels(*surface, clipRect, CRect(area.left, area.top, area.right, area.top + w), frameColor);
    fillPixels(*surface, clipRect, CRect(area.left, area.bottom - w, area.right, area.bottom), frameColor);
    fillPixels(*surface, clipRect, CRect(area.left, area.top + w, area.left + w, area.bottom - w), frameColor);
    fillPixels(*surface, clipRect, CRect(area.right - w, area.top + w, area.right, area.bottom - w), frameColor);
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
    if (rect.isEmpty()) return;
    GdiFlush();
    // Ellipse coordinates stay in view space, since GDI applies the viewport origin set by
    // setOffset.
    HDC dc = cr->dc;
    if (style != kDrawStroked) {
        HBRUSH brush = CreateSolidBrush(colorRef(fillColor));
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        // The null pen keeps the fill from getting an outline in the current pen's colour.
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        // Without a pen GDI leaves out the right and bottom edge.
        Ellipse(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }
    if (style != kDrawFilled) {
        // PS_INSIDEFRAME keeps a wide pen inside rect, and the null brush leaves the interior
        // untouched.
        HPEN pen = CreatePen(PS_INSIDEFRAME, lineWidth, colorRef(frameColor));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}

void CDrawContext::drawString(const char* text, const CRect& rect, CHoriTxtAlign align) {
    if (!text || rect.isEmpty()) return;
    HDC dc = cr->dc;
    // The cached font is selected and never deleted here. Measuring with that same font gives the
    // width TextOutW draws.
    SelectObject(dc, gdiFont(*font));
    const CPoint extent = gdiTextExtent(dc, text);
    CCoord x = rect.left;
    // Text wider than rect starts left of it when centred or right-aligned, and is clipped on both
    // sides.
    if (align == kCenterText) x = rect.left + (rect.width() - extent.h) / 2;
    if (align == kRightText) x = rect.right - extent.h;
    // Lines are always centred vertically: a rect 20 high and an extent of 14 put the text's top
    // at rect.top + 3.
    const CCoord y = rect.top + (rect.height() - extent.v) / 2;
    GdiFlush();
    // RestoreDC undoes the clip narrowing below. IntersectClipRect takes view coordinates, so rect
    // needs no offset.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetTextColor(dc, colorRef(fontColor));
    const std::wstring wide = gdiWideText(text);
    TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
    RestoreDC(dc, saved);
}

void CDrawContext::drawStringAt(const char* text, const CPoint& topLeft) {
    // Only clipRect clips this text, and topLeft is its top-left corner because of the TA_TOP
    // alignment.
    if (!text) return;
    HDC dc = cr->dc;
    SelectObject(dc, gdiFont(*font));
    GdiFlush();
    SetTextColor(dc, colorRef(fontColor));
    const std::wstring wide = gdiWideText(text);
    TextOutW(dc, topLeft.h, topLeft.v, wide.c_str(), static_cast<int>(wide.size()));
}

CPoint CDrawContext::getStringExtent(const char* text) {
    // Measuring leaves the font selected in the DC; the text calls select it again anyway.
    SelectObject(cr->dc, gdiFont(*font));
    return gdiTextExtent(cr->dc, text);
}

void CDrawContext::drawImage(NativeSurface* source, const CRect& rect, const CPoint& sourceOffset) {
    if (!source || rect.isEmpty()) return;
    CRect area = rect;
    area.offset(offset.h, offset.v);
    // Where the source's top-left pixel lands, in surface pixels.
    const CCoord originX = area.left - sourceOffset.h;
    const CCoord originY = area.top - sourceOffset.v;
    // Bounding by the source's placement keeps every read inside the source.
    area.bound(CRect(originX, originY, originX + source->width, originY + source->height));
    area = drawable(area, clipRect, *surface);
    if (area.isEmpty()) return;
    GdiFlush();
    // Source alpha counts only where the kit wrote the pixels (alphaValid). Otherwise every pixel
    // is copied as opaque.
    const bool keyed = source->withAlpha && source->alphaValid;
    for (CCoord y = area.top; y < area.bottom; ++y) {
        const uint32_t* in = source->pixels + static_cast<size_t>(y - originY) * source->width;
        uint32_t* out = surface->pixels + static_cast<size_t>(y) * surface->width;
        for (CCoord x = area.left; x < area.right; ++x) {
            const uint32_t px = in[x - originX];
            const uint32_t alpha = px >> 24;
            // Opaque pixels are copied, transparent ones skipped and the rest blended. The written
            // pixel is always opaque.
            if (!keyed || alpha == 255)
                out[x] = 0xff000000u | px;
            else if (alpha != 0)
                out[x] = blend(out[x], MakeCColor(uint8_t(px >> 16), uint8_t(px >> 8), uint8_t(px), uint8_t(alpha)));
        }
    }
}
