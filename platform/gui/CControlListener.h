// Receiver of a control's changes made by the user: the editor or a panel.
#pragma once

class CControl;

class CControlListener {
public:
    virtual ~CControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
};
