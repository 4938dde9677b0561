// Saves what an X11 window shows (its children included) as a PNG, for
// screenshots of editors in real windows.
#pragma once

#include <cstdint>
#include <string>

// window is an X11 window id on the display named by DISPLAY. Answers false and
// says why in error when the display, the window or the file cannot be used.
bool captureX11Window(uint32_t window, const std::string& pngPath, std::string& error);
