/*
 * Shows a CFrame in an xcb child window of the host's window and feeds that window's input back to
 * the frame. open() connects to the display and creates the child with the parent's visual and
 * depth. It then wraps the child in a cairo surface and reads the keyboard map; the destructor
 * releases these. present(), called by the frame and on Expose and resize, copies the back buffer
 * into the window. dispatchEvents() drains queued events without blocking, waitForEvents() blocks
 * for one, and handle() turns each event into frame calls. desktopDpi() uses a short separate
 * connection to read Xft.dpi from the root window.
 */
#include "WindowPlatform.h"

#include <cairo-xcb.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CFrame.h"
#include "KeyCodes.h"

namespace {

// The longest gap, in server milliseconds, between two presses that still counts as a double
// click.
constexpr uint32_t kDoubleClickMs = 400;

// Searches the allowed depths of every screen for the visual with this id. It returns null when
// there is none, and open then fails.
xcb_visualtype_t* findVisual(xcb_connection_t* connection, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

// Owns one xcb connection, the child window and a cairo surface on it. open fills these, and the
// destructor releases only what was obtained, so destroying the object cleans up after a failed
// open.
class X11Platform : public FramePlatform {
public:
    X11Platform(CFrame& frame) : frame(frame) {}
    ~X11Platform() override;
    bool open(xcb_window_t parent, int32_t width, int32_t height);

    void present(const CRect& rect) override;
    void dispatchEvents() override;
    bool waitForEvents() override;
    void* nativeWindow() const override { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

private:
    void handle(xcb_generic_event_t* event);
    void handleButton(const xcb_button_press_event_t* event, bool press);
    void handleKey(const xcb_key_press_event_t* event, bool press);
    void loadKeyboardMapping();
    static int32_t modifiers(uint16_t state);

    CFrame& frame;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    cairo_surface_t* windowSurface = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    // The server time and frame point of the last button press, compared against the next press to
    // detect double clicks.
    uint32_t lastClickTime = 0;
    CPoint lastClickPoint;
    // A copy of the server's keycode-to-keysym table, with symsPerKeycode columns per keycode
    // starting at minKeycode. Zero columns means no table was read.
    xcb_keycode_t minKeycode = 0;
    uint8_t symsPerKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;
};

// cairo keeps one device per xcb connection in a process-wide list, keyed by
// the connection's address, and looks screens up through it. Finishing that
// device before the connection goes takes it out of the list; left there, it
// is found again by the next connection that lands at the same address (the
// next editor opened) and cairo aborts on its stale screens. Each frame keeps
// a connection of its own, so that editors of several instances, idled by
// their hosts on whatever threads, never read each other's events.
void releaseSurfaceAndDevice(cairo_surface_t* surface) {
    // The device is referenced before the surface is destroyed, so that it outlives the surface.
    // When the surface has no device, destroying the surface is enough.
    cairo_device_t* device = cairo_device_reference(cairo_surface_get_device(surface));
    cairo_surface_destroy(surface);
    if (!device) return;
    cairo_device_finish(device);
    cairo_device_destroy(device);
}

X11Platform::~X11Platform() {
    // The surface and device go first, while the connection they use is still open. The window is
    // destroyed and the requests flushed before disconnecting.
    if (windowSurface) releaseSurfaceAndDevice(windowSurface);
    if (connection) {
        if (window) xcb_destroy_window(connection, window);
        xcb_flush(connection);
        xcb_disconnect(connection);
    }
}

bool X11Platform::open(xcb_window_t parent, int32_t w, int32_t h) {
    // The size is stored before connecting. connection is kept even when it has an error, so the
    // destructor disconnects it after any failure.
    width = w;
    height = h;
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return false;
    // The child takes the parent's visual and depth, so that any host window works.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, parent), nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, parent), nullptr);
    if (!attributes || !geometry) {
        std::free(attributes);
        std::free(geometry);
        return false;
    }
    const xcb_visualid_t visualId = attributes->visual;
    const uint8_t depth = geometry->depth;
    std::free(attributes);
    std::free(geometry);
    xcb_visualtype_t* visual = findVisual(connection, visualId);
    if (!visual) return false;

    window = xcb_generate_id(connection);
    // With no background pixmap, the server does not clear exposed areas, so present paints them
    // without a flash of background.
    const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK;
    const uint32_t values[] = {XCB_NONE, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                             XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                             XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                             XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    // request_check waits for the server's answer to the checked request, so a bad parent or
    // visual fails here rather than later.
    xcb_void_cookie_t cookie = xcb_create_window_checked(connection, depth, window, parent, 0, 0, static_cast<uint16_t>(w),
                                                         static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                                                         visualId, mask, values);
    if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
        std::free(error);
        // Cleared so that the destructor does not destroy a window that was never created.
        window = 0;
        return false;
    }
    windowSurface = cairo_xcb_surface_create(connection, window, visual, w, h);
    loadKeyboardMapping();
    // The window is mapped only after the surface and the key table exist, so the first Expose
    // finds both.
    xcb_map_window(connection, window);
    xcb_flush(connection);
    return true;
}

void X11Platform::loadKeyboardMapping() {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    minKeycode = setup->min_keycode;
    // Keycodes run from min to max inclusive, so 8 to 255 asks for 248 of them.
    const uint8_t count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, minKeycode, count), nullptr);
    // Without a reply, symsPerKeycode stays zero and handleKey drops every key.
    if (!reply) return;
    symsPerKeycode = reply->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
    std::free(reply);
}

void X11Platform::present(const CRect& rect) {
    if (!windowSurface) return;
    cairo_t* cr = cairo_create(windowSurface);
    cairo_rectangle(cr, rect.left, rect.top, rect.width(), rect.height());
    cairo_clip(cr);
    // Pixel for pixel: the window has the back buffer's device pixels.
    cairo_set_source_surface(cr, frame.getBackBuffer(), 0, 0);
    cairo_matrix_t toKitPixels;
    // The pattern matrix divides by the frame's scale, so window pixel x reads kit coordinate x /
    // scale. At scale 2, pixel 100 reads kit 50.
    cairo_matrix_init_scale(&toKitPixels, 1 / frame.getScale(), 1 / frame.getScale());
    cairo_pattern_set_matrix(cairo_get_source(cr), &toKitPixels);
    // Nearest sampling copies pixels without blending. The SOURCE operator replaces what the
    // window holds rather than compositing over it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Pushes cairo's pending drawing into xcb, then xcb's buffer to the server, so the window
    // updates without waiting for the next event call.
    cairo_surface_flush(windowSurface);
    xcb_flush(connection);
}

void X11Platform::dispatchEvents() {
    // Handles only events that have already arrived and never blocks. xcb allocates each event,
    // and it is freed after handling.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        handle(event);
        std::free(event);
    }
}

