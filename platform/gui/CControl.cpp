/*
 * Holds a control's value atomically and maps it to and from the range vmin..vmax. It reports user
 * changes to the listener and brackets gestures with beginEdit/endEdit, which reach the editor
 * through the control's frame. wheelStep combines these steps for a wheel notch, and
 * drawBackground draws the background bitmap, with or without its transparent colour.
 */
#include "CControl.h"

#include <algorithm>

#include "AEffGUIEditor.h"
#include "CBitmap.h"
#include "CFrame.h"

CControl::CControl(const CRect& rect, CControlListener* owner, int32_t controlTag, CBitmap* bitmap)
    : CView(rect), listener(owner), tag(controlTag) {
    setBackground(bitmap);
}

void CControl::setValue(float newValue) {
    // exchange returns the old value, so only a real change marks the control dirty and repeated
    // equal sets cause no redraw.
    if (value.exchange(newValue, std::memory_order_relaxed) != newValue) setDirty(true);
}

float CControl::getValueNormalized() const {
    const float range = vmax - vmin;
    // A zero range answers 0 instead of dividing by zero. Values outside the range clamp, so 1.5
    // in 0..1 gives 1.
    return range == 0.f ? 0.f : std::clamp((getValue() - vmin) / range, 0.f, 1.f);
}

void CControl::setValueNormalized(float normalized) {
    // The fraction is clamped first, so 1.2 with range 0..1 stores 1.
    setValue(vmin + std::clamp(normalized, 0.f, 1.f) * (vmax - vmin));
}

void CControl::valueChanged() {
    if (listener) listener->valueChanged(this);
}

void CControl::beginEdit() {
    editing = true;
    // A control that is not yet in a frame, or whose frame has no editor, still records editing
    // but notifies nobody.
    if (CFrame* frame = getFrame())
        if (AEffGUIEditor* editor = frame->getEditor()) editor->beginEdit(tag);
}

void CControl::endEdit() {
    editing = false;
    if (CFrame* frame = getFrame())
        if (AEffGUIEditor* editor = frame->getEditor()) editor->endEdit(tag);
}

bool CControl::wheelStep(float distance, const CButtonState& buttons) {
    // With wheelInc 0.1, one notch moves a tenth of the range, and a hundredth with Shift.
    const float step = (buttons & kShift) ? wheelInc / 10.f : wheelInc;
    const float before = getValue();
    setValueNormalized(getValueNormalized() + distance * step);
    // When the value is already clamped at an end, nothing is reported. True is still returned, so
    // the wheel event counts as used.
    if (getValue() == before) return true;
    // Begin, change and end run in this order, so one notch forms a complete single-step gesture.
    beginEdit();
    valueChanged();
    endEdit();
    return true;
}

void CControl::drawBackground(CDrawContext* context, const CPoint& offset) {
    if (!background) return;
    if (transparent)
        background->drawTransparent(context, size, offset);
    else
        background->draw(context, size, offset);
}
