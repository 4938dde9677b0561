// A slider: a body picture with a handle that travels between two positions.
// minPos and maxPos give the handle's top (or left) edge at the ends of its
// travel, in the parent's coordinates. With free click off, a press must land
// on the handle to move it; the handle then keeps its distance to the pointer.
// Shift drags ten times finer.
#pragma once

#include "CControl.h"

enum CSliderStyle : int32_t {
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kLeft = 1 << 2,
    kRight = 1 << 3,
    kTop = 1 << 4,
    kBottom = 1 << 5,
};

class CSlider : public CControl {
public:
    CSlider(const CRect& size, CControlListener* listener, int32_t tag, CCoord minPos, CCoord maxPos,
            CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(), int32_t style = kLeft | kHorizontal);
    ~CSlider() override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint&, float distance, const CButtonState& buttons) override {
        return wheelStep(distance, buttons);
    }

    void setOffsetHandle(const CPoint& offset) { offsetHandle = offset; }
    void setFreeClick(bool state) { freeClick = state; }
    void setDrawTransparentHandle(bool state) { drawTransparentHandle = state; }
    void setHandle(CBitmap* handle);
    int32_t getStyle() const { return style; }
    // Where the handle is drawn for the current value, in parent coordinates.
    CRect getHandleRect() const;

protected:
    bool isHorizontal() const { return (style & kHorizontal) != 0; }
    // Value 0 lies at the bottom (vertical) or right (horizontal) end.
    bool isInverse() const { return (style & (kBottom | kRight)) != 0; }
    float handlePosition() const;
    CCoord coordOf(const CPoint& where) const { return isHorizontal() ? where.h : where.v; }
    void moveHandleTo(float position);

    CBitmap* handle = nullptr;
    CPoint offset;
    CPoint offsetHandle;
    int32_t style;
    CCoord minPos;       // handle edge at one end, relative to the control
    CCoord rangeHandle;  // travel in pixels
    CCoord handleWidth = 0;
    CCoord handleHeight = 0;
    bool freeClick = true;
    bool drawTransparentHandle = true;
    float dragPosition = 0.f;  // handle edge while dragging, relative to the control
    CCoord lastCoord = 0;
};
