#pragma once

#include "CSlider.h"

namespace synth_b {

// The editor's fader: a kit slider that draws itself in three layers (the
// piece of the window background it covers, its body, its handle), so that it
// sits on the shared window background. Value 0 at the bottom.
class Slider : public CSlider {
public:
    static constexpr CCoord kWidth = 26;
    static constexpr CCoord kHeight = 65;

    // rect: 26 x 65 in the panel; windowOffset: the slider's top-left corner
    // in the window, where its piece of the background lies.
    Slider(const CRect& rect, CControlListener* listener, int32_t tag, CBitmap* body, CBitmap* handle,
           CBitmap* windowBackground, const CPoint& windowOffset);
    ~Slider() override;

    void draw(CDrawContext* context) override;
    // Where draw puts the handle for the current value, relative to the slider.
    CRect drawnHandleRect() const;

private:
    CBitmap* body;
};

}  // namespace synth_b
