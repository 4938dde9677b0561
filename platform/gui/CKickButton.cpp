/*
 * Implements a momentary push button whose value follows the pointer while held. A left press
 * begins an edit and sets vmax, moves set vmax or vmin by whether the point is inside the button,
 * and the release sets vmin and ends the edit. changeTo tells the listener only when the value
 * really changes, so moves that stay inside report nothing.
 */
#include "CKickButton.h"

// Takes the button's full height as the height of one picture.
CKickButton::CKickButton(const CRect& rect, CControlListener* owner, int32_t buttonTag, CBitmap* bitmap,
                         const CPoint& bitmapOffset)
    : CKickButton(rect, owner, buttonTag, rect.height(), bitmap, bitmapOffset) {}

CKickButton::CKickButton(const CRect& rect, CControlListener* owner, int32_t buttonTag, CCoord imageHeight,
                         CBitmap* bitmap, const CPoint& bitmapOffset)
    : CControl(rect, owner, buttonTag, bitmap), heightOfOneImage(imageHeight), offset(bitmapOffset) {}

void CKickButton::draw(CDrawContext* context) {
    // Pressed means above the middle of the range: with 0..1, 0.6 draws the lower picture, shifted
    // down by heightOfOneImage.
    const bool pressed = getValue() > (vmin + vmax) / 2.f;
    drawBackground(context, CPoint(offset.h, offset.v + (pressed ? heightOfOneImage : 0)));
}

void CKickButton::changeTo(float newValue) {
    if (getValue() == newValue) return;
    setValue(newValue);
    valueChanged();
}

CMouseEventResult CKickButton::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    beginEdit();
    changeTo(vmax);
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState&) {
    // Only a press that began an edit (a left press) lets moves change the value.
    if (isEditing()) changeTo(size.pointInside(where) ? vmax : vmin);
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&) {
    if (!isEditing()) return kMouseEventHandled;
    changeTo(vmin);
    endEdit();
    return kMouseEventHandled;
}
