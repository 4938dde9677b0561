// Platform of a frame without a window: the back buffer is the picture. Input
// comes from whoever calls the frame's entry points (tests); in a modal loop the
// process-wide modal handler (CFrame::setModalHandler) plays the user.
#pragma once

#include "FramePlatform.h"

class OffscreenPlatform : public FramePlatform {
public:
    explicit OffscreenPlatform(CFrame& frame) : frame(frame) {}
    void present(const CRect&) override {}
    void dispatchEvents() override {}
    bool waitForEvents() override;
    void* nativeWindow() const override { return nullptr; }

private:
    CFrame& frame;
};
