// Where vst-render puts its WAV: standard output, a FIFO and a character device
// get the same WAV a regular file gets and are never replaced; a symbolic link
// to a file stays a link. No temporary file is left anywhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "RunProcess.h"
#include "TestPlugins.h"

namespace fs = std::filesystem;

namespace {

// Every run is bounded, so that a tool blocked on a FIFO cannot hang the test.
constexpr const char* kTimeout = "/usr/bin/timeout";
constexpr const char* kTimeLimitSeconds = "60";

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples of a WAV held in memory (the header differs from run to run: it
// carries the time it was written).
std::vector<float> samplesOf(const std::string& wav, const fs::path& scratch) {
    std::ofstream(scratch, std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
    SF_INFO info{};
    SNDFILE* file = sf_open(scratch.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    fs::remove(scratch);
    return samples;
}

// Reads a FIFO until its writer has been and gone (or the tool has ended).
std::string drainFifo(const fs::path& fifo, const std::atomic<bool>& toolEnded) {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return {};
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    char chunk[65536];
    while (std::chrono::steady_clock::now() < deadline) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            data.append(chunk, static_cast<size_t>(got));
            continue;
        }
        // 0: no writer has the FIFO open (not yet, or no more); -1: nothing written yet.
        if (got == 0 && (!data.empty() || toolEnded)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
    return data;
}

class VstRenderOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vst-render-output-" + std::to_string(::getpid()));
        fs::create_directories(dir / "tmp");
        ProcessResult toFile = render((dir / "reference.wav").string());
        ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
        reference = samplesOf(readBytes(dir / "reference.wav"), dir / "reference.wav");
        ASSERT_FALSE(reference.empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The tool's temporary files go to a folder of the test's own.
    ProcessResult render(const std::string& output) {
        return runProcess(kTimeout,
                          {kTimeLimitSeconds, vstRenderPath(), recordingPluginPath(), examplePath("chords.mid"), output},
                          {"TMPDIR=" + (dir / "tmp").string()});
    }
    void expectNoTemporaryFiles() {
        EXPECT_TRUE(fs::is_empty(dir / "tmp"));
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
    }

    fs::path dir;
    std::vector<float> reference;
};

TEST_F(VstRenderOutputTest, StandardOutputGetsTheWav) {
    ProcessResult result = render("-");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(samplesOf(result.out, dir / "received.wav") == reference);
    expectNoTemporaryFiles();
}

TEST_F(VstRenderOutputTest, FifoGetsTheWavAndStaysAFifo) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    std::atomic<bool> ended{false};
    ProcessResult result;
    std::thread tool([&] {
        result = render(fifo.string());
        ended = true;
    });
    const std::string received = drainFifo(fifo, ended);
    tool.join();
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(samplesOf(received, dir / "received.wav") == reference);
    EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
    expectNoTemporaryFiles();
}

TEST_F(VstRenderOutputTest, CharacterDeviceIsWrittenNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    // A node of the null device of the test's own: the system's /dev/null is never touched.
    const fs::path device = dir / "null";
    const dev_t null = makedev(1, 3);
    if (::mknod(device.c_str(), S_IFCHR | 0666, null) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    const int probe = ::open(device.c_str(), O_WRONLY);
    if (probe < 0) GTEST_SKIP() << "device nodes do not work on this file system: " << std::strerror(errno);
    ::close(probe);

    ProcessResult result = render(device.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    struct stat info {};
    ASSERT_EQ(::lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device node was replaced";
    EXPECT_EQ(info.st_rdev, null);
    expectNoTemporaryFiles();
}

TEST_F(VstRenderOutputTest, SymbolicLinkToAFileStaysALink) {
    const fs::path target = dir / "kept.wav";
    std::ofstream(target) << "an earlier render";
    const fs::path link = dir / "link.wav";
    fs::create_symlink(target, link);
    ProcessResult result = render(link.string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(samplesOf(readBytes(target), dir / "received.wav") == reference);
    expectNoTemporaryFiles();
}

}  // namespace
