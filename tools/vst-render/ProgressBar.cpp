/*
 * Draws a self-overwriting progress line during a render: update is called once per block and
 * finish closes the line. It draws only on a terminal, not in the first two seconds, and at most
 * every 100 ms.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <string>

namespace vstrender {

namespace {

constexpr auto kQuietStart = std::chrono::seconds(2);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::FILE* stream, int sampleRate)
    : stream_(stream), sampleRate_(sampleRate), enabled_(::isatty(::fileno(stream)) != 0),
      start_(std::chrono::steady_clock::now()), lastDraw_(start_) {}

void ProgressBar::update(int64_t framesDone, int64_t totalFrames) {
    if (!enabled_) return;
    // Stored even when nothing is drawn, so that finish can show the full total.
    lastTotal_ = totalFrames;
    auto now = std::chrono::steady_clock::now();
    if (now - start_ < kQuietStart || now - lastDraw_ < kRedrawInterval) return;
    lastDraw_ = now;
    draw(framesDone, totalFrames);
}

void ProgressBar::finish() {
    if (!shown_) return;
    // Redraws at 100% before the newline; clearing shown_ makes a repeated call do nothing.
    draw(lastTotal_, lastTotal_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
    shown_ = false;
}

void ProgressBar::draw(int64_t framesDone, int64_t totalFrames) {
    // A zero total counts as complete. For 3 of 4 frames the fraction is 0.75, which gives 30 of
    // 40 marks and 75%.
    double fraction = totalFrames > 0 ? static_cast<double>(framesDone) / static_cast<double>(totalFrames) : 1.0;
    int filled = static_cast<int>(fraction * kBarWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kBarWidth - filled), '.');
    std::fprintf(stream_, "\rrendering [%s] %3d%%  %.1f / %.1f s", bar.c_str(), static_cast<int>(fraction * 100.0),
                 static_cast<double>(framesDone) / sampleRate_, static_cast<double>(totalFrames) / sampleRate_);
    std::fflush(stream_);
    shown_ = true;
}

}  // namespace vstrender
