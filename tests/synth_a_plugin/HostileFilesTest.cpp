// Whatever lies under the names of the song recorder's files (in the working
// directory), of the bank file (beside the plug-in) and of the temporary files
// that replace them: a link to another file,
// a FIFO, a folder, a device, a huge sparse file, an unreadable file. The
// plug-in must load without waiting, play, change nothing it does not own and
// leave the thing in place as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "synth_a/files/BankFile.h"
#include "synth_a/files/FileReplacement.h"
#include "PluginTestSupport.h"
#include "synth_a/files/SongFormat.h"

namespace synth_a::test {
namespace {

namespace fs = std::filesystem;

constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr uint64_t kHugeSize = uint64_t{8} << 30;  // sparse: takes no disk space
constexpr long kMemoryLimitKb = 1L << 20;           // far below the huge file's size
const std::vector<uint8_t> kVictimBytes = {'k', 'e', 'e', 'p', ' ', 'm', 'e'};

enum class Kind { LinkToVictim, Fifo, Folder, Device, HugeSparseFile, UnreadableFile };

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::LinkToVictim: return "LinkToVictim";
        case Kind::Fifo: return "Fifo";
        case Kind::Folder: return "Folder";
        case Kind::Device: return "Device";
        case Kind::HugeSparseFile: return "HugeSparseFile";
        case Kind::UnreadableFile: return "UnreadableFile";
    }
    return "";
}

bool isRecorderName(const std::string& name) {
    return name == kCaptureFileName || name == kLogFileName || name == kSongFileName || name == kSettingsFileName;
}

struct Case {
    std::string name;  // file name in the test's folder
    Kind kind;
};

// Child exit codes.
enum Result { Played = 0, NotLoaded = 1, Silent = 2, TooMuchMemory = 3 };

// Loads the plug-in, plays a note and lets it go again: the whole life of an
// instance, with every file the recorder and the bank touch.
int playOnce(const std::string& pluginPath) {
    std::string error;
    auto plugin = vst2::HostedPlugin::load(pluginPath, &error);
    if (!plugin) return NotLoaded;
    plugin->start(44100.0, 256);
    plugin->sendEvents({noteOn(0, 60)});
    const float peak = renderPeak(*plugin, 4096);
    plugin->sendEvents({noteOff(0, 60)});
    renderPeak(*plugin, 1024);
    plugin.reset();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (usage.ru_maxrss > kMemoryLimitKb) return TooMuchMemory;
    return peak > 0.01f ? Played : Silent;
}

class HostileFiles : public ::testing::TestWithParam<Case> {
protected:
    // Makes the thing; false (with the test skipped) where this system cannot.
    bool plant(const std::string& path, Kind kind) {
        switch (kind) {
            case Kind::LinkToVictim:
                fs::create_directory(victimFolder);
                writeFile(victim, kVictimBytes);
                fs::create_symlink(victim, path);
                return true;
            case Kind::Fifo: return mkfifo(path.c_str(), 0666) == 0;
            case Kind::Folder: return fs::create_directory(path);
            case Kind::Device:
                // A copy of the null device: harmless whatever is written to it.
                if (geteuid() != 0) return false;
                return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            case Kind::HugeSparseFile: {
                const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0666);
                const bool made = fd >= 0 && ftruncate(fd, static_cast<off_t>(kHugeSize)) == 0;
                if (fd >= 0) close(fd);
                return made;
            }
            case Kind::UnreadableFile:
                writeFile(path, kVictimBytes);
                return chmod(path.c_str(), 0) == 0;
        }
        return false;
    }

    // The thing is still what it was: not replaced, not followed, not emptied.
    void expectUnchanged(const std::string& path, Kind kind, bool recorderFile) {
        const fs::file_status status = fs::symlink_status(path);
        switch (kind) {
            case Kind::LinkToVictim:
                EXPECT_TRUE(fs::is_symlink(status));
                EXPECT_EQ(readFile(victim), kVictimBytes);
                EXPECT_EQ(fs::read_symlink(path), victim);
                break;
            case Kind::Fifo: EXPECT_TRUE(fs::is_fifo(status)); break;
            case Kind::Folder: EXPECT_TRUE(fs::is_directory(status) && fs::is_empty(path)); break;
            case Kind::Device: EXPECT_TRUE(fs::is_character_file(status)); break;
            case Kind::HugeSparseFile:
            case Kind::UnreadableFile:
                // Under the recorder's own names a plain file is the recorder's
                // to replace; the bank file is only read.
                if (!recorderFile) {
                    EXPECT_TRUE(fs::is_regular_file(status));
                    EXPECT_EQ(fs::file_size(path), kind == Kind::HugeSparseFile ? kHugeSize : kVictimBytes.size());
                }
                break;
        }
    }

    ScratchFolder folder;
    WorkingDirectory cwd{folder.path()};
    std::string victimFolder = folder.file("elsewhere");
    std::string victim = victimFolder + "/victim";
};

