// WAV files written here, for builds without libsndfile: 32-bit float or
// 24-bit PCM, turning into RF64 when the data passes 4 GiB.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "WavEncoder.h"

namespace toolwav {

namespace {

// What the header describes.
struct Layout {
    bool pcm24 = false;
    int sampleRate = 0;
    // Counts frames written so far; it starts at zero, so the header written at open describes
    // empty data until finish rewrites it.
    uint64_t frames = 0;
};

// Header: RIFF, a JUNK chunk that becomes ds64 when the file turns out to
// need RF64, fmt, fact (float only), then the data chunk's header.
constexpr uint32_t kJunkSize = 28;
// fmt chunk format tags: IEEE float for Float32, integer PCM for Pcm24.
constexpr uint32_t kFormatFloat = 3;
constexpr uint32_t kFormatPcm = 1;
// Largest value a 32-bit chunk size can hold; past it the real sizes go into the ds64 chunk.
constexpr uint64_t kRiffLimit = 0xFFFFFFFFull;

// Appends four-character tags and little-endian integers in call order, each value cut to its
// field's width.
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

// Float, 2 channels, 1000 frames: blockAlign 8, dataBytes 8000, headerBytes 12+36+26+12+8 = 94,
// riffSize 8086, so a plain RIFF header.
std::vector<unsigned char> headerFor(const Layout& file, int channels) {
    const uint32_t bytesPerSample = file.pcm24 ? 3 : 4;
    const uint32_t blockAlign = bytesPerSample * static_cast<uint32_t>(channels);
    const uint64_t dataBytes = file.frames * blockAlign;
    const uint32_t formatSize = file.pcm24 ? 16 : 18;
    // The header length depends only on the sample format: the 28-byte JUNK chunk has exactly the
    // room of ds64's three 64-bit sizes and table count. The rewrite at finish therefore
    // overwrites the header in place without moving the data.
    const uint64_t headerBytes = 12 + (8 + kJunkSize) + (8 + formatSize) + (file.pcm24 ? 0 : 12) + 8;
    const uint64_t riffSize = headerBytes - 8 + dataBytes;
    const bool rf64 = riffSize > kRiffLimit;

    Bytes b;
    b.tag(rf64 ? "RF64" : "RIFF");
    // In RF64 the 32-bit size fields hold 0xFFFFFFFF, and readers take the real sizes from ds64.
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
    // Byte rate is sampleRate times blockAlign, e.g. 48000 × 8 = 384000 for stereo float.
    b.u32(static_cast<uint64_t>(file.sampleRate) * blockAlign);
    b.u16(blockAlign);
    b.u16(bytesPerSample * 8);
    if (!file.pcm24) {
        b.u16(0);  // no extension
        b.tag("fact");
        b.u32(4);
        // The fact chunk's 32-bit frame count is clamped rather than wrapped for very long files.
        b.u32(std::min(file.frames, kRiffLimit));
    }
    b.tag("data");
    b.u32(rf64 ? kRiffLimit : dataBytes);
    return b.data();
}

// Out-of-range samples clip in PCM instead of wrapping around.
int32_t toPcm24(float sample) {
    // Scales by 2^23 and rounds: 0.5 gives 4194304, while 1.0 gives 8388608, which the min below
    // clips to 8388607.
    double scaled = std::nearbyint(static_cast<double>(sample) * 8388608.0);
    if (!(scaled > -8388608.0)) return -8388608;  // also catches NaN
    return static_cast<int32_t>(std::min(scaled, 8388607.0));
}

bool writeAll(std::FILE* stream, const std::vector<unsigned char>& bytes) {
    // A short write counts as failure; callers then take errno as the reason.
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

// Emits the low n bytes of v, least significant first; for a 24-bit sample of -1 that is three
// 0xFF bytes.
void appendLittle(std::vector<unsigned char>& bytes, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

class PortableEncoder : public WavEncoder {
public:
    // Takes over the open stream; the destructor closes it unless finish already has.
    PortableEncoder(std::FILE* stream, const WavFormat& format)
        : stream_(stream), channels_(format.channels) {
        layout_.pcm24 = format.sampleFormat == SampleFormat::Pcm24;
        layout_.sampleRate = format.sampleRate;
    }
    ~PortableEncoder() override {
        if (stream_) std::fclose(stream_);
    }

    // The header goes in now with the sizes still zero and again at finish.
    bool writeHeader() { return writeAll(stream_, headerFor(layout_, channels_)); }

    bool write(const float* interleaved, int frames, std::string& why) override {
        const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
        bytes_.clear();
        // Four bytes per sample is enough room for both float and 24-bit output.
        bytes_.reserve(samples * 4);
        for (size_t i = 0; i < samples; ++i) {
            if (layout_.pcm24) {
                appendLittle(bytes_, static_cast<uint32_t>(toPcm24(interleaved[i])), 3);
            } else {
                uint32_t bits;
                // Copies the float's bit pattern so appendLittle writes it little-endian whatever
                // the host's byte order.
                std::memcpy(&bits, &interleaved[i], 4);
                appendLittle(bytes_, bits, 4);
            }
        }
        if (!writeAll(stream_, bytes_)) {
            why = std::strerror(errno);
            return false;
        }
        // Counted only after a complete write, so the final header describes only data that
        // reached the stream.
        layout_.frames += static_cast<uint64_t>(frames);
        return true;
    }

    bool finish(std::string& why) override {
        // Seeks back and rewrites the header with the final frame count; this is where a file past
        // the limit becomes RF64.
        bool finished = std::fseek(stream_, 0, SEEK_SET) == 0 && writeHeader() && std::fflush(stream_) == 0;
        // Taken before fclose, which may change errno; it is ignored when finish succeeds.
        why = std::strerror(errno);
        // fclose runs even when the rewrite failed, and a failed close also fails finish.
        finished = std::fclose(stream_) == 0 && finished;
        // Nulled so the destructor does not close the stream again.
        stream_ = nullptr;
        return finished;
    }

private:
    std::FILE* stream_;
    int channels_;
    Layout layout_;
    std::vector<unsigned char> bytes_;  // one block, ready for fwrite
};

}  // namespace

std::unique_ptr<WavEncoder> openWavEncoder(const std::string& file, const WavFormat& format, std::string& why) {
    std::FILE* stream = std::fopen(file.c_str(), "wb");
    if (!stream) {
        why = std::strerror(errno);
        return nullptr;
    }
    auto encoder = std::make_unique<PortableEncoder>(stream, format);
    // On failure the returned null drops the encoder, whose destructor closes the stream.
    if (!encoder->writeHeader()) {
        why = std::strerror(errno);
        return nullptr;
    }
    return encoder;
}

}  // namespace toolwav
