/*
 * Keeps the entries as strings and uses the value as the current index. A click opens an
 * OptionMenuPopup as the frame's modal view, and closePopup takes it down and applies a chosen
 * entry as one edit. The popup object stays in the menu until the next opening, and popupFrame
 * remembers where it is shown so the destructor can withdraw it.
 */
#include "COptionMenu.h"

#include <cstring>

#include "CFrame.h"
#include "OptionMenuPopup.h"

namespace {

constexpr size_t kMaxEntryLength = 255;

}  // namespace

COptionMenu::COptionMenu(const CRect& rect, CControlListener* owner, int32_t menuTag, CBitmap* bitmap, CBitmap*,
                         int32_t menuStyle)
    : CParamDisplay(rect, bitmap, menuStyle) {
    setListener(owner);
    setTag(menuTag);
    // With no entries the range is 0..0; addEntry raises the maximum to the last index.
    setMax(0.f);
}

COptionMenu::~COptionMenu() {
    if (popupFrame && popup && popupFrame->getModalView() == popup.get()) popupFrame->setModalView(nullptr);
}

bool COptionMenu::addEntry(const char* text, int32_t index) {
    if (!text) return false;
    // Entries are cut to 255 characters, so with the terminator they fit the 256 bytes
    // getEntry(char*) needs.
    const std::string entry = std::string(text).substr(0, kMaxEntryLength);
    // An index of -1, or any past the end, appends.
    if (index < 0 || index >= getNbEntries())
        entries.push_back(entry);
    else
        entries.insert(entries.begin() + index, entry);
    setMax(static_cast<float>(entries.size() - 1));
    setDirty(true);
    return true;
}

bool COptionMenu::getEntry(int32_t index, char* text) const {
    if (!text) return false;
    const std::string& entry = getEntry(index);
    // Copies even for an index out of range (just the terminator), then answers false.
    std::memcpy(text, entry.c_str(), entry.size() + 1);
    return index >= 0 && index < getNbEntries();
}

const std::string& COptionMenu::getEntry(int32_t index) const {
    static const std::string none;
    return index >= 0 && index < getNbEntries() ? entries[static_cast<size_t>(index)] : none;
}

int32_t COptionMenu::getCurrent() const {
    const float v = getValue();
    // Rounds to the nearest index, e.g. 1.6 gives 2; negative values give 0.
    return v < 0.f ? 0 : static_cast<int32_t>(v + 0.5f);
}

std::string COptionMenu::getDisplayText() const { return getEntry(getCurrent()); }

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (!buttons.isLeftButton() || entries.empty()) return kMouseEventNotHandled;
    openPopup();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COptionMenu::openPopup() {
    CFrame* frame = getFrame();
    // Opens nothing while another modal view is up, such as a message box or another menu's list.
    if (!frame || entries.empty() || frame->getModalView()) return;
    popupFrame = frame;
    popup = std::make_unique<OptionMenuPopup>(*this, frame->getViewSize(), getFrameRect());
    frame->setModalView(popup.get());
}

bool COptionMenu::isPopupOpen() const { return popupFrame && popup && popupFrame->getModalView() == popup.get(); }

CRect COptionMenu::getPopupRect() const { return isPopupOpen() ? popup->getViewSize() : CRect(); }

CRect COptionMenu::getPopupEntryRect(int32_t index) const { return isPopupOpen() ? popup->entryRect(index) : CRect(); }

void COptionMenu::closePopup(int32_t chosenIndex) {
    // The popup object lives on until the next opening: this may run inside its own handler.
    if (isPopupOpen()) popupFrame->setModalView(nullptr);
    // An index out of range or on a separator only closes the list; -1 is how to close unchanged.
    if (chosenIndex < 0 || chosenIndex >= getNbEntries() || isSeparator(chosenIndex)) return;
    beginEdit();
    setValue(static_cast<float>(chosenIndex));
    setDirty(true);
    valueChanged();
    endEdit();
}
