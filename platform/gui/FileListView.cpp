/*
 * Shows entries as fixed-height rows starting at firstRow, with the selected row highlighted and
 * folders marked. A left click turns the pointer's row into an entry index, selects it, records
 * whether it was a double click and reports the index through valueChanged. The wheel and scrollBy
 * keep firstRow within the range that leaves the last page full, and setEntries resets both
 * scrolling and selection.
 */
#include "FileListView.h"

#include <algorithm>

#include "CDrawContext.h"

namespace {

constexpr CCoord kRowHeight = 16;

}  // namespace

FileListView::FileListView(const CRect& rect, CControlListener* owner) : CControl(rect, owner, 0) {}

void FileListView::setEntries(std::vector<FileListEntry> newEntries) {
    entries = std::move(newEntries);
    firstRow = 0;
    selected = -1;
    setDirty(true);
}

void FileListView::setSelected(int32_t index) {
    selected = index;
    setDirty(true);
}

// Rows fit between the one-pixel border lines: a height of 162 gives 160 / 16 = 10 rows, and there
// is at least one row even when the list is too short.
int32_t FileListView::visibleRows() const { return std::max(1, (size.height() - 2) / kRowHeight); }

void FileListView::scrollBy(int32_t rows) {
    // last is the highest first row that leaves no empty rows at the end: 25 entries with 10
    // visible rows give 15, and fewer entries than rows give 0.
    const int32_t last = std::max(0, static_cast<int32_t>(entries.size()) - visibleRows());
    firstRow = std::clamp(firstRow + rows, 0, last);
    setDirty(true);
}

CRect FileListView::getEntryFrameRect(int32_t index) const {
    const int32_t row = index - firstRow;
    // An index outside the entries, or a row scrolled out of the visible window, gives an empty
    // rectangle.
    if (index < 0 || index >= static_cast<int32_t>(entries.size()) || row < 0 || row >= visibleRows()) return CRect();
    // The frame rectangle, not size, is used so that the result is in the frame's coordinates.
    const CRect frameRect = getFrameRect();
    const CCoord top = frameRect.top + 1 + row * kRowHeight;
    return CRect(frameRect.left + 1, top, frameRect.right - 1, top + kRowHeight);
}

void FileListView::draw(CDrawContext* context) {
    context->setFillColor(kWhiteCColor);
    context->setFrameColor(MakeCColor(120, 120, 120));
    context->drawRect(size, kDrawFilledAndStroked);
    context->setFont(kNormalFont);
    const int32_t rows = visibleRows();
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t index = firstRow + row;
        // Rows below the last entry are left blank.
        if (index >= static_cast<int32_t>(entries.size())) break;
        const CRect rowRect(size.left + 1, size.top + 1 + row * kRowHeight, size.right - 1,
                            size.top + 1 + (row + 1) * kRowHeight);
        if (index == selected) {
            context->setFillColor(MakeCColor(60, 110, 180));
            context->fillRect(rowRect);
        }
        const FileListEntry& entry = entries[static_cast<size_t>(index)];
        // Folders are marked with a small tab-shaped icon.
        if (entry.isFolder) {
            context->setFillColor(MakeCColor(220, 180, 80));
            context->fillRect(CRect(rowRect.left + 4, rowRect.top + 4, rowRect.left + 16, rowRect.top + 13));
        }
        context->setFontColor(index == selected ? kWhiteCColor : kBlackCColor);
        CRect textRect = rowRect;
        textRect.left += 22;
        context->drawString(entry.name.c_str(), textRect, kLeftText);
    }
}

CMouseEventResult FileListView::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    // where is in the parent's coordinates, like size. For example, top 0, firstRow 5 and y 40
    // give 5 + 39 / 16 = 7.
    const int32_t index = firstRow + (where.v - size.top - 1) / kRowHeight;
    // A click below the last entry is handled but changes nothing.
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    doubleClick = buttons.isDoubleClick();
    setSelected(index);
    // The value is the entry index, so the listener reads the clicked entry in valueChanged.
    setValue(static_cast<float>(index));
    valueChanged();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool FileListView::onWheel(const CPoint&, float distance, const CButtonState&) {
    // A positive distance scrolls three rows toward the start, and any other distance, zero
    // included, scrolls three rows toward the end.
    scrollBy(distance > 0 ? -3 : 3);
    return true;
}
