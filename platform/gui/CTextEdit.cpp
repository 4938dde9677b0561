/*
 * Shows the text like a value display when idle and runs an in-place editor while the field has
 * the keyboard focus. takeFocus() copies text into editBuffer with the caret at the end, and
 * onKeyDown() edits editBuffer. looseFocus() copies the buffer back and notifies the listener
 * through commit(), unless Escape set cancelled. Enter and Escape end editing by clearing the
 * frame's focus view, or by calling looseFocus() directly when there is no frame. Both text and
 * buffer are capped at 255 characters.
 */
#include "CTextEdit.h"

#include <cstring>

#include "CFrame.h"
#include "KeyCodes.h"

namespace {

constexpr size_t kMaxTextLength = 255;

}  // namespace

CTextEdit::CTextEdit(const CRect& rect, CControlListener* owner, int32_t editTag, const char* initial, CBitmap* bitmap,
                     int32_t editStyle)
    : CParamDisplay(rect, bitmap, editStyle) {
    setListener(owner);
    setTag(editTag);
    setText(initial);
}

void CTextEdit::setText(const char* newText) {
    text = newText ? std::string(newText).substr(0, kMaxTextLength) : std::string();
    setDirty(true);
}

void CTextEdit::getText(char* buffer, size_t bufferSize) const {
    if (!buffer || bufferSize == 0) return;
    // Copies at most bufferSize − 1 characters and always terminates, so "hello" into a 4-byte
    // buffer gives "hel".
    const size_t length = std::min(text.size(), bufferSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
}

void CTextEdit::draw(CDrawContext* context) {
    if (!editingText) {
        CParamDisplay::draw(context);
        return;
    }
    context->setFillColor(kWhiteCColor);
    context->setFrameColor(MakeCColor(40, 90, 160));
    context->drawRect(size, kDrawFilledAndStroked);
    drawText(context, editBuffer.c_str(), kLeftText);
    context->setFont(font);
    // The caret sits after the 2-pixel text inset plus the width of the characters before it,
    // measured with the field's font set just above.
    const CCoord caretX = size.left + 2 + context->getStringWidth(editBuffer.substr(0, caret).c_str());
    context->setFrameColor(kBlackCColor);
    context->drawLine(CPoint(caretX, size.top + 2), CPoint(caretX, size.bottom - 3));
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    if (CFrame* frame = getFrame()) frame->setFocusView(this);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus() {
    editingText = true;
    cancelled = false;
    editBuffer = text;
    caret = editBuffer.size();
    setDirty(true);
}

void CTextEdit::looseFocus() {
    if (!editingText) return;
    editingText = false;
    // Escape sets cancelled before focus goes, so the old text stays and the listener hears
    // nothing.
    if (!cancelled) commit();
    setDirty(true);
}

void CTextEdit::commit() {
    text = editBuffer;
    // valueChanged is wrapped in beginEdit and endEdit so the change arrives as one complete edit.
    beginEdit();
    valueChanged();
    endEdit();
}

int32_t CTextEdit::onKeyDown(vst2::VstKeyCode& key) {
    // Returning -1 lets keys pass on while the field is not editing.
    if (!editingText) return -1;
    CFrame* frame = getFrame();
    switch (key.virt) {
        case VKEY_RETURN:
        case VKEY_ENTER:
            if (frame) frame->setFocusView(nullptr);
            else looseFocus();
            return 1;
        case VKEY_ESCAPE:
            cancelled = true;
            if (frame) frame->setFocusView(nullptr);
            else looseFocus();
            return 1;
        case VKEY_BACK:
            // Backspace removes the character before the caret and moves the caret back; Delete
            // removes the character after it.
            if (caret > 0) editBuffer.erase(--caret, 1);
            break;
        case VKEY_DELETE:
            if (caret < editBuffer.size()) editBuffer.erase(caret, 1);
            break;
        case VKEY_LEFT:
            if (caret > 0) --caret;
            break;
        case VKEY_RIGHT:
            if (caret < editBuffer.size()) ++caret;
            break;
        case VKEY_HOME:
            caret = 0;
            break;
        case VKEY_END:
            caret = editBuffer.size();
            break;
        case VKEY_SPACE:
            key.character = ' ';
            [[fallthrough]];
        default:
            // Only printable ASCII is inserted, and other characters are passed on with -1. A full
            // buffer consumes the key without inserting it.
            if (key.character < 0x20 || key.character > 0x7e) return -1;
            if (editBuffer.size() >= kMaxTextLength) return 1;
            editBuffer.insert(caret++, 1, static_cast<char>(key.character));
            break;
    }
    setDirty(true);
    return 1;
}
