/*
 * Takes the X11 editor screenshot. The editor's reported size, or a fallback, sizes a top-level
 * window on a connection of its own. The editor opens into that window's id, and the window
 * follows any size the editor reports once open. The editor is then idled while the window is
 * captured once per look, until several equal non-blank captures in a row or the time limit, and
 * the last capture is written as PNG. HostWindow owns the connection and window and releases both
 * when it goes out of scope, after the editor is closed.
 */
#include "EditorScreenshot.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "X11Capture.h"
#include "vst2/host/HostedPlugin.h"

namespace {

using Clock = std::chrono::steady_clock;

// Editors that report no size until they are open get a window of this size first.
constexpr uint16_t kFallbackWidth = 640;
constexpr uint16_t kFallbackHeight = 480;
// The editor counts as drawn once its picture stays the same for this many looks.
constexpr int kSettledLooks = 3;
// The first capture is only a comparison base, so a picture stable from the start is taken on the
// fourth look, about 400 ms in.
constexpr auto kLookInterval = std::chrono::milliseconds(100);
// Bounds both the wait for the window to be mapped and the wait for the picture to settle.
constexpr auto kMaxWait = std::chrono::seconds(5);

struct Size {
    uint16_t width = 0;
    uint16_t height = 0;
};

// A missing, empty or inverted rectangle gives width 0, which callers test.
Size editorSize(vst2::HostedPlugin& plugin) {
    vst2::ERect rect{};
    if (!plugin.editorRect(rect) || rect.right <= rect.left || rect.bottom <= rect.top) return {};
    return {static_cast<uint16_t>(rect.right - rect.left), static_cast<uint16_t>(rect.bottom - rect.top)};
}

// A top-level window on its own connection, as a host's editor window.
class HostWindow {
public:
    // xcb_connect returns a connection object even when it fails, so each failed one is
    // disconnected before the next of up to 10 tries, 50 ms apart.
    bool create(Size size, std::string& error) {
        // An X server that is resetting (its last client just left) refuses for a moment.
        for (int attempt = 0; attempt < 10; ++attempt) {
            connection = xcb_connect(nullptr, nullptr);
            if (!xcb_connection_has_error(connection)) break;
            xcb_disconnect(connection);
            connection = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!connection) {
            error = "cannot open the X display (set DISPLAY, or run under xvfb-run)";
            return false;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        // Values go in mask-bit order, background before event mask; structure-notify lets
        // waitForMap see the map.
        const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, size.width, size.height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        const char title[] = "vst-render editor";
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof title - 1, title);
        xcb_map_window(connection, window);
        xcb_flush(connection);
        // The editor is opened only into a window the server has already mapped.
        return waitForMap(error);
    }
    void resize(Size size) {
        const uint32_t values[] = {size.width, size.height};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(connection);
    }
    // The host's own events are of no interest; reading them keeps the queue short.
    void drainEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
    }
    ~HostWindow() {
        if (!connection) return;
        if (window) xcb_destroy_window(connection, window);
        xcb_flush(connection);
        xcb_disconnect(connection);
    }
    uint32_t id() const { return window; }

private:
    bool waitForMap(std::string& error) {
        const auto deadline = Clock::now() + kMaxWait;
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                // The top bit flags events sent by another client, so it is masked off; other
                // events read here are dropped.
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        error = "the editor window was never shown";
        return false;
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
};

// A picture that is one colour all over has not been drawn yet.
bool isBlank(cairo_surface_t* image) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Only the low 24 colour bits are compared, so alpha is ignored; the first pixel is the
    // reference.
    const uint32_t first = *reinterpret_cast<const uint32_t*>(data) & 0xffffffu;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] & 0xffffffu) != first) return false;
    }
    return true;
}

bool samePicture(cairo_surface_t* a, cairo_surface_t* b) {
    if (!a || !b) return false;
    const int height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    // Matching height and stride make the byte compare cover whole rows, padding included.
    if (height != cairo_image_surface_get_height(b) || stride != cairo_image_surface_get_stride(b)) return false;
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<size_t>(stride) * height) == 0;
}

// Idles the editor and looks at the window until its picture settles.
cairo_surface_t* settledPicture(vst2::HostedPlugin& plugin, HostWindow& window, std::string& error) {
    cairo_surface_t* last = nullptr;
    int unchanged = 0;
    const auto deadline = Clock::now() + kMaxWait;
    while (Clock::now() < deadline) {
        const auto lookAt = Clock::now() + kLookInterval;
        while (Clock::now() < lookAt) {
            plugin.idleEditor();
            window.drainEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        cairo_surface_t* now = captureX11WindowImage(window.id(), error);
        // A failed capture leaves its message in error and ends the wait; the previous capture, if
        // any, is then judged as on a timeout.
        if (!now) break;
        // A blank capture resets the count, so an editor showing only its background never counts
        // as settled.
        unchanged = samePicture(now, last) && !isBlank(now) ? unchanged + 1 : 0;
        if (last) cairo_surface_destroy(last);
        last = now;
        if (unchanged >= kSettledLooks) return last;
    }
    // Reached on a timeout or a failed capture: a blank final picture is an error, while a
    // changing non-blank one is kept.
    if (last && isBlank(last)) {
        error = "the editor drew nothing into its window";
        cairo_surface_destroy(last);
        return nullptr;
    }
    return last;  // still changing (an animated editor): the latest picture
}

}  // namespace

int takeEditorScreenshot(vst2::HostedPlugin& plugin, const std::string& pngPath, std::string& error, double scale) {
    if (!plugin.hasEditor()) {
        error = "the plug-in has no editor";
        return 1;
    }
    if (scale > 0 && !plugin.setEditorScale(static_cast<float>(scale))) {
        error = "the plug-in's editor cannot draw at another scale";
        return 1;
    }
    Size size = editorSize(plugin);
    const bool sizeKnown = size.width > 0;
    if (!sizeKnown) size = {kFallbackWidth, kFallbackHeight};
    HostWindow window;
    if (!window.create(size, error)) return 1;
    // The window id is the parent handle, widened through uintptr_t into a pointer.
    plugin.openEditor(reinterpret_cast<void*>(static_cast<uintptr_t>(window.id())));
    // Some editors know their size only once open.
    const Size opened = editorSize(plugin);
    // Only a non-empty size that differs from the window's resizes it.
    if (opened.width > 0 && (opened.width != size.width || opened.height != size.height)) window.resize(opened);

    cairo_surface_t* picture = settledPicture(plugin, window, error);
    int result = 1;
    if (picture) {
        if (cairo_surface_write_to_png(picture, pngPath.c_str()) == CAIRO_STATUS_SUCCESS)
            result = 0;
        else
            error = "cannot write " + pngPath;
        cairo_surface_destroy(picture);
    }
    // Closed while the parent window still exists; HostWindow's destructor removes the window on
    // return.
    plugin.closeEditor();
    return result;
}
