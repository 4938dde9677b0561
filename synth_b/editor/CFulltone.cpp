#include "synth_b/editor/CFulltone.h"

#include <cmath>

#include "CBitmap.h"
#include "CDrawContext.h"

namespace synth_b {

namespace {

bool isEvenState(int32_t s) { return s == 0 || s == 2 || s == 4 || s == 6; }

}  // namespace

CFulltone::CFulltone(const CRect& rect, CControlListener* owner, int32_t keyTag, CBitmap* bitmap)
    : CControl(rect, owner, keyTag, bitmap),
      heightOfOneImage(bitmap ? bitmap->getHeight() / kStates : rect.height()) {
    setMax(static_cast<float>(kStates - 1));
}

void CFulltone::tellRight(int32_t command) {
    if (right) right->setValue(static_cast<float>(command));
}

// Command 0 means "a key went up". In states 5 and 7 it is ambiguous whether
// this key or its left neighbour was released; the neighbour's own state
// decides, and the right neighbour hears again whether this key is still down.
void CFulltone::release(int32_t s) {
    const int32_t leftState = left ? left->state() : -1;
    switch (s) {
        case 1: storeState(0); tellRight(kRelease); break;
        case 3: storeState(2); tellRight(kRelease); break;
        case 4: storeState(0); break;
        case 6: storeState(2); break;
        case 5:
            if (isEvenState(leftState)) {
                storeState(1);
                tellRight(kWhiteLeftDown);
            } else {
                storeState(4);
                tellRight(kRelease);
            }
            break;
        case 7:
            if (leftState < 0 || leftState > 7) {
                storeState(3);
                tellRight(kRelease);
            } else if (isEvenState(leftState)) {
                storeState(3);
                tellRight(kWhiteLeftDown);
            } else {
                storeState(6);
                tellRight(kRelease);
            }
            break;
        default: break;  // 0, 2: nothing is down that could go up
    }
}

// The top key has no right neighbour: it follows the commands all the same
// and only leaves out the neighbour's notification, so it lights for notes.
void CFulltone::setValue(float commandValue) {
    if (!std::isfinite(commandValue)) return;
    const auto command = static_cast<int32_t>(std::trunc(commandValue));
    const int32_t s = state();
    switch (command) {
        case kRelease: release(s); break;
        case kPress:
            if (isEvenState(s)) {
                storeState(s + 1);
                tellRight(kWhiteLeftDown);
            }
            break;
        case kBlackLeftDown:
            if (s == 0 || s == 1 || s == 4 || s == 5) storeState(s + 2);
            break;
        case kWhiteLeftDown:
            if (s >= 1 && s <= 3) storeState(s + 4);
            else if (s == 0 || s > 7) storeState(4);
            break;
        case kBlackLeftUp:
            if (s == 2 || s == 3 || s == 6 || s == 7) storeState(s - 2);
            break;
        case 3: case 5: case 6: case 7: storeState(command); break;
        default: break;
    }
    setDirty(true);
}

void CFulltone::draw(CDrawContext* context) {
    const CPoint source(0, state() * heightOfOneImage);
    if (background) {
        if (getTransparency())
            background->drawTransparent(context, size, source);
        else
            background->draw(context, size, source);
    }
    setDirty(false);
}

// While the left button is held the key sounds as long as the pointer stays
// on it; the state is written directly, so the listener sees the odd state
// while the key is held and the earlier state again after the release.
CMouseEventResult CFulltone::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!getMouseEnabled() || !buttons.isLeftButton()) return kMouseEventNotHandled;
    stateBeforePress = state();
    // Already held (by an incoming note, for instance): a click changes nothing.
    if (stateBeforePress % 2 == 1) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (buttons.getButtonState() == kLButton && buttons.getModifierState() == 0) {
        beginEdit();
        tracking = true;
        reportedState = stateBeforePress;
        followPointer(where);
        return kMouseEventHandled;
    }
    // With a modifier the click only releases.
    storeState(stateBeforePress);
    tellRight(kRelease);
    valueChanged();
    finishPlaying();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult CFulltone::onMouseMoved(CPoint& where, const CButtonState&) {
    if (tracking) followPointer(where);
    return kMouseEventHandled;
}

CMouseEventResult CFulltone::onMouseUp(CPoint&, const CButtonState&) {
    if (!tracking) return kMouseEventHandled;
    tracking = false;
    endEdit();
    finishPlaying();
    return kMouseEventHandled;
}

void CFulltone::followPointer(const CPoint& where) {
    const bool inside = size.pointInside(where);
    storeState(inside ? stateBeforePress + 1 : stateBeforePress);
    tellRight(inside ? kWhiteLeftDown : kRelease);
    reportIfChanged();
}

void CFulltone::reportIfChanged() {
    if (state() == reportedState) return;
    reportedState = state();
    valueChanged();
}

void CFulltone::finishPlaying() {
    storeState(stateBeforePress);
    tellRight(kRelease);
    reportedState = stateBeforePress;
    valueChanged();
}

}  // namespace synth_b
