#include "synth_b/editor/Slider.h"

#include <algorithm>
#include <cmath>

#include "CBitmap.h"
#include "COffscreenContext.h"

namespace synth_b {

namespace {

constexpr CCoord kHandleHeight = 10;
constexpr CCoord kTravelTop = 2;                         // handle top at value 1
constexpr CCoord kTravel = Slider::kHeight - kHandleHeight - kTravelTop;  // 53 pixels

}  // namespace

Slider::Slider(const CRect& rect, CControlListener* owner, int32_t sliderTag, CBitmap* bodyBitmap,
               CBitmap* handleBitmap, CBitmap* windowBackground, const CPoint& windowOffset)
    : CSlider(rect, owner, sliderTag, rect.top + kTravelTop, rect.top + kHeight - kHandleHeight, handleBitmap,
              windowBackground, windowOffset, kBottom | kVertical),
      body(bodyBitmap) {
    if (body) {
        body->remember();
        body->setTransparentColor(kMagentaCColor);
    }
    setOffsetHandle(CPoint((kWidth - (handle ? handle->getWidth() : 22)) / 2, 0));
    setDrawTransparentHandle(false);
    // A click must hit the handle to start a drag.
    setFreeClick(false);
}

Slider::~Slider() {
    if (body) body->forget();
}

// The handle's top follows trunc(a x travel) from the slider's top, held
// inside the travel's ends (a = 1 - value for a slider with 0 at the bottom).
CRect Slider::drawnHandleRect() const {
    const float a = isInverse() ? 1.f - getValueNormalized() : getValueNormalized();
    const CCoord top = std::max(kTravelTop, offsetHandle.v + static_cast<CCoord>(std::trunc(a * kTravel)));
    const CCoord bottom = std::min(kHeight, top + kHandleHeight);
    const CCoord left = offsetHandle.h;
    return CRect(left, top, left + handleWidth, bottom);
}

void Slider::draw(CDrawContext* context) {
    COffscreenContext layers(size.width(), size.height(), kBlackCColor, context->getScale());
    if (background) layers.copyBitmapRegion(background, offset);
    if (body) body->drawTransparent(&layers, CRect(0, 0, size.width(), size.height()));
    if (handle) handle->draw(&layers, drawnHandleRect());
    layers.copyFrom(context, size);
    setDirty(false);
}

}  // namespace synth_b
