/*
 * A modal loop continues only as long as the process-wide modal handler answers true.
 */
#include "OffscreenPlatform.h"

#include "CFrame.h"

bool OffscreenPlatform::waitForEvents() { return CFrame::callModalHandler(frame); }
