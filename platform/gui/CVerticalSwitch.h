// A switch with a few positions stacked top to bottom; pressing or dragging
// picks the position under the pointer. Position i of n has the value
// i ÷ (n − 1) of the range, so two positions give 0 and 1, three 0, 0.5 and 1.
#pragma once

#include "CControl.h"

class CVerticalSwitch : public CControl {
public:
    // One picture and one position per image of the view's height in the bitmap.
    CVerticalSwitch(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                    const CPoint& offset = CPoint());
    CVerticalSwitch(const CRect& size, CControlListener* listener, int32_t tag, int32_t subPixmaps,
                    CCoord heightOfOneImage, int32_t maxPositions, CBitmap* background, const CPoint& offset = CPoint());

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

private:
    void pick(const CPoint& where);

    int32_t subPixmaps;
    CCoord heightOfOneImage;
    int32_t maxPositions;
    CPoint offset;
};
