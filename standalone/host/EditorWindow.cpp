/*
 * Shows an editor in a fixed-size X window through XCB. open takes the editor, reads its size,
 * creates and maps the window, and then lets the editor open inside it, passing the window id as
 * the parent pointer. idle is then called repeatedly to drain X events and give the editor time,
 * until the window manager asks to close the window or the connection fails. The destructor closes
 * the editor before the window is destroyed and the connection ends.
 */
#include "EditorWindow.h"

#include "FontCaches.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace standalone {

// The application shows one editor and ends with it: the text back end's
// process-wide caches go too, so that leak checkers see only real leaks.
EditorWindow::~EditorWindow() {
    // The editor is closed and freed before the font caches are released and before its parent
    // window is destroyed.
    if (editor_ && editor_->isOpen()) editor_->close();
    editor_.reset();
    releaseFontCaches();
    // When open failed before connecting there is no X state to undo.
    if (!connection_) return;
    if (window_) xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
    xcb_disconnect(connection_);
}

bool EditorWindow::open(std::unique_ptr<vst2::AEffEditor> editor, const std::string& title, std::string& error) {
    editor_ = std::move(editor);
    if (!editor_) {
        error = "this build has no editor";
        return false;
    }
    vst2::ERect* rect = nullptr;
    // An empty or inverted rectangle is rejected; for example, left 0 with right 0 has no width.
    if (!editor_->getRect(&rect) || !rect || rect->right <= rect->left || rect->bottom <= rect->top) {
        error = "the editor has no size";
        return false;
    }
    // For example, a rectangle of 0, 0, 600, 400 gives a 600x400 window.
    if (!createWindow(rect->right - rect->left, rect->bottom - rect->top, title, error)) return false;
    // The window id is widened to a pointer, which is the form the editor's open call takes.
    if (!editor_->open(reinterpret_cast<void*>(static_cast<uintptr_t>(window_)))) {
        error = "the editor could not open its window";
        return false;
    }
    return true;
}

bool EditorWindow::createWindow(int width, int height, const std::string& title, std::string& error) {
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect does not return null on failure; the failure shows only through
    // xcb_connection_has_error.
    if (xcb_connection_has_error(connection_)) {
        error = "cannot open the X display (set DISPLAY, or start with --no-gui)";
        return false;
    }
    // Only the first screen is used.
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    // The values follow the order of the mask bits: background pixel, then event mask.
    const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(title.size()), title.data());
    // The editor has one size: tell the window manager not to offer others.
    struct SizeHints {
        uint32_t flags, x, y, width, height, minWidth, minHeight, maxWidth, maxHeight;
        uint32_t rest[9];
    } hints{};
    // These are the ICCCM PMinSize and PMaxSize flags; equal minimum and maximum sizes fix the
    // window's size.
    constexpr uint32_t kMinSize = 16, kMaxSize = 32;
    hints.flags = kMinSize | kMaxSize;
    hints.minWidth = hints.maxWidth = static_cast<uint32_t>(width);
    hints.minHeight = hints.maxHeight = static_cast<uint32_t>(height);
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, sizeof hints / 4, &hints);
    deleteWindow_ = atom("WM_DELETE_WINDOW");
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    // Listing WM_DELETE_WINDOW makes the window manager send a client message on close, rather
    // than ending the connection.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow_);
    xcb_map_window(connection_, window_);
    xcb_flush(connection_);
    return true;
}

xcb_atom_t EditorWindow::atom(const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    // A failed reply gives XCB_NONE; the reply is freed by the caller, and freeing a null reply
    // does nothing.
    const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return value;
}

bool EditorWindow::idle() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // Masking with 0x7f clears the bit set on events sent by another client, as the window
        // manager's client messages are.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->data.data32[0] == deleteWindow_) closed_ = true;
        }
        std::free(event);
    }
    // A broken connection counts as closed, so the caller's loop ends.
    if (xcb_connection_has_error(connection_)) closed_ = true;
    // The editor gets idle time only while the window is still open.
    if (!closed_ && editor_) editor_->idle();
    return !closed_;
}

}  // namespace standalone
