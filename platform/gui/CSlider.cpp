/*
 * Maps a control value onto a handle position and back. The constructor turns the
 * parent-coordinate ends into minPos, relative to the control's leading edge, and rangeHandle.
 * handlePosition() and getHandleRect() go from value to pixels for drawing and hit tests, while
 * moveHandleTo() goes from pixels to value. A press begins an edit and records dragPosition and
 * lastCoord, each move shifts dragPosition by the pointer delta, and release ends the edit. A
 * Control-click resets to the default value instead.
 */
#include "CSlider.h"

#include <algorithm>
#include <cmath>

#include "CBitmap.h"
#include "CDrawContext.h"

CSlider::CSlider(const CRect& rect, CControlListener* owner, int32_t sliderTag, CCoord iMinPos, CCoord iMaxPos,
                 CBitmap* handleBitmap, CBitmap* bitmap, const CPoint& bitmapOffset, int32_t sliderStyle)
    : CControl(rect, owner, sliderTag, bitmap), offset(bitmapOffset), style(sliderStyle) {
    setHandle(handleBitmap);
    // Example: a horizontal control with left edge 100 and ends 110 and 190 gets minPos 10 and
    // rangeHandle 80. Ends given in reverse order give a range of 0.
    minPos = iMinPos - (isHorizontal() ? rect.left : rect.top);
    rangeHandle = std::max<CCoord>(0, iMaxPos - iMinPos);
}

CSlider::~CSlider() {
    if (handle) handle->forget();
}

void CSlider::setHandle(CBitmap* bitmap) {
    // The new bitmap is remembered before the old one is forgotten, so passing the current handle
    // again cannot delete it in between.
    if (bitmap) bitmap->remember();
    if (handle) handle->forget();
    handle = bitmap;
    // A null handle gives size 0, which makes the handle rectangle empty.
    handleWidth = handle ? handle->getWidth() : 0;
    handleHeight = handle ? handle->getHeight() : 0;
    setDirty(true);
}

float CSlider::handlePosition() const {
    const float normalized = getValueNormalized();
    const float along = isInverse() ? 1.f - normalized : normalized;
    // With the numbers above, normalized 0.25 gives 10 + 0.25 × 80 = 30. An inverse style gives 10
    // + 0.75 × 80 = 70.
    return static_cast<float>(minPos) + along * static_cast<float>(rangeHandle);
}

CRect CSlider::getHandleRect() const {
    // The rounded position is added to the control's edge plus offsetHandle, so 30 puts the
    // handle's left edge at 100 + offsetHandle.h + 30.
    const CCoord position = static_cast<CCoord>(std::lround(handlePosition()));
    CRect rect(size.left + offsetHandle.h, size.top + offsetHandle.v, 0, 0);
    if (isHorizontal())
        rect.left += position;
    else
        rect.top += position;
    return rect.setWidth(handleWidth).setHeight(handleHeight);
}

void CSlider::draw(CDrawContext* context) {
    drawBackground(context, offset);
    if (!handle) return;
    const CRect handleRect = getHandleRect();
    if (drawTransparentHandle)
        handle->drawTransparent(context, handleRect);
    else
        handle->draw(context, handleRect);
}

void CSlider::moveHandleTo(float position) {
    // This inverts handlePosition: position 50 gives (50 − 10) ÷ 80 = 0.5. A zero range always
    // maps to 0, and the clamp keeps positions past either end at 0 or 1.
    const float along = rangeHandle > 0 ? (position - static_cast<float>(minPos)) / static_cast<float>(rangeHandle) : 0.f;
    const float clamped = std::clamp(along, 0.f, 1.f);
    const float before = getValue();
    setValueNormalized(isInverse() ? 1.f - clamped : clamped);
    // Listeners hear only real changes, so pushing against an end sends nothing.
    if (getValue() != before) valueChanged();
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    // A Control-click resets to defaultValue as one complete edit and asks for no further mouse
    // events.
    if (buttons & kControl) {
        beginEdit();
        const float before = getValue();
        setValue(defaultValue);
        if (getValue() != before) valueChanged();
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const CRect handleRect = getHandleRect();
    const bool onHandle = handleRect.pointInside(where);
    // A click beside the handle is ignored unless free click is on.
    if (!onHandle && !freeClick) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    beginEdit();
    // dragPosition starts at the handle's current edge, so a press on the handle changes nothing
    // until the pointer moves.
    dragPosition = handlePosition();
    lastCoord = coordOf(where);
    if (!onHandle) {
        const CCoord length = isHorizontal() ? handleWidth : handleHeight;
        const CCoord origin = isHorizontal() ? size.left + offsetHandle.h : size.top + offsetHandle.v;
        // With free click, the handle's centre jumps under the pointer. Pointer 170, origin 100
        // and handle width 20 give 170 − 100 − 10 = 60, which is value 0.625.
        dragPosition = static_cast<float>(lastCoord - origin - length / 2);
        moveHandleTo(dragPosition);
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!isEditing()) return kMouseEventNotHandled;
    const CCoord coord = coordOf(where);
    float delta = static_cast<float>(coord - lastCoord);
    // Shift scales each pointer step by a tenth, so 10 pixels of movement shift the handle by 1.
    if (buttons & kShift) delta /= 10.f;
    lastCoord = coord;
    // Dragging past an end and back picks the handle up where the pointer returns.
    dragPosition = std::clamp(dragPosition + delta, static_cast<float>(minPos),
                              static_cast<float>(minPos + rangeHandle));
    moveHandleTo(dragPosition);
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&) {
    // Release ends the edit only if one is open. Control-clicks and ignored presses never leave an
    // edit open.
    if (isEditing()) endEdit();
    return kMouseEventHandled;
}
