/*
 * Keeps one visible child at a time. addTab() appends a hidden page and its name, and selectTab()
 * shows the chosen child, hides the rest and repaints the tab view's whole area.
 */
#include "CTabView.h"

#include "CFrame.h"

CTabView::CTabView(const CRect& rect, CFrame* frame, CBitmap*, CBitmap* bitmap, int32_t, int32_t)
    : CViewContainer(rect, frame, bitmap) {}

bool CTabView::addTab(CView* view, const char* name, CBitmap*) {
    if (!view || isChild(view)) return false;
    addView(view);
    names.emplace_back(name ? name : "");
    view->setVisible(false);
    // The first page added becomes the selected one; later pages stay hidden until selected.
    if (current < 0) selectTab(0);
    return true;
}

bool CTabView::selectTab(int32_t index) {
    // An out-of-range index leaves the selection unchanged and returns false.
    if (index < 0 || index >= getNbViews()) return false;
    current = index;
    for (int32_t i = 0; i < getNbViews(); ++i) getView(i)->setVisible(i == index);
    CView* page = getView(index);
    page->setDirty(true);
    if (CFrame* frame = getFrame()) frame->invalidate(getFrameRect());
    setDirty(true);
    return true;
}
