/*
 * Lays out and runs a popup list for a COptionMenu. The constructor sizes columns and rows to fit
 * the window bounds and places the popup beside the menu. entryRect maps an entry index to its
 * cell, and entryAt maps a point back to an index, treating separators as no entry. The hovered
 * entry follows the pointer, and releasing on an entry, pressing outside, or Escape closes the
 * popup through closePopup with the chosen index or -1.
 */
#include "OptionMenuPopup.h"

#include <algorithm>

#include "CDrawContext.h"
#include "COptionMenu.h"
#include "KeyCodes.h"

namespace {

constexpr CCoord kRowHeight = 15;
constexpr CCoord kPadding = 3;

}  // namespace

OptionMenuPopup::OptionMenuPopup(COptionMenu& owner, const CRect& bounds, const CRect& menuRect)
    : CView(CRect()), menu(owner) {
    // count is at least 1, so an empty menu still gets one row and the column arithmetic never
    // divides by zero.
    const int32_t count = std::max(1, menu.getNbEntries());
    CCoord widest = menuRect.width();
    for (int32_t i = 0; i < menu.getNbEntries(); ++i)
        widest = std::max(widest, measureText(*kNormalFont, menu.getEntry(i).c_str()).h + 4 * kPadding);
    columnWidth = widest;
    // For example, a window 306 high fits (306 - 6) / 15 = 20 rows, so 45 entries take 3 columns
    // of 15 rows each, keeping the columns balanced.
    const int32_t maxRows = std::max(1, (bounds.height() - 2 * kPadding) / kRowHeight);
    const int32_t columns = (count + maxRows - 1) / maxRows;
    rowsPerColumn = (count + columns - 1) / columns;
    const CCoord width = columns * columnWidth + 2;
    const CCoord height = rowsPerColumn * kRowHeight + 2;
    // Below the menu when it fits, else above it, else wherever it fits in the window.
    CCoord top = menuRect.bottom;
    // For example, menu bottom 200 and height 152 against bounds bottom 300 overflow, so the popup
    // moves to menu top minus 152; if that goes above bounds.top, it is pinned to fit as low as it
    // can.
    if (top + height > bounds.bottom) top = menuRect.top - height;
    if (top < bounds.top) top = std::max(bounds.top, bounds.bottom - height);
    // The popup shifts left to keep its right edge inside the window, but bounds.left wins when
    // the popup is wider than the window.
    CCoord left = std::min(menuRect.left, bounds.right - width);
    left = std::max(bounds.left, left);
    size = CRect(left, top, left + width, top + height);
    // Hovering starts on the current entry, so that entry is highlighted when the popup opens.
    hovered = menu.getCurrent();
}

CRect OptionMenuPopup::entryRect(int32_t index) const {
    if (index < 0 || index >= menu.getNbEntries()) return CRect();
    // Entries fill column by column: with 15 rows per column, index 17 lies in column 1, row 2.
    const CCoord left = size.left + 1 + (index / rowsPerColumn) * columnWidth;
    const CCoord top = size.top + 1 + (index % rowsPerColumn) * kRowHeight;
    return CRect(left, top, left + columnWidth, top + kRowHeight);
}

int32_t OptionMenuPopup::entryAt(const CPoint& where) const {
    for (int32_t i = 0; i < menu.getNbEntries(); ++i)
        if (entryRect(i).pointInside(where)) return menu.isSeparator(i) ? -1 : i;
    return -1;
}

void OptionMenuPopup::draw(CDrawContext* context) {
    context->setFillColor(MakeCColor(250, 250, 248));
    context->setFrameColor(MakeCColor(60, 60, 60));
    context->drawRect(size, kDrawFilledAndStroked);
    context->setFont(kNormalFont);
    const int32_t current = menu.getCurrent();
    for (int32_t i = 0; i < menu.getNbEntries(); ++i) {
        const CRect row = entryRect(i);
        if (menu.isSeparator(i)) {
            const CCoord middle = (row.top + row.bottom) / 2;
            context->setFrameColor(MakeCColor(160, 160, 160));
            context->drawLine(CPoint(row.left + kPadding, middle), CPoint(row.right - kPadding, middle));
            continue;
        }
        if (i == hovered) {
            context->setFillColor(MakeCColor(60, 110, 180));
            context->fillRect(row);
        }
        context->setFontColor(i == hovered ? kWhiteCColor : kBlackCColor);
        CRect textRect = row;
        textRect.left += 4 * kPadding;
        context->drawString(menu.getEntry(i).c_str(), textRect, kLeftText);
        // The current entry gets a small dot, drawn in the same color as its text.
        if (i == current) {
            const CRect mark(row.left + kPadding, row.top + 5, row.left + kPadding + 5, row.top + 10);
            context->setFillColor(i == hovered ? kWhiteCColor : kBlackCColor);
            context->drawEllipse(mark, kDrawFilled);
        }
    }
}

CMouseEventResult OptionMenuPopup::onMouseDown(CPoint& where, const CButtonState&) {
    // A press outside closes the popup with -1 and asks for no further events; a press inside
    // returns handled, so the moves and the release that picks the entry follow.
    if (!size.pointInside(where)) {
        menu.closePopup(-1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    return kMouseEventHandled;
}

CMouseEventResult OptionMenuPopup::onMouseMoved(CPoint& where, const CButtonState&) {
    const int32_t index = entryAt(where);
    if (index != hovered) {
        hovered = index;
        setDirty(true);
    }
    return kMouseEventHandled;
}

CMouseEventResult OptionMenuPopup::onMouseUp(CPoint& where, const CButtonState&) {
    const int32_t index = entryAt(where);
    // Releasing over a separator or outside any entry leaves the popup open.
    if (index >= 0) menu.closePopup(index);
    return kMouseEventHandled;
}

int32_t OptionMenuPopup::onKeyDown(vst2::VstKeyCode& key) {
    // Only Escape is consumed, returning 1; every other key returns -1 and is left to others.
    if (key.virt == VKEY_ESCAPE) {
        menu.closePopup(-1);
        return 1;
    }
    return -1;
}
