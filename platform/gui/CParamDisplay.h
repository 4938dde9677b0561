// A control that shows its value as text (two decimals unless a converter is
// set) over a background picture or colour, with an optional frame.
#pragma once

#include <functional>
#include <string>

#include "CControl.h"
#include "CDrawContext.h"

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
    using StringConvert = std::function<void(float value, char* text)>;

    CParamDisplay(const CRect& size, CBitmap* background = nullptr, int32_t style = 0);

    void draw(CDrawContext* context) override;

    void setFont(CFontRef newFont) { font = newFont; setDirty(true); }
    CFontRef getFont() const { return font; }
    void setFontColor(const CColor& color) { fontColor = color; setDirty(true); }
    CColor getFontColor() const { return fontColor; }
    void setBackColor(const CColor& color) { backColor = color; setDirty(true); }
    CColor getBackColor() const { return backColor; }
    void setFrameColor(const CColor& color) { frameColor = color; setDirty(true); }
    CColor getFrameColor() const { return frameColor; }
    void setHoriAlign(CHoriTxtAlign align) { horiAlign = align; setDirty(true); }
    void setStyle(int32_t newStyle) { style = newStyle; setDirty(true); }
    int32_t getStyle() const { return style; }
    // Text for a value; receives a buffer of 256 characters.
    void setStringConvert(StringConvert convert) { stringConvert = std::move(convert); setDirty(true); }
    // The text drawn for the current value.
    virtual std::string getDisplayText() const;

protected:
    void drawFrameAndBack(CDrawContext* context);
    void drawText(CDrawContext* context, const char* text, CHoriTxtAlign align);

    CFontRef font = kNormalFont;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CColor shadowColor = kBlackCColor;
    CHoriTxtAlign horiAlign = kCenterText;
    int32_t style;
    StringConvert stringConvert;
};
