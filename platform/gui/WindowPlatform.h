// The frame's window in the host's window, on the platform the kit is built
// for: X11Platform.cpp (an xcb child window) or win32/Win32Platform.cpp (a
// WS_CHILD window). Input is read on the host's idle calls or delivered by its
// message loop, and inside modal loops; the back buffer is copied to the window
// as it changes.
#pragma once

#include <memory>

#include "FramePlatform.h"

class CFrame;

// Null when there is no display or the parent window cannot be used.
std::unique_ptr<FramePlatform> createWindowPlatform(CFrame& frame, void* parentWindow, int32_t width,
                                                    int32_t height);

// The desktop's text resolution in dots per inch (the X resource Xft.dpi),
// 0 when it is not known.
double desktopDpi();
