/*
 * A black key whose value is 1 while pressed and 0 when released. setValue also passes those two
 * values to the linked white key as "black key at the left down / up", so that key redraws. A
 * plain click runs beginEdit, follows the pointer until mouse up, and ends with endEdit and a
 * release to 0.
 */
#include "synth_b/editor/CSemitone.h"

#include "synth_b/editor/CFulltone.h"

namespace synth_b {

CSemitone::CSemitone(const CRect& rect, CControlListener* owner, int32_t keyTag)
    : CControl(rect, owner, keyTag, nullptr) {}

void CSemitone::setValue(float newValue) {
    CControl::setValue(newValue);
    if (linked) {
        // Only exactly 1 or 0 reach the linked key; other values are stored but not passed on.
        if (newValue == 1.f)
            linked->setValue(static_cast<float>(CFulltone::kBlackLeftDown));
        else if (newValue == 0.f)
            linked->setValue(static_cast<float>(CFulltone::kBlackLeftUp));
    }
    setDirty(true);
}

void CSemitone::draw(CDrawContext*) { setDirty(false); }

// A plain click sounds while the pointer stays on the key; a click with a
// modifier plays a short note (on, then off at once).
CMouseEventResult CSemitone::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!getMouseEnabled() || !buttons.isLeftButton()) return kMouseEventNotHandled;
    valueBeforePress = getValue();
    if (buttons.getButtonState() == kLButton && buttons.getModifierState() == 0) {
        beginEdit();
        tracking = true;
        reportedValue = valueBeforePress;
        followPointer(where);
        return kMouseEventHandled;
    }
    // The value is flipped and reported, then finishPlaying reports 0, so from 0 the listener
    // hears 1 then 0.
    setValue(getValue() == 0.f ? 1.f : 0.f);
    valueChanged();
    finishPlaying();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CSemitone::onMouseMoved(CPoint& where, const CButtonState&) {
    if (tracking) followPointer(where);
    return kMouseEventHandled;
}

CMouseEventResult CSemitone::onMouseUp(CPoint&, const CButtonState&) {
    if (!tracking) return kMouseEventHandled;
    tracking = false;
    endEdit();
    finishPlaying();
    return kMouseEventHandled;
}

void CSemitone::followPointer(const CPoint& where) {
    // The opposite of the value at press: pressed at 0, the key reads 1 inside and 0 once the
    // pointer leaves.
    const float held = valueBeforePress == 0.f ? 1.f : 0.f;
    setValue(size.pointInside(where) ? held : valueBeforePress);
    // Moving within the key keeps the value, so the listener is told only when it changes.
    if (getValue() == reportedValue) return;
    reportedValue = getValue();
    valueChanged();
}

void CSemitone::finishPlaying() {
    // The key always ends at 0, whatever its value at press.
    setValue(0.f);
    reportedValue = 0.f;
    valueChanged();
}

}  // namespace synth_b
