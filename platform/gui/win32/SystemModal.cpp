/*
 * Counts the system dialogs opened and frees the frame window's mouse capture as each one opens.
 * When a dialog closes, if the frame still records a capturing view and the left button is already
 * up, that view gets its release at the current cursor position in client coordinates.
 */
#include "SystemModal.h"

#include <windows.h>

#include "CFrame.h"

namespace {

uint32_t opened = 0;

}  // namespace

SystemModal::SystemModal(CFrame& owner) : frame(owner) {
    ++opened;
    if (GetCapture() == static_cast<HWND>(frame.getSystemWindow())) ReleaseCapture();
}

SystemModal::~SystemModal() {
    if (!frame.getMouseCapture() || GetKeyState(VK_LBUTTON) < 0) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(static_cast<HWND>(frame.getSystemWindow()), &cursor);
    CPoint where(cursor.x, cursor.y);
    frame.onMouseUp(where, CButtonState(kLButton));
}

uint32_t SystemModal::count() { return opened; }
