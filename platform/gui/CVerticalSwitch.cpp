/*
 * Turns a vertical pointer position into one of maxPositions evenly spaced values and draws the
 * matching image from a vertical strip of subPixmaps frames. pick() serves both press and drag, so
 * the value follows the pointer until release ends the edit.
 */
#include "CVerticalSwitch.h"

#include <algorithm>

#include "CBitmap.h"

CVerticalSwitch::CVerticalSwitch(const CRect& rect, CControlListener* owner, int32_t switchTag, CBitmap* bitmap,
                                 const CPoint& bitmapOffset)
    : CVerticalSwitch(rect, owner, switchTag,
                      bitmap && rect.height() > 0 ? std::max(1, bitmap->getHeight() / rect.height()) : 1, rect.height(),
                      bitmap && rect.height() > 0 ? std::max(1, bitmap->getHeight() / rect.height()) : 1, bitmap,
                      bitmapOffset) {}

CVerticalSwitch::CVerticalSwitch(const CRect& rect, CControlListener* owner, int32_t switchTag, int32_t pixmaps,
                                 CCoord imageHeight, int32_t positions, CBitmap* bitmap, const CPoint& bitmapOffset)
    : CControl(rect, owner, switchTag, bitmap),
      subPixmaps(std::max(1, pixmaps)),
      heightOfOneImage(imageHeight),
      maxPositions(std::max(1, positions)),
      offset(bitmapOffset) {}

void CVerticalSwitch::draw(CDrawContext* context) {
    // Rounds to the nearest image. Value 0.4 with 6 images gives 0.4 × 5 + 0.5 = 2.5, truncated to
    // image 2 and drawn from offset.v + 2 × heightOfOneImage.
    const auto image = static_cast<int32_t>(getValueNormalized() * static_cast<float>(subPixmaps - 1) + 0.5f);
    drawBackground(context, CPoint(offset.h, offset.v + image * heightOfOneImage));
}

void CVerticalSwitch::pick(const CPoint& where) {
    if (size.height() <= 0) return;
    // Splits the height into equal bands. Height 60 with 3 positions puts v = 25 in band 25 × 3 ÷
    // 60 = 1, value 0.5. A pointer dragged above or below clamps to the end bands.
    const int32_t position = std::clamp((where.v - size.top) * maxPositions / size.height(), 0, maxPositions - 1);
    const float normalized = maxPositions > 1 ? static_cast<float>(position) / static_cast<float>(maxPositions - 1) : 0.f;
    const float before = getValue();
    setValueNormalized(normalized);
    // Only a real change notifies the listener.
    if (getValue() != before) valueChanged();
}

CMouseEventResult CVerticalSwitch::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    beginEdit();
    pick(where);
    return kMouseEventHandled;
}

CMouseEventResult CVerticalSwitch::onMouseMoved(CPoint& where, const CButtonState&) {
    if (isEditing()) pick(where);
    return kMouseEventHandled;
}

CMouseEventResult CVerticalSwitch::onMouseUp(CPoint&, const CButtonState&) {
    if (isEditing()) endEdit();
    return kMouseEventHandled;
}
