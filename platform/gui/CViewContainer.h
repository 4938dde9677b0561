// A view holding other views, whose rectangles are relative to its own top-left
// corner. It owns its children: removing with forget, or destroying the
// container, deletes them. Children are drawn in the order they were added, so a
// later one lies above an earlier one, and mouse events go to the topmost child
// under the pointer.
#pragma once

#include <vector>

#include "CView.h"

class CViewContainer : public CView {
public:
    // frame is accepted for familiarity and not needed: a container finds its
    // frame through its parents once it is added.
    CViewContainer(const CRect& size, CFrame* frame = nullptr, CBitmap* background = nullptr);
    ~CViewContainer() override;

    void addView(CView* view);
    // Takes the view out; with forget it is deleted as well.
    bool removeView(CView* view, bool withForget = true);
    void removeAll(bool withForget = true);
    int32_t getNbViews() const { return static_cast<int32_t>(children.size()); }
    CView* getView(int32_t index) const;
    bool isChild(const CView* view) const;
    // True for the view itself and every view inside it, at any depth.
    bool contains(const CView* view) const;

    void setBackgroundColor(const CColor& color) { backgroundColor = color; }
    void setBackgroundOffset(const CPoint& offset) { backOffset = offset; }

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, float distance, const CButtonState& buttons) override;
    bool isContainer() const override { return true; }

    // Collects the frame rectangles of dirty visible views (clearing their flags).
    void collectDirtyRects(std::vector<CRect>& rects, const CPoint& origin);
    // The topmost visible, mouse-enabled child under a point of this container.
    CView* childAt(const CPoint& local) const;

protected:
    void drawBackgroundRect(CDrawContext* context, const CRect& localRect);

    std::vector<CView*> children;
    CColor backgroundColor = kTransparentCColor;
};
