// The frame's window on Windows: a WS_CHILD window in the HWND a host hands to
// effEditOpen. The host's message loop delivers its messages; a modal loop
// (waitForEvents) pumps them itself. Painting copies the back buffer (a DIB
// section) to the window.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>

#include "CFrame.h"
#include "GdiSurface.h"
#include "KeyCodes.h"
#include "SystemModal.h"
#include "WindowPlatform.h"

namespace {

// FramePlatform for one frame: owns the child window, passes its messages to the frame and copies
// the frame's back buffer onto it.
class Win32Platform : public FramePlatform {
public:
    explicit Win32Platform(CFrame& frame) : frame(frame) {}
    ~Win32Platform() override;
    // Creates the child window inside parent at the given size; on false, window stays null.
    bool open(HWND parent, int32_t width, int32_t height);

    void present(const CRect& rect) override;
    // The host's message loop already dispatches to windowProc, so there is nothing to pump here.
    void dispatchEvents() override {}
    bool waitForEvents() override;
    void* nativeWindow() const override { return window; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void mouseButton(int32_t button, bool press, bool doubleClick, WPARAM wParam, LPARAM lParam);
    bool key(WPARAM virtualKey, bool press);

    CFrame& frame;
    // Null until open succeeds. While the window exists, its user data points back at this object.
    HWND window = nullptr;
};

// The window class belongs to the module (DLL) the kit is linked into; it is
// registered while any frame of that module is open, so that the module can be
// unloaded afterwards without leaving a class behind.
HINSTANCE thisModule() {
    // The module is found from the address of this function without changing its reference count,
    // so nothing has to be released.
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}

const char* className() {
    static char name[64];
    // The module handle is part of the name, so copies of the kit in different DLLs of one process
    // register separate classes. The name is built on first use and kept.
    if (!name[0]) std::snprintf(name, sizeof name, "GuiKitFrame%p", static_cast<void*>(thisModule()));
    return name;
}

// Counts this module's frames that have a window. The class is registered when the count leaves 0
// and unregistered when it returns to 0.
int openWindows = 0;

int32_t mouseState(WPARAM wParam) {
    int32_t state = 0;
    if (wParam & MK_LBUTTON) state |= kLButton;
    if (wParam & MK_MBUTTON) state |= kMButton;
    if (wParam & MK_RBUTTON) state |= kRButton;
    if (wParam & MK_SHIFT) state |= kShift;
    if (wParam & MK_CONTROL) state |= kControl;
    // Mouse messages carry no Alt flag, so the key state is asked; a negative value means the key
    // is down.
    if (GetKeyState(VK_MENU) < 0) state |= kAlt;
    return state;
}

int32_t keyModifiers() {
    int32_t modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= MODIFIER_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= MODIFIER_CONTROL;
    if (GetKeyState(VK_MENU) < 0) modifiers |= MODIFIER_ALTERNATE;
    return modifiers;
}

// Keys that reach the frame as virtual keys; printable characters come as WM_CHAR.
uint8_t virtualKey(WPARAM key) {
    switch (key) {
        case VK_BACK: return VKEY_BACK;
        case VK_TAB: return VKEY_TAB;
        case VK_RETURN: return VKEY_RETURN;
        case VK_ESCAPE: return VKEY_ESCAPE;
        case VK_HOME: return VKEY_HOME;
        case VK_END: return VKEY_END;
        case VK_LEFT: return VKEY_LEFT;
        case VK_UP: return VKEY_UP;
        case VK_RIGHT: return VKEY_RIGHT;
        case VK_DOWN: return VKEY_DOWN;
        case VK_PRIOR: return VKEY_PAGEUP;
        case VK_NEXT: return VKEY_PAGEDOWN;
        case VK_INSERT: return VKEY_INSERT;
        case VK_DELETE: return VKEY_DELETE;
        // Any other key gives 0, and key() then leaves the message to DefWindowProc.
        default: return 0;
    }
}

Win32Platform::~Win32Platform() {
    if (!window) return;
    // Clearing the user data first sends messages that arrive during DestroyWindow to
    // DefWindowProc, not to this object.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (GetCapture() == window) ReleaseCapture();
    DestroyWindow(window);
    if (--openWindows == 0) UnregisterClassA(className(), thisModule());
}

bool Win32Platform::open(HWND parent, int32_t width, int32_t height) {
    if (!IsWindow(parent)) return false;
    // The class is registered only while no window of this module is open. A class of the same
    // name that already exists is accepted.
    if (openWindows == 0) {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = thisModule();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className();
        if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    }
    // The window is counted before creation so the failure path below can undo the count as the
    // destructor does.
    ++openWindows;
    window = CreateWindowExA(0, className(), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, width, height, parent,
                             nullptr, thisModule(), nullptr);
    if (!window) {
        if (--openWindows == 0) UnregisterClassA(className(), thisModule());
        return false;
    }
    // The pointer is set only after creation, so messages sent during CreateWindowExA find no
    // object and get default handling.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void Win32Platform::present(const CRect& rect) {
    HDC dc = GetDC(window);
    if (!dc) return;
    GdiFlush();
    // Copies rect to the same place in the window, after GdiFlush has finished queued drawing into
    // the back buffer.
    BitBlt(dc, rect.left, rect.top, rect.width(), rect.height(), frame.getBackBuffer()->dc, rect.left, rect.top,
           SRCCOPY);
    ReleaseDC(window, dc);
}

bool Win32Platform::waitForEvents() {
    MSG message{};
    // Blocks for the next message of any window on this thread. An error (-1) also ends the loop.
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
        // WM_QUIT belongs to the host's loop: hand it back and end ours.
        if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    // The loop goes on only while the window exists, so it ends once a dispatched message has
    // destroyed it.
    return IsWindow(window) != 0;
}

LRESULT CALLBACK Win32Platform::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that arrive before open stores the pointer, or after the destructor clears it, get
    // default handling.
    if (!platform) return DefWindowProcA(window, message, wParam, lParam);
    return platform->handle(message, wParam, lParam);
}

LRESULT Win32Platform::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paint(); return 0;
        // Reporting the background as erased avoids a fill before the copy; WM_PAINT copies the
        // whole invalid area anyway.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN: mouseButton(kLButton, true, false, wParam, lParam); return 0;
        // Double-click messages arrive because the class has CS_DBLCLKS. They reach the frame as
        // presses flagged as double clicks.
        case WM_LBUTTONDBLCLK: mouseButton(kLButton, true, true, wParam, lParam); return 0;
        case WM_LBUTTONUP: mouseButton(kLButton, false, false, wParam, lParam); return 0;
        case WM_MBUTTONDOWN: mouseButton(kMButton, true, false, wParam, lParam); return 0;
        case WM_MBUTTONDBLCLK: mouseButton(kMButton, true, true, wParam, lParam); return 0;
        case WM_MBUTTONUP: mouseButton(kMButton, false, false, wParam, lParam); return 0;
        case WM_RBUTTONDOWN: mouseButton(kRButton, true, false, wParam, lParam); return 0;
        case WM_RBUTTONDBLCLK: mouseButton(kRButton, true, true, wParam, lParam); return 0;
        case WM_RBUTTONUP: mouseButton(kRButton, false, false, wParam, lParam); return 0;
        case WM_MOUSEMOVE: {
            CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            frame.onMouseMoved(where, CButtonState(mouseState(wParam)));
            return 0;
        }
        case WM_MOUSEWHEEL: {
            // The wheel message carries screen coordinates.
            POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window, &point);
            // One notch of 120 gives 1.0 and a half notch of 60 gives 0.5. Turning towards the
            // user gives negative values.
            const float distance = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
            frame.onWheel(CPoint(point.x, point.y), distance,
                          CButtonState(mouseState(GET_KEYSTATE_WPARAM(wParam))));
            return 0;
        }
        case WM_KEYDOWN:
            // Keys the frame does not handle go on to DefWindowProc.
            if (key(wParam, true)) return 0;
            break;
        case WM_KEYUP:
            if (key(wParam, false)) return 0;
            break;
        case WM_CHAR:
            // Only printable ASCII reaches the frame as a character. All other characters are
            // swallowed here rather than passed to DefWindowProc.
            if (wParam >= 0x20 && wParam <= 0x7e) {
                vst2::VstKeyCode code{};
                code.character = static_cast<int32_t>(wParam);
                code.modifier = static_cast<uint8_t>(keyModifiers());
                frame.onKeyDown(code);
                return 0;
            }
            return 0;
        // Asking for all keys and characters keeps a dialog-style parent from taking Tab, Return
        // or arrows before the editor sees them.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Win32Platform::paint() {
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(window, &paintStruct);
    // Only the invalid area is copied, at the same coordinates in the back buffer and the window;
    // EndPaint then marks it valid.
    const RECT& area = paintStruct.rcPaint;
    GdiFlush();
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, frame.getBackBuffer()->dc,
           area.left, area.top, SRCCOPY);
    EndPaint(window, &paintStruct);
}

