/*
 * Builds and runs a message box as a modal view. The constructor sizes the box from its wrapped
 * text and lays out the buttons, run() hands it to CFrame::runModal until it is answered, and keys
 * or button clicks set the answer through answer(). The constructor and draw wrap at the same
 * width, size.width() - kTextLeft - 12, so the measured height matches what is drawn.
 */
#include "CMessageBox.h"

#include <algorithm>

#include "CControl.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "DialogButton.h"
#include "KeyCodes.h"

namespace {

constexpr CCoord kBoxWidth = 340;
constexpr CCoord kButtonWidth = 72;
constexpr CCoord kButtonHeight = 22;
constexpr CCoord kTextLeft = 64;
constexpr CCoord kLineHeight = 16;
constexpr int32_t kOkTag = 1;
constexpr int32_t kCancelTag = 2;

// Centres a box at most kBoxWidth wide; a frame lower than the box puts its top at 0. Example:
// frame 500 by 300, height 140: width 340, left 80, top 80.
CRect boxRect(const CRect& frameSize, CCoord height) {
    const CCoord width = std::min(kBoxWidth, frameSize.width());
    const CCoord left = (frameSize.width() - width) / 2;
    const CCoord top = std::max<CCoord>(0, (frameSize.height() - height) / 2);
    return CRect(left, top, left + width, top + height);
}

}  // namespace

// The first height of 140 only gives size its final width, which the wrapping below needs.
CMessageBox::CMessageBox(const CRect& frameSize, const char* captionText, const char* messageText,
                         MessageBoxButtons buttonSet)
    : DialogPanel(boxRect(frameSize, 140)),
      caption(captionText ? captionText : ""),
      text(messageText ? messageText : ""),
      buttons(buttonSet) {
    // At least one line, so an empty text still reserves a line.
    const size_t lines = std::max<size_t>(1, wrapText(size.width() - kTextLeft - 12).size());
    // Fixed margins add 80 (24 + 20 + kButtonHeight + 14) to the caption height; three lines add
    // 48 more.
    const CCoord height = kDialogCaptionHeight + 24 + static_cast<CCoord>(lines) * kLineHeight + 20 + kButtonHeight + 14;
    // The box is never lower than 120.
    CViewContainer::setViewSize(boxRect(frameSize, std::max<CCoord>(120, height)), false);

    // Buttons sit 12 from the bottom and right edges; with two, Cancel is rightmost and OK lies 8
    // to its left.
    const CCoord buttonTop = size.height() - kButtonHeight - 12;
    const CCoord right = size.width() - 12;
    if (buttons == MessageBoxButtons::okCancel) {
        addView(new DialogButton(CRect(right - 2 * kButtonWidth - 8, buttonTop, right - kButtonWidth - 8,
                                       buttonTop + kButtonHeight),
                                 this, kOkTag, "OK"));
        addView(new DialogButton(CRect(right - kButtonWidth, buttonTop, right, buttonTop + kButtonHeight), this,
                                 kCancelTag, "Cancel"));
    } else {
        // A single OK button is centred.
        const CCoord left = (size.width() - kButtonWidth) / 2;
        addView(new DialogButton(CRect(left, buttonTop, left + kButtonWidth, buttonTop + kButtonHeight), this, kOkTag,
                                 "OK"));
    }
}

MessageBoxResult CMessageBox::run(CFrame* frame, const char* caption, const char* text, MessageBoxButtons buttons) {
    // An ok box has no Cancel, so an unanswered notice still reads as OK.
    const MessageBoxResult fallback = buttons == MessageBoxButtons::ok ? MessageBoxResult::ok : MessageBoxResult::cancel;
    if (!frame) return fallback;
    CMessageBox box(frame->getViewSize(), caption, text, buttons);
    // The box lives on this stack only for the loop, which must end before run returns.
    const bool answered = frame->runModal(&box, [&box] { return box.isAnswered(); });
    return answered ? box.getResult() : fallback;
}

void CMessageBox::answer(MessageBoxResult choice) {
    // A notice has no Cancel button, so Escape or a Cancel answer becomes OK.
    if (choice == MessageBoxResult::cancel && buttons == MessageBoxButtons::ok) choice = MessageBoxResult::ok;
    result = choice;
    answered = true;
}

CRect CMessageBox::getButtonRect(MessageBoxResult choice) const {
    const int32_t wanted = choice == MessageBoxResult::ok ? kOkTag : kCancelTag;
    // Returns the first child whose tag matches, or an empty rect, e.g. asking for Cancel on an ok
    // box.
    for (CView* child : children) {
        auto* button = static_cast<CControl*>(child);
        if (button->getTag() == wanted) return button->getFrameRect();
    }
    return CRect();
}

// Greedy wrapping: words split at spaces join the line unless the longer line measures wider than
// width, which starts a new line. A single word wider than width stays whole on its own line, runs
// of spaces collapse, and each '\n' ends a line, so blank lines survive.
std::vector<std::string> CMessageBox::wrapText(CCoord width) const {
    std::vector<std::string> lines;
    std::string line;
    std::string word;
    auto flushWord = [&] {
        if (word.empty()) return;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && measureText(*kNormalFont, candidate.c_str()).h > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flushWord();
            lines.push_back(line);
            line.clear();
        } else if (c == ' ') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    // A text ending in '\n' adds no empty last line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void CMessageBox::draw(CDrawContext* context) {
    drawFrame(context, caption);

    // Information icon: a blue disc with a white "i".
    const CRect icon(size.left + 18, size.top + kDialogCaptionHeight + 16, size.left + 50, size.top + kDialogCaptionHeight + 48);
    context->setFillColor(MakeCColor(40, 100, 200));
    context->drawEllipse(icon, kDrawFilled);
    context->setFont(kNormalFontVeryBig);
    context->setFontColor(kWhiteCColor);
    context->drawString("i", icon, kCenterText);

    context->setFont(kNormalFont);
    context->setFontColor(kBlackCColor);
    // Text starts 20 below the caption, one kLineHeight per line.
    CCoord y = size.top + kDialogCaptionHeight + 20;
    for (const std::string& line : wrapText(size.width() - kTextLeft - 12)) {
        context->drawString(line.c_str(), CRect(size.left + kTextLeft, y, size.right - 12, y + kLineHeight), kLeftText);
        y += kLineHeight;
    }
}

int32_t CMessageBox::onKeyDown(vst2::VstKeyCode& key) {
    if (key.virt == VKEY_RETURN || key.virt == VKEY_ENTER) {
        answer(MessageBoxResult::ok);
        return 1;
    }
    if (key.virt == VKEY_ESCAPE) {
        answer(MessageBoxResult::cancel);
        return 1;
    }
    // Other keys answer -1, so the box does not take them.
    return -1;
}

void CMessageBox::valueChanged(CControl* control) {
    // Any control but the OK button counts as Cancel.
    answer(control->getTag() == kOkTag ? MessageBoxResult::ok : MessageBoxResult::cancel);
}
