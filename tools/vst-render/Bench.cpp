/*
 * Times repeated renders of one MIDI file. One schedule is shared by every run. Each run uses a
 * freshly loaded and configured plug-in that renders into a discarding sink. The median run time
 * is set against the audio length to give both ratios.
 */
#include "Bench.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "ExitCode.h"
#include "PluginSetup.h"
#include "RenderLoop.h"

namespace vstrender {

namespace {

// Counts the CPU time of all the process's threads, not time spent waiting.
double processCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Takes a copy, so sorting leaves result.cpuSeconds in run order. An even count averages the two
// middle values: e.g. {3, 1, 4, 2} sorts to {1, 2, 3, 4} and gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    if (n == 0) return 0.0;
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

bool runBench(const RenderOptions& options, const midi::MidiFile& file, BenchResult& result, int& exitCode,
              std::string& error) {
    EventSchedule schedule = EventSchedule::fromMidiFile(file, options.sampleRate, options.tailSeconds);
    result = BenchResult{};
    result.audioSeconds = static_cast<double>(schedule.totalFrames) / options.sampleRate;
    for (int run = 0; run < options.benchRuns; ++run) {
        auto plugin = loadPlugin(options.pluginPath, options.sampleRate, options.blockSize, exitCode, error);
        if (!plugin) return false;
        if (!applyProgramAndParameters(*plugin, options, error)) {
            exitCode = kExitBadOption;
            return false;
        }
        RenderLoop loop(*plugin, {options.blockSize, options.splitAtEvents});
        DiscardingSink sink;
        double before = processCpuSeconds();
        bool rendered = loop.run(schedule, sink, nullptr, error);
        // Recorded before the failure check, so a failed run still leaves its time in result.
        result.cpuSeconds.push_back(processCpuSeconds() - before);
        if (!rendered) {
            exitCode = kExitInternal;
            return false;
        }
    }
    double cpu = median(result.cpuSeconds);
    // E.g. 2 s of audio at a median of 0.5 CPU s gives 0.25 and a realtime factor of 4; a zero
    // divisor gives 0 instead.
    result.medianCpuPerAudioSecond = result.audioSeconds > 0.0 ? cpu / result.audioSeconds : 0.0;
    result.realtimeFactor = cpu > 0.0 ? result.audioSeconds / cpu : 0.0;
    exitCode = kExitOk;
    return true;
}

std::string formatBenchResult(const BenchResult& result) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "bench: %zu runs of %.2f s of audio: median %.6f CPU s per audio s, realtime factor %.1fx\n",
                  result.cpuSeconds.size(), result.audioSeconds, result.medianCpuPerAudioSecond,
                  result.realtimeFactor);
    return text;
}

}  // namespace vstrender
