/*
 * Reads a window's pixels from the X server and turns them into a cairo image or a PNG file.
 * captureX11WindowImage opens its own connection, asks for the window's size and then for its
 * Z-pixmap image, and copies the rows into a new RGB24 surface. captureX11Window writes that
 * surface to a file and destroys it.
 */
#include "X11Capture.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Connects to the display named by DISPLAY on construction and disconnects when the scope ends, on
// every return path.
struct Connection {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ~Connection() { xcb_disconnect(c); }
};

// xcb replies are allocated with malloc, so a unique_ptr holds them and frees them with std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

cairo_surface_t* captureX11WindowImage(uint32_t window, std::string& error) {
    Connection connection;
    if (xcb_connection_has_error(connection.c)) {
        error = "cannot open the X display";
        return nullptr;
    }
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection.c, xcb_get_geometry(connection.c, window), nullptr), &std::free);
    if (!geometry) {
        error = "no such window";
        return nullptr;
    }
    // Asks for the whole window from its origin, with all planes (~0u).
    Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(connection.c,
                            xcb_get_image(connection.c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                          geometry->height, ~0u),
                            nullptr),
        &std::free);
    if (!image) {
        error = "the window's picture cannot be read (is it mapped?)";
        return nullptr;
    }
    const int width = geometry->width;
    const int height = geometry->height;
    const size_t bytes = static_cast<size_t>(xcb_get_image_data_length(image.get()));
    // 24- and 32-bit visuals come as four bytes per pixel, blue first: cairo's RGB24.
    if (image->depth < 24 || bytes < static_cast<size_t>(width) * height * 4) {
        error = "unsupported window depth " + std::to_string(image->depth);
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // cairo needs a flush before its pixel data is written directly, and mark_dirty afterwards so
    // that it drops any cached copy.
    cairo_surface_flush(surface);
    uint8_t* target = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* source = xcb_get_image_data(image.get());
    // Rows may be padded, so the source stride is derived from the total. 40000 bytes over 100
    // rows gives 400 bytes per row, of which width * 4 are copied.
    const size_t sourceStride = bytes / static_cast<size_t>(height);
    for (int y = 0; y < height; ++y)
        std::memcpy(target + static_cast<ptrdiff_t>(y) * stride, source + y * sourceStride, static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool captureX11Window(uint32_t window, const std::string& pngPath, std::string& error) {
    cairo_surface_t* surface = captureX11WindowImage(window, error);
    if (!surface) return false;
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    // The surface is destroyed whether or not the write succeeded.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}
