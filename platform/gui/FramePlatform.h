// What a frame needs from the place it is shown: the X11 or Win32 window of a
// host (WindowPlatform.h), or nothing at all for an off-screen frame. The frame keeps the picture itself in
// its back buffer; a platform only shows parts of it and brings in input.
#pragma once

#include "CRect.h"

class CFrame;

class FramePlatform {
public:
    virtual ~FramePlatform() = default;
    // A part of the back buffer (device pixels) changed and should be shown.
    virtual void present(const CRect& rect) = 0;
    // Hands pending input to the frame's entry points; called from idle.
    virtual void dispatchEvents() = 0;
    // Inside a modal loop: waits for input and hands it to the frame. False when
    // no more input can come, which ends the loop.
    virtual bool waitForEvents() = 0;
    // The window the frame draws into, or null off screen.
    virtual void* nativeWindow() const = 0;
};
