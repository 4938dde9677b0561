// The open list of a COptionMenu, shown as the frame's modal view. Entries run
// in columns when the window is too short for one. It takes every click: one on
// an entry picks it, one elsewhere closes the list.
#pragma once

#include <string>
#include <vector>

#include "CView.h"

class COptionMenu;

class OptionMenuPopup : public CView {
public:
    OptionMenuPopup(COptionMenu& menu, const CRect& frameBounds, const CRect& menuRect);

    void draw(CDrawContext* context) override;
    bool hitTest(const CPoint&) const override { return true; }
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(vst2::VstKeyCode& key) override;

    // Entry index under a frame point, −1 for none.
    int32_t entryAt(const CPoint& where) const;
    CRect entryRect(int32_t index) const;

private:
    COptionMenu& menu;
    int32_t rowsPerColumn = 1;
    CCoord columnWidth = 0;
    int32_t hovered = -1;
};