bool X11Platform::waitForEvents() {
    // Flushes first, because buffered requests would not reach the server while this call blocks.
    xcb_flush(connection);
    xcb_generic_event_t* event = xcb_wait_for_event(connection);
    if (!event) return false;  // the connection is gone
    handle(event);
    std::free(event);
    // After the awaited event, any others already queued are handled too.
    dispatchEvents();
    return true;
}

int32_t X11Platform::modifiers(uint16_t state) {
    int32_t result = 0;
    if (state & XCB_MOD_MASK_SHIFT) result |= kShift;
    if (state & XCB_MOD_MASK_CONTROL) result |= kControl;
    if (state & XCB_MOD_MASK_1) result |= kAlt;
    // X reports button bits as they were before the event, which is why handleButton replaces them
    // with the button that changed.
    if (state & XCB_BUTTON_MASK_1) result |= kLButton;
    if (state & XCB_BUTTON_MASK_2) result |= kMButton;
    if (state & XCB_BUTTON_MASK_3) result |= kRButton;
    return result;
}

void X11Platform::handle(xcb_generic_event_t* event) {
    // The top bit marks events sent by another client. Masking it dispatches those events the same
    // way.
    switch (event->response_type & 0x7f) {
        case XCB_EXPOSE: {
            auto* expose = reinterpret_cast<xcb_expose_event_t*>(event);
            present(CRect(expose->x, expose->y, expose->x + expose->width, expose->y + expose->height));
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            // Only a size change of this window matters. A move alone, or a notify for another
            // window, is ignored.
            if (configure->window == window && (configure->width != width || configure->height != height)) {
                width = configure->width;
                height = configure->height;
                cairo_xcb_surface_set_size(windowSurface, width, height);
                present(CRect(0, 0, width, height));
            }
            break;
        }
        case XCB_BUTTON_PRESS:
            handleButton(reinterpret_cast<xcb_button_press_event_t*>(event), true);
            break;
        case XCB_BUTTON_RELEASE:
            handleButton(reinterpret_cast<xcb_button_press_event_t*>(event), false);
            break;
        case XCB_MOTION_NOTIFY: {
            auto* motion = reinterpret_cast<xcb_motion_notify_event_t*>(event);
            CPoint where = frame.deviceToFrame(motion->event_x, motion->event_y);
            frame.onMouseMoved(where, CButtonState(modifiers(motion->state)));
            break;
        }
        case XCB_KEY_PRESS:
            handleKey(reinterpret_cast<xcb_key_press_event_t*>(event), true);
            break;
        case XCB_KEY_RELEASE:
            handleKey(reinterpret_cast<xcb_key_press_event_t*>(event), false);
            break;
        default:
            break;
    }
}

