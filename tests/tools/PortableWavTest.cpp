// The portable WAV encoder (the one Windows builds use) writes files that
// libsndfile reads back as written.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WavWriter.h"

namespace {

namespace fs = std::filesystem;

struct ReadBack {
    SF_INFO info{};
    std::vector<float> interleaved;
};

ReadBack readWav(const std::string& path) {
    ReadBack result;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &result.info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (!file) return result;
    result.interleaved.resize(static_cast<size_t>(result.info.frames * result.info.channels));
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    sf_readf_float(file, result.interleaved.data(), result.info.frames);
    sf_close(file);
    return result;
}

class PortableWav : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("portable-wav-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Two blocks of two channels: the header must count both.
    std::string write(toolwav::SampleFormat format, const std::vector<float>& left, const std::vector<float>& right) {
        const std::string path = (dir / "out.wav").string();
        toolwav::WavWriter wav;
        std::string error;
        EXPECT_TRUE(wav.open(path, 2, 48000, format, 0, error)) << error;
        const int half = static_cast<int>(left.size() / 2);
        for (int block = 0; block < 2; ++block) {
            const float* channels[] = {left.data() + block * half, right.data() + block * half};
            EXPECT_TRUE(wav.write(channels, 2, half, error)) << error;
        }
        EXPECT_TRUE(wav.commit(error)) << error;
        return path;
    }

    fs::path dir;
};

TEST_F(PortableWav, FloatSamplesReadBackExactly) {
    const std::vector<float> left = {0.0f, 0.25f, -1.0f, 1.5f}, right = {1e-30f, -0.75f, 0.125f, -2.0f};
    const ReadBack back = readWav(write(toolwav::SampleFormat::Float32, left, right));
    EXPECT_EQ(back.info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(back.info.samplerate, 48000);
    EXPECT_EQ(back.info.channels, 2);
    EXPECT_EQ(back.interleaved, (std::vector<float>{0.0f, 1e-30f, 0.25f, -0.75f, -1.0f, 0.125f, 1.5f, -2.0f}));
}

// 24-bit samples round to the nearest step and clip instead of wrapping.
TEST_F(PortableWav, Pcm24RoundsAndClips) {
    const std::vector<float> left = {0.5f, 2.0f, -3.0f, 0.0f}, right = {-0.5f, 1.0f, -1.0f, 1.0f / 8388608.0f};
    const ReadBack back = readWav(write(toolwav::SampleFormat::Pcm24, left, right));
    EXPECT_EQ(back.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
    const float top = 8388607.0f / 8388608.0f;
    EXPECT_EQ(back.interleaved, (std::vector<float>{0.5f, -0.5f, top, top, -1.0f, -1.0f, 0.0f, 1.0f / 8388608.0f}));
}

}  // namespace
