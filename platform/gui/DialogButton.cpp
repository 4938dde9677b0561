/*
 * Tracks a pressed flag through a left-button press, the moves and the release. The face is shaded
 * while the pointer is inside, and valueChanged fires only when the release also lands inside
 * while the flag is set. Each change marks the button dirty so it is redrawn.
 */
#include "DialogButton.h"

#include "CDrawContext.h"

DialogButton::DialogButton(const CRect& rect, CControlListener* owner, int32_t buttonTag, const char* text)
    : CControl(rect, owner, buttonTag), label(text ? text : "") {}

void DialogButton::draw(CDrawContext* context) {
    context->setFillColor(pressed ? MakeCColor(170, 185, 200) : MakeCColor(225, 228, 232));
    context->setFrameColor(MakeCColor(90, 100, 110));
    context->drawRect(size, kDrawFilledAndStroked);
    context->setFont(kNormalFont);
    context->setFontColor(kBlackCColor);
    context->drawString(label.c_str(), size, kCenterText);
}

CMouseEventResult DialogButton::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    // where is in the parent's coordinates, like size; even a press judged outside returns
    // handled, so the moves and the release still come here.
    pressed = size.pointInside(where);
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult DialogButton::onMouseMoved(CPoint& where, const CButtonState&) {
    const bool inside = size.pointInside(where);
    if (inside != pressed) {
        pressed = inside;
        setDirty(true);
    }
    return kMouseEventHandled;
}

CMouseEventResult DialogButton::onMouseUp(CPoint& where, const CButtonState&) {
    // Dragging out and releasing outside cancels the click, while dragging back in before the
    // release still clicks.
    const bool clicked = pressed && size.pointInside(where);
    pressed = false;
    setDirty(true);
    if (clicked) valueChanged();
    return kMouseEventHandled;
}
