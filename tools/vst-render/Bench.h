// vst-render --bench: how much CPU time a plug-in needs per second of audio.
#pragma once

#include <string>
#include <vector>

#include "MidiFile.h"
#include "RenderOptions.h"

namespace vstrender {

struct BenchResult {
    double audioSeconds = 0.0;
    std::vector<double> cpuSeconds;  // one per run
    double medianCpuPerAudioSecond = 0.0;
    double realtimeFactor = 0.0;  // seconds of audio per CPU second
};

// Renders the file options.benchRuns times, each with a fresh plug-in
// instance, timing only the render loop with the process CPU clock.
bool runBench(const RenderOptions& options, const midi::MidiFile& file, BenchResult& result, int& exitCode,
              std::string& error);

std::string formatBenchResult(const BenchResult& result);

}  // namespace vstrender
