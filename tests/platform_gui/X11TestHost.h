// The host side of the X11 editor tests: a connection to the test's X server, a
// host-like top-level window for the editor to open into, and the input a user
// would give it through XTest. Coordinates are the root window's.
#pragma once

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

template <class T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

struct RootPoint {
    int x;
    int y;
};

class X11TestHost {
public:
    X11TestHost(int16_t x, int16_t y, uint16_t width, uint16_t height, bool whiteBackground = true)
        : connection(xcb_connect(nullptr, nullptr)) {
        if (!ok()) return;
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        const uint32_t values[] = {whiteBackground ? screen->white_pixel : screen->black_pixel};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, x, y, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_map_window(connection, window);
        xcb_flush(connection);
    }
    ~X11TestHost() {
        if (ok()) xcb_destroy_window(connection, window);
        xcb_disconnect(connection);
    }
    X11TestHost(const X11TestHost&) = delete;
    X11TestHost& operator=(const X11TestHost&) = delete;

    bool ok() const { return !xcb_connection_has_error(connection); }
    // What a host hands to effEditOpen.
    void* parentHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

    RootPoint rootPosition(xcb_window_t of) const {
        XReply<xcb_translate_coordinates_reply_t> reply(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, of, screen->root, 0, 0),
                                            nullptr),
            &std::free);
        return reply ? RootPoint{reply->dst_x, reply->dst_y} : RootPoint{0, 0};
    }
    bool viewable(xcb_window_t of) const {
        XReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, of), nullptr), &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    xcb_window_t parentOf(xcb_window_t of) const {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, of), nullptr),
                                            &std::free);
        return tree ? tree->parent : XCB_NONE;
    }
    // Width and height of a window, 0 x 0 when it cannot be asked.
    std::pair<int, int> sizeOf(xcb_window_t of) const {
        XReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, of), nullptr), &std::free);
        return geometry ? std::pair<int, int>{geometry->width, geometry->height} : std::pair<int, int>{0, 0};
    }
    // The first child of the host window: the editor's own window once it is open.
    xcb_window_t firstChild() const {
        XReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
        if (!tree || xcb_query_tree_children_length(tree.get()) < 1) return XCB_NONE;
        return xcb_query_tree_children(tree.get())[0];
    }

    void fakeMotion(RootPoint to) {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root,
                            static_cast<int16_t>(to.x), static_cast<int16_t>(to.y), 0);
        xcb_flush(connection);
    }
    // XCB_BUTTON_PRESS or XCB_BUTTON_RELEASE of a button (the left one unless
    // told otherwise) where the pointer is.
    void fakeButton(uint8_t type, uint8_t button = 1) {
        xcb_test_fake_input(connection, type, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }
    void fakeClick(RootPoint at) {
        fakeMotion(at);
        fakeButton(XCB_BUTTON_PRESS);
        fakeButton(XCB_BUTTON_RELEASE);
    }
    // Presses and releases the key that gives this symbol without modifiers;
    // false when the keyboard has none.
    bool fakeKey(xcb_keysym_t symbol) {
        const xcb_keycode_t code = keycodeOf(symbol);
        if (code == 0) return false;
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
        return true;
    }

    xcb_connection_t* connection;
    xcb_screen_t* screen = nullptr;
    xcb_window_t window = 0;

private:
    xcb_keycode_t keycodeOf(xcb_keysym_t symbol) const {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        XReply<xcb_get_keyboard_mapping_reply_t> mapping(
            xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count),
                                           nullptr),
            &std::free);
        if (!mapping) return 0;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        for (int i = 0; i < count; ++i)
            if (symbols[i * mapping->keysyms_per_keycode] == symbol)
                return static_cast<xcb_keycode_t>(setup->min_keycode + i);
        return 0;
    }
};

// Host idle calls until condition holds (or about three seconds pass), as a
// host's timer makes them while the editor is shown.
template <typename Idle, typename Condition>
bool idleEditorUntil(Idle idle, Condition condition) {
    for (int i = 0; i < 300; ++i) {
        idle();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
