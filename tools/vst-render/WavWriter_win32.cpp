// WavWriter for the Windows build, which has no libsndfile: writes the same
// files (32-bit float or 24-bit PCM WAV, RF64 past 4 GiB) by itself, with the
// same temporary-file behaviour (OutputFile.h) as the Linux writer.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "WavWriter.h"

// The header names the open file by libsndfile's handle type; without that
// library the type is this writer's own state.
struct sf_private_tag {
    std::FILE* stream = nullptr;
    bool pcm24 = false;
    int sampleRate = 0;
    uint64_t frames = 0;
    std::vector<unsigned char> bytes;  // one block, ready for fwrite
};

namespace vstrender {

namespace {

// Header: RIFF, a JUNK chunk that becomes ds64 when the file turns out to
// need RF64, fmt, fact (float only), then the data chunk's header.
constexpr uint32_t kJunkSize = 28;
constexpr uint32_t kFormatFloat = 3;
constexpr uint32_t kFormatPcm = 1;
constexpr uint64_t kRiffLimit = 0xFFFFFFFFull;

class Bytes {
public:
    void tag(const char* fourCC) { out_.insert(out_.end(), fourCC, fourCC + 4); }
    void u16(uint32_t v) { little(v, 2); }
    void u32(uint64_t v) { little(v, 4); }
    void u64(uint64_t v) { little(v, 8); }
    void zeros(size_t n) { out_.insert(out_.end(), n, 0); }
    const std::vector<unsigned char>& data() const { return out_; }

private:
    void little(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out_.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    std::vector<unsigned char> out_;
};

std::vector<unsigned char> headerFor(const sf_private_tag& file, int channels) {
    const uint32_t bytesPerSample = file.pcm24 ? 3 : 4;
    const uint32_t blockAlign = bytesPerSample * static_cast<uint32_t>(channels);
    const uint64_t dataBytes = file.frames * blockAlign;
    const uint32_t formatSize = file.pcm24 ? 16 : 18;
    const uint64_t headerBytes = 12 + (8 + kJunkSize) + (8 + formatSize) + (file.pcm24 ? 0 : 12) + 8;
    const uint64_t riffSize = headerBytes - 8 + dataBytes;
    const bool rf64 = riffSize > kRiffLimit;

    Bytes b;
    b.tag(rf64 ? "RF64" : "RIFF");
    b.u32(rf64 ? kRiffLimit : riffSize);
    b.tag("WAVE");
    b.tag(rf64 ? "ds64" : "JUNK");
    b.u32(kJunkSize);
    if (rf64) {
        b.u64(riffSize);
        b.u64(dataBytes);
        b.u64(file.frames);
        b.u32(0);  // no table of other large chunks
    } else {
        b.zeros(kJunkSize);
    }
    b.tag("fmt ");
    b.u32(formatSize);
    b.u16(file.pcm24 ? kFormatPcm : kFormatFloat);
    b.u16(static_cast<uint32_t>(channels));
    b.u32(static_cast<uint32_t>(file.sampleRate));
    b.u32(static_cast<uint64_t>(file.sampleRate) * blockAlign);
    b.u16(blockAlign);
    b.u16(bytesPerSample * 8);
    if (!file.pcm24) {
        b.u16(0);  // no extension
        b.tag("fact");
        b.u32(4);
        b.u32(std::min(file.frames, kRiffLimit));
    }
    b.tag("data");
    b.u32(rf64 ? kRiffLimit : dataBytes);
    return b.data();
}

// Out-of-range samples clip in PCM instead of wrapping around.
int32_t toPcm24(float sample) {
    double scaled = std::nearbyint(static_cast<double>(sample) * 8388608.0);
    if (!(scaled > -8388608.0)) return -8388608;  // also catches NaN
    return static_cast<int32_t>(std::min(scaled, 8388607.0));
}

bool writeAll(std::FILE* stream, const std::vector<unsigned char>& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace

WavWriter::~WavWriter() { discard(); }

bool WavWriter::open(const std::string& path, int channels, int sampleRate, SampleFormat format, int64_t,
                     std::string& error) {
    discard();
    path_ = path;
    if (!output_.open(path, error)) return false;
    channels_ = channels;
    auto* file = new sf_private_tag();
    file->pcm24 = format == SampleFormat::Pcm24;
    file->sampleRate = sampleRate;
    file->stream = std::fopen(output_.temporaryPath().c_str(), "wb");
    // The header is written now with the sizes still zero and again at commit.
    if (!file->stream || !writeAll(file->stream, headerFor(*file, channels))) {
        error = path + ": cannot write WAV file: " + std::strerror(errno);
        if (file->stream) std::fclose(file->stream);
        delete file;
        output_.discard();
        return false;
    }
    file_ = file;
    return true;
}

bool WavWriter::write(const float* const* channels, int channelCount, int frames, std::string& error) {
    if (!file_ || channelCount != channels_) {
        error = path_ + ": WAV file is not open for " + std::to_string(channelCount) + " channels";
        return false;
    }
    std::vector<unsigned char>& bytes = file_->bytes;
    bytes.clear();
    bytes.reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels_) * 4);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels_; ++c) {
            if (file_->pcm24) {
                uint32_t v = static_cast<uint32_t>(toPcm24(channels[c][f]));
                bytes.insert(bytes.end(), {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                           static_cast<unsigned char>(v >> 16)});
            } else {
                unsigned char raw[4];
                std::memcpy(raw, &channels[c][f], 4);  // x86 is little-endian, as WAV is
                bytes.insert(bytes.end(), raw, raw + 4);
            }
        }
    }
    if (!writeAll(file_->stream, bytes)) {
        error = path_ + ": cannot write WAV file: " + std::strerror(errno);
        return false;
    }
    file_->frames += static_cast<uint64_t>(frames);
    return true;
}

bool WavWriter::commit(std::string& error) {
    if (!file_) {
        error = path_ + ": WAV file is not open";
        return false;
    }
    std::FILE* stream = file_->stream;
    bool finished = std::fseek(stream, 0, SEEK_SET) == 0 && writeAll(stream, headerFor(*file_, channels_)) &&
                    std::fflush(stream) == 0;
    std::string why = std::strerror(errno);
    finished = std::fclose(stream) == 0 && finished;
    delete file_;
    file_ = nullptr;
    if (!finished) {
        error = path_ + ": cannot finish WAV file: " + why;
        discard();
        return false;
    }
    return output_.commit(error);
}

void WavWriter::discard() {
    if (file_) {
        std::fclose(file_->stream);
        delete file_;
        file_ = nullptr;
    }
    output_.discard();
}

}  // namespace vstrender
