// The folder listing of the kit's file dialog: one row per entry, scrolled by
// the wheel or by the dialog's buttons. A click reports the row's entry index as
// the control's value to the listener (the dialog).
#pragma once

#include <string>
#include <vector>

#include "CControl.h"

struct FileListEntry {
    std::string name;
    bool isFolder = false;
};

class FileListView : public CControl {
public:
    FileListView(const CRect& size, CControlListener* listener);

    void setEntries(std::vector<FileListEntry> newEntries);
    const std::vector<FileListEntry>& getEntries() const { return entries; }
    void setSelected(int32_t index);
    int32_t getSelected() const { return selected; }
    bool lastClickWasDouble() const { return doubleClick; }
    void scrollBy(int32_t rows);
    int32_t visibleRows() const;
    // Frame rectangle of the row that shows entry index (empty when scrolled away).
    CRect getEntryFrameRect(int32_t index) const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, float distance, const CButtonState& buttons) override;

private:
    std::vector<FileListEntry> entries;
    int32_t firstRow = 0;
    int32_t selected = -1;
    bool doubleClick = false;
};