TEST_P(HostileFiles, ThePluginPlaysAndLeavesThemAlone) {
    const Case& c = GetParam();
    const std::string plugin = copyPlugin(folder.path());
    const std::string path = folder.file(c.name);
    if (!plant(path, c.kind)) GTEST_SKIP() << "cannot make a " << kindName(c.kind) << " here (devices need root)";
    const bool recorderFile = c.name != kBankFileName;
    const bool recorderName = isRecorderName(c.name);

    const ChildOutcome outcome = runInChild([&] { return playOnce(plugin); }, kTimeLimit);
    ASSERT_TRUE(outcome.finished) << "the plug-in hung";
    ASSERT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exitCode, Played) << "1: not loaded, 2: silent, 3: read the huge file into memory";
    expectUnchanged(path, c.kind, recorderFile);

    // Anything but a plain file under one of its names keeps the recorder
    // idle, as in a folder where it cannot write: it leaves nothing behind.
    const bool plainFile = c.kind == Kind::HugeSparseFile || c.kind == Kind::UnreadableFile;
    if (recorderName && !plainFile) {
        for (const char* name : {kCaptureFileName, kLogFileName, kSongFileName, kSettingsFileName}) {
            if (name == c.name) continue;
            EXPECT_FALSE(fs::exists(fs::symlink_status(name))) << name;
        }
    }
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    // The song and settings files are written under temporary names first.
    for (const std::string& name :
         {std::string(kCaptureFileName), std::string(kLogFileName), std::string(kSongFileName),
          std::string(kSettingsFileName), std::string(kBankFileName), temporaryPathFor(kSongFileName),
          temporaryPathFor(kSettingsFileName)})
        for (Kind kind : {Kind::LinkToVictim, Kind::Fifo, Kind::Folder, Kind::Device, Kind::HugeSparseFile,
                          Kind::UnreadableFile})
            cases.push_back({name, kind});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AtEachName, HostileFiles, ::testing::ValuesIn(allCases()), [](const auto& info) {
    std::string name = info.param.name + "_" + kindName(info.param.kind);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// A file size limit reached while recording (a quota, a full disk behaves the
// same): the capture is cut short, so the song and settings of the earlier
// recording stay as they were, and the host is not ended by the size signal.
TEST(RecorderFileSizeLimit, ACutShortRecordingKeepsTheEarlierSong) {
    ScratchFolder folder;
    WorkingDirectory cwd(folder.path());
    const std::string plugin = copyPlugin(folder.path());
    const std::vector<uint8_t> earlierSong = {1, 2, 3}, earlierSettings = {4, 5, 6};
    writeFile(kSongFileName, earlierSong);
    writeFile(kSettingsFileName, earlierSettings);

    const ChildOutcome outcome = runInChild(
        [&] {
            signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 400;  // 80 captured events
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return NotLoaded;
            std::string error;
            auto synth = vst2::HostedPlugin::load(plugin, &error);
            if (!synth) return NotLoaded;
            synth->start(44100.0, 256);
            float peak = 0.f;
            for (int note = 0; note < 60; ++note) {
                synth->sendEvents({noteOn(0, 40 + note % 40)});
                peak = std::max(peak, renderPeak(*synth, 512));
                synth->sendEvents({noteOff(0, 40 + note % 40)});
            }
            synth.reset();
            return peak > 0.01f ? Played : Silent;
        },
        kTimeLimit);
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.signal, 0) << "ended by a signal";
    EXPECT_EQ(outcome.exitCode, Played);
    EXPECT_EQ(readFile(kSongFileName), earlierSong);
    EXPECT_EQ(readFile(kSettingsFileName), earlierSettings);
    EXPECT_LE(fs::file_size(kCaptureFileName), 400u);
}

}  // namespace
}  // namespace synth_a::test