void Win32Platform::mouseButton(int32_t button, bool press, bool doubleClick, WPARAM wParam, LPARAM lParam) {
    CPoint where(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // The message's key state already leaves the released button out.
    int32_t state = (mouseState(wParam) & ~(kLButton | kMButton | kRButton)) | button;
    if (!press) {
        // Capture is kept until the last button is up, so a drag with two buttons keeps receiving
        // moves outside the window.
        if ((wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) == 0 && GetCapture() == window) ReleaseCapture();
        frame.onMouseUp(where, CButtonState(state));
        return;
    }
    // Keys go to the editor once it is clicked; drags keep the mouse outside the window.
    SetFocus(window);
    SetCapture(window);
    if (doubleClick) state |= kDoubleClick;
    // Comparing the dialog count before and after the frame's press handler shows whether the
    // press opened a system dialog.
    const uint32_t dialogsBefore = SystemModal::count();
    frame.onMouseDown(where, CButtonState(state));
    // A system dialog opened by this press took its release (SystemModal.h).
    const int buttonKey = button == kLButton ? VK_LBUTTON : button == kMButton ? VK_MBUTTON : VK_RBUTTON;
    // If it did and the button is already up, the dialog took the release. Capture is dropped and
    // the frame gets a release at the current cursor, without the double-click flag. IsWindow
    // covers a press that closed the editor's window.
    if (SystemModal::count() != dialogsBefore && GetKeyState(buttonKey) >= 0 && IsWindow(window)) {
        if (GetCapture() == window) ReleaseCapture();
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(window, &cursor);
        CPoint releasedAt(cursor.x, cursor.y);
        frame.onMouseUp(releasedAt, CButtonState(state & ~kDoubleClick));
    }
}

bool Win32Platform::key(WPARAM key, bool press) {
    const uint8_t virt = virtualKey(key);
    if (!virt) return false;
    vst2::VstKeyCode code{};
    code.virt = virt;
    code.modifier = static_cast<uint8_t>(keyModifiers());
    // Any result other than -1 from the frame counts as handled.
    return (press ? frame.onKeyDown(code) : frame.onKeyUp(code)) != -1;
}

}  // namespace

std::unique_ptr<FramePlatform> createWindowPlatform(CFrame& frame, void* parentWindow, int32_t width, int32_t height) {
    auto platform = std::make_unique<Win32Platform>(frame);
    // A failed open returns nullptr. The platform is then destroyed with no window, so its
    // destructor returns at once.
    if (!platform->open(static_cast<HWND>(parentWindow), width, height)) return nullptr;
    return platform;
}

// GDI draws at one pixel per kit pixel: the desktop's resolution is not asked.
double desktopDpi() { return 0; }