void X11Platform::handleButton(const xcb_button_press_event_t* event, bool press) {
    CPoint where = frame.deviceToFrame(event->event_x, event->event_y);
    // Buttons held before the event are cleared here, and the button named in detail is set below.
    int32_t state = modifiers(event->state) & ~(kLButton | kMButton | kRButton);
    // Buttons 4 and 5 are wheel steps: 4 gives +1 and 5 gives -1, on press only. Their releases
    // are dropped.
    if (event->detail == 4 || event->detail == 5) {
        if (press) frame.onWheel(where, event->detail == 4 ? 1.f : -1.f, CButtonState(state));
        return;
    }
    if (event->detail == 1) state |= kLButton;
    if (event->detail == 2) state |= kMButton;
    if (event->detail == 3) state |= kRButton;
    // Releases go straight to onMouseUp, with no double-click tracking.
    if (!press) {
        frame.onMouseUp(where, CButtonState(state));
        return;
    }
    // Unsigned subtraction keeps the gap right when the server clock wraps. Any button counts: a
    // right press less than 400 ms and 4 pixels after a left press is also flagged.
    if (event->time - lastClickTime < kDoubleClickMs && std::abs(where.h - lastClickPoint.h) < 4 &&
        std::abs(where.v - lastClickPoint.v) < 4)
        state |= kDoubleClick;
    // Updated on every press, double clicks included, so a third quick press is flagged as well.
    lastClickTime = event->time;
    lastClickPoint = where;
    frame.onMouseDown(where, CButtonState(state));
}

