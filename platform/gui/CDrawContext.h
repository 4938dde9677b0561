// Drawing surface handed to views. Wraps the platform's drawing on an image
// surface (the frame's back buffer or an off-screen surface; cairo on Linux, GDI
// on Windows, chosen by the build) and keeps the kit's drawing state: colours,
// font, line width, the coordinate offset of the view being drawn and the clip
// rectangle, both in kit pixels (device pixels divided by the
// surface's scale).
#pragma once

#include "CColor.h"
#include "CFontDesc.h"
#include "CRect.h"
#include "NativeGraphics.h"

enum CDrawStyle { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };
enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };

class CDrawContext {
public:
    // Draws into target, which must outlive the context unless ownSurface is set.
    explicit CDrawContext(NativeSurface* target, bool ownSurface = false);
    virtual ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    NativeSurface* getSurface() const { return surface; }
    // Device pixels per kit pixel of the surface (ImageSurface.h); every
    // coordinate here is in kit pixels.
    double getScale() const;

    void setFrameColor(const CColor& color) { frameColor = color; }
    void setFillColor(const CColor& color) { fillColor = color; }
    void setFontColor(const CColor& color) { fontColor = color; }
    void setFont(CFontRef newFont) { font = newFont ? newFont : kNormalFont; }
    void setLineWidth(CCoord width) { lineWidth = width < 1 ? 1 : width; }

    // Origin of the coordinates that drawing calls use, in kit pixels of the surface.
    void setOffset(const CPoint& offset);
    CPoint getOffset() const { return offset; }
    // Clip rectangle in current (offset) coordinates.
    void setClipRect(const CRect& clip);
    CRect getClipRect() const;
    void resetClipRect();

    void drawLine(const CPoint& from, const CPoint& to);
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    void fillRect(const CRect& rect) { drawRect(rect, kDrawFilled); }
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    // One line of text, centred vertically in rect, placed horizontally by align;
    // clipped to rect.
    void drawString(const char* text, const CRect& rect, CHoriTxtAlign align = kCenterText);
    // Text with its top-left corner at point, unclipped.
    void drawStringAt(const char* text, const CPoint& topLeft);
    CCoord getStringWidth(const char* text);
    CPoint getStringExtent(const char* text);

    // Copies the part of source that starts at sourceOffset into rect, clipped;
    // where source has an alpha channel it is blended. For bitmaps and
    // off-screen contexts.
    void drawImage(NativeSurface* source, const CRect& rect, const CPoint& sourceOffset);

protected:
    void setSourceColor(const CColor& color);
    void applyClip();

    NativeSurface* surface;
    bool ownsSurface;
    NativeContext* cr;
    CColor frameColor = kBlackCColor;
    CColor fillColor = kWhiteCColor;
    CColor fontColor = kBlackCColor;
    CFontRef font = kNormalFont;
    CCoord lineWidth = 1;
    CPoint offset;
    CRect clipRect;  // kit pixels of the surface, without the offset
};
