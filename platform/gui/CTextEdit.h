// A text field: a click starts editing (the field takes the keyboard focus),
// typed characters go in at the caret, Enter or a click elsewhere commits the
// text and tells the listener, Escape restores the text from before.
#pragma once

#include <string>

#include "CParamDisplay.h"

class CTextEdit : public CParamDisplay {
public:
    CTextEdit(const CRect& size, CControlListener* listener, int32_t tag, const char* text = nullptr,
              CBitmap* background = nullptr, int32_t style = 0);

    void setText(const char* text);
    const std::string& getText() const { return text; }
    void getText(char* buffer, size_t bufferSize) const;
    bool isEditingText() const { return editingText; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(vst2::VstKeyCode& key) override;
    void takeFocus() override;
    void looseFocus() override;
    std::string getDisplayText() const override { return text; }

private:
    void commit();

    std::string text;
    std::string editBuffer;
    size_t caret = 0;
    bool editingText = false;
    bool cancelled = false;
};
