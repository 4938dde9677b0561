// The editor in a top-level X11 window of its own: the window takes the
// editor's size and title, the GUI kit opens the editor into it, and closing
// the window (the window manager's close button) asks the application to quit.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "vst2/AEffEditor.h"

namespace standalone {

class EditorWindow {
public:
    EditorWindow() = default;
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Makes the window and opens editor into it (the window owns it from
    // then on). False, with the reason in error, when there is no display or
    // the editor would not open.
    bool open(std::unique_ptr<vst2::AEffEditor> editor, const std::string& title, std::string& error);
    // Lets the editor take input and redraw; false once the user closed the window.
    bool idle();

private:
    bool createWindow(int width, int height, const std::string& title, std::string& error);
    xcb_atom_t atom(const char* name);

    std::unique_ptr<vst2::AEffEditor> editor_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = 0;
    xcb_atom_t deleteWindow_ = XCB_NONE;
    bool closed_ = false;
};

}  // namespace standalone
