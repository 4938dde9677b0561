// A knob drawn from a film strip: one picture per position, stacked vertically.
// Dragging follows the editor's knob mode: linear (up or right increases, 200
// pixels for the whole range, ten times finer with Shift), circular (the value
// follows the pointer's angle) or relative circular (the angle moves the value).
// Ctrl-click returns to the default value.
#pragma once

#include "CControl.h"

class CAnimKnob : public CControl {
public:
    // The strip holds bitmap height ÷ view height pictures of the view's height.
    CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
              const CPoint& offset = CPoint());
    CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint());

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint&, float distance, const CButtonState& buttons) override {
        return wheelStep(distance, buttons);
    }

    // The picture shown for the current value.
    int32_t getFrameIndex() const;

private:
    int32_t knobMode() const;
    float angleOf(const CPoint& where) const;
    void changeTo(float newValue);

    int32_t subPixmaps;
    CCoord heightOfOneImage;
    CPoint offset;
    CCoord knobRange = 200;
    CPoint dragStart;
    float dragStartValue = 0.f;
    float lastAngle = 0.f;
    bool fine = false;
};
