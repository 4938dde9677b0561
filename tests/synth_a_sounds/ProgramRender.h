// Plays synth A programs through the built plug-in the way a user hears them:
// a copy of vst_qv7.so with the factory bank beside it, in a scratch folder
// that is also the working directory (the song recorder writes there).
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PluginFiles.h"
#include "vst2/host/HostedPlugin.h"

namespace synth_a::soundtest {

constexpr int kRate = 44100;
constexpr int kBlock = 256;

class PluginWithBank {
public:
    PluginWithBank();
    ~PluginWithBank();
    PluginWithBank(const PluginWithBank&) = delete;
    PluginWithBank& operator=(const PluginWithBank&) = delete;

    // A fresh instance on program, started at kRate.
    std::unique_ptr<vst2::HostedPlugin> open(int program) const;
    const std::string& folder() const { return folder_.path(); }

private:
    testsupport::ScratchFolder folder_{"qv7-sounds"};
    testsupport::WorkingDirectory workingDirectory_{folder_.path()};
    std::string plugin_;
};

struct Stereo {
    std::vector<float> left, right;
    size_t size() const { return left.size(); }
};

// One timed MIDI message of a phrase.
struct PhraseEvent {
    double seconds;
    int status, note, velocity;
};

// The standard phrase: a held C major chord (48 52 55) under a short melody,
// velocity 100; the melody ends at 2 s, the chord sounds alone until all keys
// are up at kPhraseEnd.
std::vector<PhraseEvent> standardPhrase();
constexpr double kPhraseEnd = 3.0;
// Six notes held for two seconds at velocity 127.
std::vector<PhraseEvent> loudChord();

// Plays events, then keeps rendering until the output has stayed below
// silence for quietSeconds after the last event, or until maxSeconds.
Stereo play(vst2::HostedPlugin& plugin, const std::vector<PhraseEvent>& events, double maxSeconds,
            float silence = 1e-3f, double quietSeconds = 1.0);

float peakOf(const Stereo& audio, size_t from = 0, size_t to = SIZE_MAX);
float rmsOf(const Stereo& audio, size_t from, size_t to);
// Seconds from `from` to the last sample above level (0 when none).
double lastAbove(const Stereo& audio, float level, size_t from);
inline float dbfs(float x) { return 20.f * std::log10(x > 0.f ? x : 1e-12f); }

}  // namespace synth_a::soundtest
