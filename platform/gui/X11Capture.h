// Saves what an X11 window shows (its children included) as a PNG, for
// screenshots of editors in real windows.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// The window's picture as a new RGB24 image (the caller destroys it), or null
// with the reason in error.
cairo_surface_t* captureX11WindowImage(uint32_t window, std::string& error);

// window is an X11 window id on the display named by DISPLAY. Answers false and
// says why in error when the display, the window or the file cannot be used.
bool captureX11Window(uint32_t window, const std::string& pngPath, std::string& error);
