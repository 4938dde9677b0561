// A plain labelled push button of the kit's own dialogs (message box, file
// dialog): it reports a click, a press and release inside it, to its listener.
#pragma once

#include <string>

#include "CControl.h"

class DialogButton : public CControl {
public:
    DialogButton(const CRect& size, CControlListener* listener, int32_t tag, const char* label);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

private:
    std::string label;
    bool pressed = false;
};
