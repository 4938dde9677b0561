// A slider that moves up and down; by default value 0 lies at the bottom.
#pragma once

#include "CSlider.h"

class CVerticalSlider : public CSlider {
public:
    CVerticalSlider(const CRect& size, CControlListener* listener, int32_t tag, CCoord minPos, CCoord maxPos,
                    CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(), int32_t style = kBottom)
        : CSlider(size, listener, tag, minPos, maxPos, handle, background, offset, style | kVertical) {}
};
