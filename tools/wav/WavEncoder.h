// Encodes interleaved float audio into a WAV file. Two encoders exist and a
// build links one: libsndfile's where the library is at hand, and a portable
// one written here (the Windows build, and a test that checks it against
// libsndfile's reading).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace toolwav {

enum class SampleFormat { Float32, Pcm24 };

struct WavFormat {
    int channels = 2;
    int sampleRate = 44100;
    SampleFormat sampleFormat = SampleFormat::Float32;
    int64_t expectedFrames = 0;
};

class WavEncoder {
public:
    virtual ~WavEncoder() = default;  // closes a file that was not finished
    // Out-of-range samples clip in PCM instead of wrapping around; float files
    // keep them as they are.
    virtual bool write(const float* interleaved, int frames, std::string& why) = 0;
    // Completes the header and closes the file.
    virtual bool finish(std::string& why) = 0;
};

// Creates file and writes its header; null with the reason in why.
std::unique_ptr<WavEncoder> openWavEncoder(const std::string& file, const WavFormat& format, std::string& why);

}  // namespace toolwav
