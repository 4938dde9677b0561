// Writes audio into a WAV file (32-bit float or 24-bit PCM, RF64 when the
// audio would not fit the 4 GiB a WAV header can describe). The audio goes
// into a temporary file (OutputFile.h), which reaches the target only by
// commit(): a failed or interrupted render leaves no partial WAV behind, and a
// device, a FIFO or standard output gets the finished WAV without being
// replaced. The encoding itself is WavEncoder's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OutputFile.h"
#include "WavEncoder.h"

namespace toolwav {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();  // removes the temporary file unless committed
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // expectedFrames picks the container: plain WAV, or RF64 when the audio
    // would not fit a plain WAV (an encoder may also decide that at the end).
    bool open(const std::string& path, int channels, int sampleRate, SampleFormat format, int64_t expectedFrames,
              std::string& error);
    // channels: one buffer per channel, frames samples each.
    bool write(const float* const* channels, int channelCount, int frames, std::string& error);
    // Closes the file and moves or copies it to its destination.
    bool commit(std::string& error);
    // Closes and removes the temporary file.
    void discard();

    const std::string& temporaryPath() const { return output_.temporaryPath(); }

private:
    std::unique_ptr<WavEncoder> encoder_;
    std::string path_;
    toolfiles::OutputFile output_;
    int channels_ = 0;
    std::vector<float> interleaved_;
};

}  // namespace toolwav
