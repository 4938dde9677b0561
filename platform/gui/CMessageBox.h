// A message box drawn inside the frame: caption bar, information icon, text and
// an OK or OK + Cancel row. run() shows it as the frame's modal view and returns
// once it is answered, as a desktop message box would; off screen the frame's
// modal handler plays the user (it finds the box as the modal view).
#pragma once

#include <string>

#include "CControlListener.h"
#include "DialogPanel.h"

enum class MessageBoxButtons { ok, okCancel };
enum class MessageBoxResult { ok, cancel };

class CMessageBox : public DialogPanel, public CControlListener {
public:
    CMessageBox(const CRect& frameSize, const char* caption, const char* text, MessageBoxButtons buttons);

    // Shows the box in frame and waits for the answer. A loop that ends without
    // one answers OK for a notice and Cancel for a question.
    static MessageBoxResult run(CFrame* frame, const char* caption, const char* text, MessageBoxButtons buttons);

    const std::string& getCaption() const { return caption; }
    const std::string& getText() const { return text; }
    MessageBoxButtons getButtons() const { return buttons; }
    bool isAnswered() const { return answered; }
    MessageBoxResult getResult() const { return result; }
    void answer(MessageBoxResult choice);
    // Where a button lies in frame coordinates (empty when the box has no such button).
    CRect getButtonRect(MessageBoxResult choice) const;

    void draw(CDrawContext* context) override;
    int32_t onKeyDown(vst2::VstKeyCode& key) override;
    void valueChanged(CControl* control) override;

private:
    std::vector<std::string> wrapText(CCoord width) const;

    std::string caption;
    std::string text;
    MessageBoxButtons buttons;
    bool answered = false;
    MessageBoxResult result = MessageBoxResult::cancel;
};
