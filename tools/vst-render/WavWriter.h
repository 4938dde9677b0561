// Writes the render into a WAV file through libsndfile. The audio goes into a
// temporary file (OutputFile.h), which reaches the target only by commit(): a
// failed or interrupted render leaves no partial WAV behind, and a device, a
// FIFO or standard output gets the finished WAV without being replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AudioSink.h"
#include "OutputFile.h"

typedef struct sf_private_tag SNDFILE;

namespace vstrender {

enum class SampleFormat { Float32, Pcm24 };

class WavWriter : public AudioSink {
public:
    WavWriter() = default;
    ~WavWriter() override;  // removes the temporary file unless committed
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // expectedFrames picks the container: plain WAV, or RF64 when the audio
    // would not fit the 4 GiB that a WAV header can describe.
    bool open(const std::string& path, int channels, int sampleRate, SampleFormat format, int64_t expectedFrames,
              std::string& error);
    bool write(const float* const* channels, int channelCount, int frames, std::string& error) override;
    // Closes the file and moves or copies it to its destination.
    bool commit(std::string& error);
    // Closes and removes the temporary file.
    void discard();

    const std::string& temporaryPath() const { return output_.temporaryPath(); }

private:
    SNDFILE* file_ = nullptr;
    std::string path_;
    toolfiles::OutputFile output_;
    int channels_ = 0;
    std::vector<float> interleaved_;
};

}  // namespace vstrender
