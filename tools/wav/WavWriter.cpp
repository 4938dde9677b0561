/*
 * Delivers encoded audio through a temporary file. open creates the file through output_ and opens
 * an encoder on its path. write interleaves the per-channel buffers for the encoder, and commit
 * finishes the encoder and hands the file to output_. A null encoder_ means not open, and open
 * discards any earlier file first, so a writer can be reused.
 */
#include "WavWriter.h"

namespace toolwav {

WavWriter::~WavWriter() { discard(); }

bool WavWriter::open(const std::string& path, int channels, int sampleRate, SampleFormat format,
                     int64_t expectedFrames, std::string& error) {
    discard();
    path_ = path;
    if (!output_.open(path, error)) return false;
    channels_ = channels;
    std::string why;
    // Passing expectedFrames lets an encoder that must choose its container up front do so now.
    encoder_ = openWavEncoder(output_.temporaryPath(), {channels, sampleRate, format, expectedFrames}, why);
    if (!encoder_) {
        error = path + ": cannot write WAV file: " + why;
        // Removes the temporary file output_.open created, so a failed open leaves nothing behind.
        output_.discard();
        return false;
    }
    return true;
}

bool WavWriter::write(const float* const* channels, int channelCount, int frames, std::string& error) {
    if (!encoder_ || channelCount != channels_) {
        error = path_ + ": WAV file is not open for " + std::to_string(channelCount) + " channels";
        return false;
    }
    interleaved_.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels_));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels_; ++c) interleaved_[static_cast<size_t>(f) * channels_ + c] = channels[c][f];
    std::string why;
    if (!encoder_->write(interleaved_.data(), frames, why)) {
        error = path_ + ": cannot write WAV file: " + why;
        return false;
    }
    return true;
}

bool WavWriter::commit(std::string& error) {
    if (!encoder_) {
        error = path_ + ": WAV file is not open";
        return false;
    }
    std::string why;
    const bool finished = encoder_->finish(why);
    // Released whether finish succeeded or not; on failure discard then removes the temporary
    // file.
    encoder_.reset();
    if (!finished) {
        error = path_ + ": cannot finish WAV file: " + why;
        discard();
        return false;
    }
    return output_.commit(error);
}

void WavWriter::discard() {
    // Dropping the encoder closes an unfinished file before output_ removes it.
    encoder_.reset();
    output_.discard();
}

}  // namespace toolwav
