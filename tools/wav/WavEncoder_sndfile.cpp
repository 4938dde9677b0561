// WAV files through libsndfile.
#include <sndfile.h>

#include "WavEncoder.h"

namespace toolwav {

namespace {

// Data a plain WAV header can describe, less room for the header chunks.
constexpr int64_t kWavDataLimit = 0xFFFFFFFFll - 4096;

// Owns the libsndfile handle; the destructor closes it only if finish has not.
class SndfileEncoder : public WavEncoder {
public:
    explicit SndfileEncoder(SNDFILE* file) : file_(file) {}
    ~SndfileEncoder() override {
        if (file_) sf_close(file_);
    }

    bool write(const float* interleaved, int frames, std::string& why) override {
        // libsndfile returns the number of frames written; any shortfall is a failure, with the
        // handle's error text as the reason.
        if (sf_writef_float(file_, interleaved, frames) == frames) return true;
        why = sf_strerror(file_);
        return false;
    }

    bool finish(std::string& why) override {
        sf_write_sync(file_);
        const int closed = sf_close(file_);
        // Nulled before the check so the destructor never closes the handle twice.
        file_ = nullptr;
        if (closed == 0) return true;
        why = sf_error_number(closed);
        return false;
    }

private:
    SNDFILE* file_;
};

}  // namespace

std::unique_ptr<WavEncoder> openWavEncoder(const std::string& file, const WavFormat& format, std::string& why) {
    SF_INFO info{};
    info.samplerate = format.sampleRate;
    info.channels = format.channels;
    const bool pcm24 = format.sampleFormat == SampleFormat::Pcm24;
    const int64_t bytesPerFrame = static_cast<int64_t>(format.channels) * (pcm24 ? 3 : 4);
    // The container is fixed here from expectedFrames; the division keeps the test from
    // overflowing, and zero expected frames gives plain WAV.
    const bool large = format.expectedFrames > (kWavDataLimit / bytesPerFrame);
    info.format = (large ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | (pcm24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!handle) {
        // With a null handle sf_strerror reports why sf_open failed.
        why = sf_strerror(nullptr);
        return nullptr;
    }
    // Makes PCM samples outside the range clip instead of wrapping, as WavEncoder.h promises.
    if (pcm24) sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return std::make_unique<SndfileEncoder>(handle);
}

}  // namespace toolwav
