// A progress bar on stderr for long renders. It stays silent unless stderr is
// a terminal and the render has been running for a while, so short renders,
// scripts and logs never see it.
#pragma once

#include <chrono>
#include <cstdio>

#include "RenderProgress.h"

namespace vstrender {

class ProgressBar : public RenderProgress {
public:
    // sampleRate turns frames into the seconds shown.
    ProgressBar(std::FILE* stream, int sampleRate);
    void update(int64_t framesDone, int64_t totalFrames) override;
    void finish() override;

private:
    void draw(int64_t framesDone, int64_t totalFrames);

    std::FILE* stream_;
    int sampleRate_;
    bool enabled_;
    bool shown_ = false;
    int64_t lastTotal_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDraw_;
};

}  // namespace vstrender
