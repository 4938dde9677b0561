// A slider that moves left and right; by default value 0 lies at the left.
#pragma once

#include "CSlider.h"

class CHorizontalSlider : public CSlider {
public:
    CHorizontalSlider(const CRect& size, CControlListener* listener, int32_t tag, CCoord minPos, CCoord maxPos,
                      CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(), int32_t style = kLeft)
        : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, style | kHorizontal) {}
};
