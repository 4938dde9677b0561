// A control that shows its value as text (two decimals) over a background
// picture or colour, with an optional frame.
#pragma once

#include <string>

#include "CControl.h"
#include "CDrawContext.h"

// These are bit flags, combined with | into one style value. The flags from bit 9 up turn parts of
// the drawing off.
enum CParamDisplayStyle : int32_t {
    kShadowText = 1 << 2,
    k3DIn = 1 << 3,
    k3DOut = 1 << 4,
    kNoFrame = 1 << 9,
    kNoTextStyle = 1 << 11,
    kNoDrawStyle = 1 << 12,
};

class CParamDisplay : public CControl {
public:
    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);

    void draw(CDrawContext* context) override;

    // Each setter marks the view dirty so the change appears at the next redraw.
    void setFont(CFontRef newFont) { font = newFont; setDirty(true); }
    void setFontColor(const CColor& color) { fontColor = color; setDirty(true); }
    void setBackColor(const CColor& color) { backColor = color; setDirty(true); }
    void setFrameColor(const CColor& color) { frameColor = color; setDirty(true); }
    void setHoriAlign(CHoriTxtAlign align) { horiAlign = align; setDirty(true); }
    void setStyle(int32_t newStyle) { style = newStyle; setDirty(true); }
    int32_t getStyle() const { return style; }
    // The text drawn for the current value.
    virtual std::string getDisplayText() const;

protected:
    void drawFrameAndBack(CDrawContext* context);
    // Draws the given text inset two pixels inside size. Subclasses call it with their own text
    // and alignment, as the text editor does while editing.
    void drawText(CDrawContext* context, const char* text, CHoriTxtAlign align);

    CFontRef font = kNormalFont;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CColor shadowColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    // This is set only by the constructor or by setStyle.
    int32_t style;
};
