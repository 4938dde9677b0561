/*
 * A toggle button: each left press flips the value between vmin and vmax as one complete edit, and
 * draw picks the upper or lower half of the bitmap by the value.
 */
#include "COnOffButton.h"

COnOffButton::COnOffButton(const CRect& rect, CControlListener* owner, int32_t buttonTag, CBitmap* bitmap)
    : CControl(rect, owner, buttonTag, bitmap) {}

void COnOffButton::draw(CDrawContext* context) {
    drawBackground(context, CPoint(0, getValue() > (vmin + vmax) / 2.f ? size.height() : 0));
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    beginEdit();
    setValue(getValue() > (vmin + vmax) / 2.f ? vmin : vmax);
    valueChanged();
    endEdit();
    // The whole change happens on the press, so no move or release events are needed.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}
