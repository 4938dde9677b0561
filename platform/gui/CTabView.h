// Pages in one place, one shown at a time. Each page is a view (usually a
// container) whose rectangle is relative to the tab view. Tab buttons are not
// drawn: the editors switch pages with their own buttons.
#pragma once

#include <string>
#include <vector>

#include "CViewContainer.h"

enum CTabPosition : int32_t { kPositionLeft = 0, kPositionRight, kPositionTop, kPositionBottom };

class CTabView : public CViewContainer {
public:
    CTabView(const CRect& size, CFrame* frame = nullptr, CBitmap* tabBitmap = nullptr, CBitmap* background = nullptr,
             int32_t tabPosition = kPositionTop, int32_t style = 0);

    bool addTab(CView* view, const char* name = nullptr, CBitmap* tabBitmap = nullptr);
    bool selectTab(int32_t index);
    int32_t getCurrentSelectedTab() const { return current; }
    int32_t getNbTabs() const { return getNbViews(); }

private:
    std::vector<std::string> names;
    int32_t current = -1;
};
