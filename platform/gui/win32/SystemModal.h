// A system dialog (message box, file dialog) opened from the editor. While it
// runs, the system keeps the mouse: the release of the press that opened it
// goes to the dialog, never to the frame. SystemModal gives up the frame
// window's mouse capture for the dialog's lifetime and then hands the view
// that still holds the press its release, as the kit's in-frame dialogs do;
// Win32Platform does the same for a dialog opened inside a press, before the
// frame has recorded which view holds it.
#pragma once

#include <cstdint>

class CFrame;

class SystemModal {
public:
    explicit SystemModal(CFrame& frame);
    ~SystemModal();
    SystemModal(const SystemModal&) = delete;
    SystemModal& operator=(const SystemModal&) = delete;

    // How many system dialogs have been opened so far (GUI thread only).
    static uint32_t count();

private:
    CFrame& frame;
};
