/*
 * Implements a knob that shows one picture of a vertical film strip, chosen from its value, and
 * turns mouse drags into value changes according to the editor's knob mode. onMouseDown begins the
 * host edit and records the drag start, onMouseMoved computes the new value for the current mode,
 * and onMouseUp ends the edit. Each value change goes through changeTo, which clamps it and
 * notifies only on a real change. The mode is read from the editor reached through the frame, and
 * is linear when there is none.
 */
#include "CAnimKnob.h"

#include <algorithm>
#include <cmath>

#include "AEffGUIEditor.h"
#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

namespace {

// Angles use the math convention, counterclockwise from the positive x axis: 1.25π is 225° (lower
// left), and a 1.5π sweep clockwise ends at -45° (lower right).
constexpr float kPi = 3.14159265f;
// The scale runs clockwise over 270 degrees, from lower left to lower right.
constexpr float kStartAngle = 1.25f * kPi;
constexpr float kSweep = 1.5f * kPi;

}  // namespace

// For example, a 3200-pixel bitmap in a 64-pixel-high view gives 50 pictures; with no bitmap or a
// zero height, the knob has one.
CAnimKnob::CAnimKnob(const CRect& rect, CControlListener* owner, int32_t knobTag, CBitmap* bitmap,
                     const CPoint& bitmapOffset)
    : CAnimKnob(rect, owner, knobTag,
                bitmap && rect.height() > 0 ? std::max(1, bitmap->getHeight() / rect.height()) : 1, rect.height(),
                bitmap, bitmapOffset) {}

CAnimKnob::CAnimKnob(const CRect& rect, CControlListener* owner, int32_t knobTag, int32_t pixmaps, CCoord imageHeight,
                     CBitmap* bitmap, const CPoint& bitmapOffset)
    : CControl(rect, owner, knobTag, bitmap),
      subPixmaps(std::max(1, pixmaps)),
      heightOfOneImage(imageHeight),
      offset(bitmapOffset) {}

int32_t CAnimKnob::getFrameIndex() const {
    // The index is rounded to the nearest picture: with 50 pictures, a normalized value of 0.5
    // gives 0.5 * 49 + 0.5 = 25.
    return static_cast<int32_t>(getValueNormalized() * static_cast<float>(subPixmaps - 1) + 0.5f);
}

void CAnimKnob::draw(CDrawContext* context) {
    drawBackground(context, CPoint(offset.h, offset.v + getFrameIndex() * heightOfOneImage));
}

int32_t CAnimKnob::knobMode() const {
    CFrame* frame = getFrame();
    AEffGUIEditor* editor = frame ? frame->getEditor() : nullptr;
    return editor ? editor->getKnobMode() : kLinearMode;
}

float CAnimKnob::angleOf(const CPoint& where) const {
    const float dx = static_cast<float>(where.h) - (size.left + size.width() / 2.f);
    // The vertical difference is flipped because screen v grows downward, so the angle grows
    // counterclockwise as atan2 expects.
    const float dy = (size.top + size.height() / 2.f) - static_cast<float>(where.v);
    return std::atan2(dy, dx);
}

void CAnimKnob::changeTo(float newValue) {
    // Using min and max keeps the clamp valid when vmin is greater than vmax.
    newValue = std::clamp(newValue, std::min(vmin, vmax), std::max(vmin, vmax));
    if (newValue == getValue()) return;
    setValue(newValue);
    valueChanged();
}

CMouseEventResult CAnimKnob::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    beginEdit();
    // A Ctrl-click resets the value and ends the edit at once, so no move or up events follow.
    if (buttons & kControl) {
        changeTo(defaultValue);
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    dragStart = where;
    dragStartValue = getValue();
    fine = (buttons & kShift) != 0;
    lastAngle = angleOf(where);
    // In circular mode the value jumps to the clicked angle without waiting for a move.
    if (knobMode() == kCircularMode) onMouseMoved(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnob::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!isEditing()) return kMouseEventNotHandled;
    const float range = vmax - vmin;
    switch (knobMode()) {
        case kCircularMode: {
            // Angle measured clockwise from the start of the scale.
            float turned = kStartAngle - angleOf(where);
            if (turned < 0.f) turned += 2.f * kPi;
            // In the 90° gap at the bottom, angles past the gap's middle (1.75π) snap to the start
            // of the scale and the rest to its end.
            if (turned > kSweep) turned = turned > kSweep + (2.f * kPi - kSweep) / 2.f ? 0.f : kSweep;
            changeTo(vmin + turned / kSweep * range);
            break;
        }
        case kRelativCircularMode: {
            const float angle = angleOf(where);
            float delta = lastAngle - angle;
            // Wrapping the delta into -π..π keeps a crossing of atan2's ±π seam from reading as a
            // full turn; a positive delta means a clockwise turn, which raises the value.
            if (delta > kPi) delta -= 2.f * kPi;
            if (delta < -kPi) delta += 2.f * kPi;
            lastAngle = angle;
            changeTo(getValue() + delta / kSweep * range);
            break;
        }
        default: {
            const bool nowFine = (buttons & kShift) != 0;
            if (nowFine != fine) {
                // Changing precision mid-drag starts from where the knob is now.
                fine = nowFine;
                dragStart = where;
                dragStartValue = getValue();
            }
            // Moving right or up increases the value: with knobRange 200, 100 pixels up moves half
            // the range, and with Shift it takes 2000 pixels to cover the whole range.
            const float pixels = static_cast<float>((where.h - dragStart.h) - (where.v - dragStart.v));
            const float scale = fine ? knobRange * 10.f : static_cast<float>(knobRange);
            changeTo(dragStartValue + pixels / scale * range);
            break;
        }
    }
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnob::onMouseUp(CPoint&, const CButtonState&) {
    if (isEditing()) endEdit();
    return kMouseEventHandled;
}
