// The command line of vst-render.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vstrender {

// One --param: a parameter chosen by index or by name, and the normalised value
// (0..1) that setParameter takes.
struct ParameterSetting {
    std::string name;     // empty when chosen by index
    int32_t index = -1;
    float value = 0.f;
};

enum class Mode { Render, Info, Screenshot, Help };

struct RenderOptions {
    Mode mode = Mode::Render;
    std::string pluginPath;
    std::string midiPath;
    std::string wavPath;  // may be empty with --bench
    std::string screenshotPath;
    double screenshotScale = 0;  // 0: the editor's own choice
    int sampleRate = 44100;
    int blockSize = 512;
    int program = -1;  // -1: leave the plug-in's current program
    std::vector<ParameterSetting> parameters;
    double tailSeconds = 2.0;
    bool splitAtEvents = false;
    bool pcm24 = false;
    bool bench = false;
    int benchRuns = 5;
};

// Fills options from argv (argv[0] is the program). On a bad command line
// returns false with one line in error.
bool parseRenderOptions(int argc, const char* const* argv, RenderOptions& options, std::string& error);

std::string usageText();

}  // namespace vstrender
