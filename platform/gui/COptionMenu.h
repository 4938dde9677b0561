// A pop-up menu: shows its current entry; a click opens the list of entries
// above everything else in the window, and a click on an entry selects it (the
// value becomes the entry's index and the listener hears of it). A click beside
// the list, or Escape, closes it unchanged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CParamDisplay.h"

class OptionMenuPopup;

class COptionMenu : public CParamDisplay {
public:
    COptionMenu(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background = nullptr,
                CBitmap* bgWhenClick = nullptr, int32_t style = 0);
    ~COptionMenu() override;

    // Adds an entry at the end (index −1) or before index. Answers false when
    // the text is missing.
    bool addEntry(const char* text, int32_t index = -1);
    // A line between groups of entries: it takes an index but cannot be chosen.
    void addSeparator() { addEntry(kSeparator); }
    bool isSeparator(int32_t index) const { return getEntry(index) == kSeparator; }
    int32_t getNbEntries() const { return static_cast<int32_t>(entries.size()); }
    // Copies entry index into text (empty when there is none); needs 256 bytes.
    bool getEntry(int32_t index, char* text) const;
    const std::string& getEntry(int32_t index) const;
    int32_t getCurrent() const;

    std::string getDisplayText() const override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    bool isPopupOpen() const;
    // Closes the list; with index ≥ 0 that entry becomes the current one.
    void closePopup(int32_t chosenIndex);
    // Opens the list as a click would (frame coordinates of the list: getPopupRect).
    void openPopup();
    CRect getPopupRect() const;
    // Where entry index lies in the open list, in frame coordinates.
    CRect getPopupEntryRect(int32_t index) const;

private:
    static constexpr const char* kSeparator = "-";

    std::vector<std::string> entries;
    std::unique_ptr<OptionMenuPopup> popup;
    CFrame* popupFrame = nullptr;
};
