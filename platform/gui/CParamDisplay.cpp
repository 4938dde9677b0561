/*
 * Draws a value display in three layers: a background bitmap or colour fill, an optional flat or
 * 3D frame, and the value's text. draw() runs drawFrameAndBack() and then drawText() with
 * getDisplayText(), so a subclass that overrides getDisplayText() changes the text without
 * touching the drawing. Style bits can suppress the frame, the text or all drawing.
 */
#include "CParamDisplay.h"

#include <cstdio>

#include "CBitmap.h"

// The display takes no listener and tag -1, because it only shows a value.
CParamDisplay::CParamDisplay(const CRect& rect, CBitmap* bitmap, int32_t displayStyle)
    : CControl(rect, nullptr, -1, bitmap), style(displayStyle) {}

std::string CParamDisplay::getDisplayText() const {
    char text[256] = {};
    // Two decimals, so a value of 0.5 reads "0.50". The buffer is zero-filled and snprintf
    // truncates anything longer than 255 characters.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(getValue()));
    return text;
}

void CParamDisplay::drawFrameAndBack(CDrawContext* context) {
    // A background bitmap takes priority over the colour fill. The fill is skipped when the view
    // is transparent or the colour has zero alpha.
    if (background) {
        drawBackground(context, CPoint());
    } else if (!transparent && backColor.alpha > 0) {
        context->setFillColor(backColor);
        context->fillRect(size);
    }
    if (style & kNoFrame) return;
    if (style & (k3DIn | k3DOut)) {
        // Sunken: dark upper and left edges, light lower and right ones; raised the other way.
        const bool sunken = (style & k3DIn) != 0;
        // The shading colour is black at alpha 160, or fully transparent when the frame colour
        // itself is invisible.
        const CColor dark = MakeCColor(0, 0, 0, frameColor.alpha ? 160 : 0);
        context->setFrameColor(sunken ? dark : frameColor);
        // Edges use right − 1 and bottom − 1 because right and bottom lie just outside the
        // rectangle.
        context->drawLine(CPoint(size.left, size.bottom - 1), CPoint(size.left, size.top));
        context->drawLine(CPoint(size.left, size.top), CPoint(size.right - 1, size.top));
        context->setFrameColor(sunken ? frameColor : dark);
        context->drawLine(CPoint(size.right - 1, size.top + 1), CPoint(size.right - 1, size.bottom - 1));
        context->drawLine(CPoint(size.right - 1, size.bottom - 1), CPoint(size.left + 1, size.bottom - 1));
    } else if (frameColor.alpha > 0) {
        context->setFrameColor(frameColor);
        context->drawRect(size);
    }
}

void CParamDisplay::drawText(CDrawContext* context, const char* text, CHoriTxtAlign align) {
    if (style & kNoTextStyle) return;
    CRect textRect = size;
    // The two-pixel inset on each side keeps the text off the frame.
    textRect.left += 2;
    textRect.right -= 2;
    context->setFont(font);
    // The shadow is drawn first, one pixel right and down, so the main text lands on top of it.
    if (style & kShadowText) {
        CRect shadow = textRect;
        context->setFontColor(shadowColor);
        context->drawString(text, shadow.offset(1, 1), align);
    }
    context->setFontColor(fontColor);
    context->drawString(text, textRect, align);
}

void CParamDisplay::draw(CDrawContext* context) {
    if (style & kNoDrawStyle) return;
    drawFrameAndBack(context);
    drawText(context, getDisplayText().c_str(), horiAlign);
}
