// The frame's window on an X11 display, through xcb: a child of the window a
// host hands to effEditOpen. Input is read on the host's idle calls (and inside
// modal loops); the back buffer is copied to the window as it changes.
#pragma once

#include <memory>

#include "FramePlatform.h"

class CFrame;

// Null when there is no display or the parent window cannot be used.
std::unique_ptr<FramePlatform> createX11Platform(CFrame& frame, void* parentWindow, int32_t width,
                                                 int32_t height);