void X11Platform::handleKey(const xcb_key_press_event_t* event, bool press) {
    if (symsPerKeycode == 0) return;
    // The table row for this keycode. With 7 columns, keycode 38 and minKeycode 8, base is 210.
    // Keycodes beyond the table are dropped by the next check.
    const size_t base = static_cast<size_t>(event->detail - minKeycode) * symsPerKeycode;
    if (base >= keysyms.size()) return;
    // Shift picks the second column only when the keycode has one and it is not empty. Otherwise
    // the first column is used.
    const bool shifted = (event->state & XCB_MOD_MASK_SHIFT) && symsPerKeycode > 1 && keysyms[base + 1] != 0;
    const xcb_keysym_t sym = keysyms[base + (shifted ? 1 : 0)];
    vst2::VstKeyCode key{};
    // Keysyms in this range are the printable ASCII characters and are passed on as the character
    // itself.
    if (sym >= 0x20 && sym <= 0x7e) {
        key.character = static_cast<int32_t>(sym);
    } else {
        // The listed keysyms map to kit virtual keys. A keysym not listed produces no key event.
        switch (sym) {
            case 0xff08: key.virt = VKEY_BACK; break;
            case 0xff09: key.virt = VKEY_TAB; break;
            case 0xff0d: key.virt = VKEY_RETURN; break;
            case 0xff8d: key.virt = VKEY_ENTER; break;
            case 0xff1b: key.virt = VKEY_ESCAPE; break;
            case 0xff50: key.virt = VKEY_HOME; break;
            case 0xff51: key.virt = VKEY_LEFT; break;
            case 0xff52: key.virt = VKEY_UP; break;
            case 0xff53: key.virt = VKEY_RIGHT; break;
            case 0xff54: key.virt = VKEY_DOWN; break;
            case 0xff57: key.virt = VKEY_END; break;
            case 0xffff: key.virt = VKEY_DELETE; break;
            default: return;
        }
    }
    // Modifiers are added from the state even for characters, so a shifted character also carries
    // MODIFIER_SHIFT.
    if (event->state & XCB_MOD_MASK_SHIFT) key.modifier |= MODIFIER_SHIFT;
    if (event->state & XCB_MOD_MASK_CONTROL) key.modifier |= MODIFIER_CONTROL;
    if (event->state & XCB_MOD_MASK_1) key.modifier |= MODIFIER_ALTERNATE;
    press ? frame.onKeyDown(key) : frame.onKeyUp(key);
}

}  // namespace

// parentWindow carries the X window id inside a pointer. On failure, the platform is destroyed,
// which releases whatever open set up.
std::unique_ptr<FramePlatform> createWindowPlatform(CFrame& frame, void* parentWindow, int32_t width, int32_t height) {
    auto platform = std::make_unique<X11Platform>(frame);
    const auto parent = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(parentWindow));
    if (!platform->open(parent, width, height)) return nullptr;
    return platform;
}

namespace {

// The value of "Xft.dpi:" in the resource database text, 0 without one.
double xftDpiIn(const std::string& resources) {
    const std::string key = "Xft.dpi:";
    // Walks the text one line at a time. The key counts only at the start of a line.
    for (size_t line = 0; line < resources.size();) {
        size_t end = resources.find('\n', line);
        if (end == std::string::npos) end = resources.size();
        if (resources.compare(line, key.size(), key) == 0)
            return std::strtod(resources.substr(line + key.size(), end - line - key.size()).c_str(), nullptr);
        // After the last line, end + 1 exceeds the size and ends the loop.
        line = end + 1;
    }
    return 0;
}

}  // namespace

// The desktop publishes its resources as a property of the root window.
double desktopDpi() {
    int screenNumber = 0;
    // Opens a connection of its own. screenNumber receives the default screen from DISPLAY.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    double dpi = 0;
    if (!xcb_connection_has_error(connection)) {
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Steps to that screen. If the screen is missing, dpi stays 0.
        for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
        if (screens.rem) {
            // Reads at most 1 << 16 four-byte units from offset 0. A longer property is cut off
            // there.
            const xcb_get_property_cookie_t cookie = xcb_get_property(
                connection, 0, screens.data->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);
            if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
                const auto* text = static_cast<const char*>(xcb_get_property_value(reply));
                dpi = xftDpiIn(std::string(text, static_cast<size_t>(xcb_get_property_value_length(reply))));
                std::free(reply);
            }
        }
    }
    // Disconnects on the error path too.
    xcb_disconnect(connection);
    return dpi;
}
