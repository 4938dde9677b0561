// Where the render loop delivers audio: a WAV file, memory in tests, or
// nowhere when benchmarking.
#pragma once

#include <string>
#include <vector>

#include "WavWriter.h"

namespace vstrender {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // channels: one buffer per plug-in output, frames samples each. Returns
    // false with a message in error when the audio cannot be kept.
    virtual bool write(const float* const* channels, int channelCount, int frames, std::string& error) = 0;
};

class DiscardingSink : public AudioSink {
public:
    bool write(const float* const*, int, int, std::string&) override { return true; }
};

class WavSink : public AudioSink {
public:
    explicit WavSink(toolwav::WavWriter& wav) : wav_(wav) {}
    bool write(const float* const* channels, int channelCount, int frames, std::string& error) override {
        return wav_.write(channels, channelCount, frames, error);
    }

private:
    toolwav::WavWriter& wav_;
};

// Keeps everything in memory, one vector per channel.
class MemorySink : public AudioSink {
public:
    bool write(const float* const* channels, int channelCount, int frames, std::string&) override {
        if (audio.size() < static_cast<size_t>(channelCount)) audio.resize(static_cast<size_t>(channelCount));
        for (int c = 0; c < channelCount; ++c) audio[c].insert(audio[c].end(), channels[c], channels[c] + frames);
        return true;
    }
    std::vector<std::vector<float>> audio;
};

}  // namespace vstrender
