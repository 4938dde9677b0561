/*
 * Implements the libsndfile WavWriter. open creates the temporary file through output_ and opens a
 * libsndfile handle on it. write interleaves the per-channel buffers and appends them. commit
 * closes the handle and lets output_ deliver the file, while discard closes and removes it. A null
 * file_ means the writer is not open, and write and commit refuse in that state; open first
 * discards any earlier file, so a writer can be reused.
 */
#include "WavWriter.h"

#include <sndfile.h>

namespace vstrender {

namespace {

// Data a plain WAV header can describe, less room for the header chunks.
constexpr int64_t kWavDataLimit = 0xFFFFFFFFll - 4096;

}  // namespace

WavWriter::~WavWriter() { discard(); }

bool WavWriter::open(const std::string& path, int channels, int sampleRate, SampleFormat format,
                     int64_t expectedFrames, std::string& error) {
    discard();
    path_ = path;
    if (!output_.open(path, error)) return false;
    channels_ = channels;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    const int64_t bytesPerFrame = static_cast<int64_t>(channels) * (format == SampleFormat::Pcm24 ? 3 : 4);
    // Divides the limit instead of multiplying frames, so the test cannot overflow. Stereo float
    // is 8 bytes per frame, so more than 536870399 frames (about 3.4 hours at 44100 Hz) picks
    // RF64.
    const bool large = expectedFrames > (kWavDataLimit / bytesPerFrame);
    info.format = (large ? SF_FORMAT_RF64 : SF_FORMAT_WAV) |
                  (format == SampleFormat::Pcm24 ? SF_FORMAT_PCM_24 : SF_FORMAT_FLOAT);
    file_ = sf_open(output_.temporaryPath().c_str(), SFM_WRITE, &info);
    if (!file_) {
        // With a null handle sf_strerror reports the error of the failed sf_open.
        error = path + ": cannot write WAV file: " + sf_strerror(nullptr);
        // Removes the temporary file that output_.open created, so a failed open leaves nothing
        // behind.
        output_.discard();
        return false;
    }
    // Out-of-range samples clip in PCM instead of wrapping around; float files
    // keep them as they are.
    if (format == SampleFormat::Pcm24) sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return true;
}

bool WavWriter::write(const float* const* channels, int channelCount, int frames, std::string& error) {
    // Rejects a call after commit or discard, and a set of buffers whose count differs from the
    // channels given to open.
    if (!file_ || channelCount != channels_) {
        error = path_ + ": WAV file is not open for " + std::to_string(channelCount) + " channels";
        return false;
    }
    // interleaved_ is reused across blocks, so its capacity only grows to the largest block seen.
    interleaved_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels_; ++c) interleaved_[static_cast<size_t>(f) * channels_ + c] = channels[c][f];
    if (sf_writef_float(file_, interleaved_.data(), frames) != frames) {
        error = path_ + ": cannot write WAV file: " + sf_strerror(file_);
        return false;
    }
    return true;
}

bool WavWriter::commit(std::string& error) {
    if (!file_) {
        error = path_ + ": WAV file is not open";
        return false;
    }
    // Flushes buffered data before closing; the close result alone decides success.
    sf_write_sync(file_);
    int closed = sf_close(file_);
    // Cleared before the check so the discard below does not close the handle a second time.
    file_ = nullptr;
    if (closed != 0) {
        error = path_ + ": cannot finish WAV file: " + sf_error_number(closed);
        discard();
        return false;
    }
    // Only a cleanly closed file reaches output_.commit, which reports its own failures in error.
    return output_.commit(error);
}

void WavWriter::discard() {
    // Used by the destructor, by open and by a failed commit: closes an unfinished handle, then
    // output_ removes the temporary file.
    if (file_) {
        sf_close(file_);
        file_ = nullptr;
    }
    output_.discard();
}

}  // namespace vstrender
