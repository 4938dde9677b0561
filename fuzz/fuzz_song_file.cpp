// libFuzzer target for what qv7-play reads: a song file and a settings file
// of any bytes. Each is either refused with one line of text or read; a song
// and settings that both read are played (shortened) with finite output.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "synth_a/files/SongFile.h"
#include "SongPlayer.h"

namespace {

void checkError(const std::string& error) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<uint8_t> settingsBytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 1200));
    std::vector<uint8_t> songBytes = in.ConsumeRemainingBytes<uint8_t>();

    std::string error;
    std::vector<synth_a::InstanceSettings> settings;
    bool settingsRead = synth_a::parseSettings(settingsBytes.data(), settingsBytes.size(), settings, error);
    if (!settingsRead) checkError(error);
    error.clear();
    synth_a::Song song;
    bool songRead = synth_a::parseSong(songBytes.data(), songBytes.size(), song, error);
    if (!songRead) checkError(error);
    if (!settingsRead || !songRead) return 0;

    qv7play::PlayOptions options;
    options.sampleRate = 8000;  // cheap, and an unusual rate
    options.maxTailSeconds = 0.5;
    options.maxSongSeconds = 20.0;
    size_t frames = 0;
    error.clear();
    bool played = qv7play::playSong(song, settings, options,
                                    [&](const float* left, const float* right, int n) {
                                        for (int i = 0; i < n; ++i)
                                            if (!std::isfinite(left[i]) || !std::isfinite(right[i])) std::abort();
                                        frames += static_cast<size_t>(n);
                                        return true;
                                    },
                                    error);
    if (!played) checkError(error);
    return 0;
}
