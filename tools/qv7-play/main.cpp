// qv7-play SONG.qv7m SETTINGS.qv7 OUT.wav [--rate HZ]
//
// Renders a song recorded by synth A (the song file and the settings file its
// recorder writes) into a stereo 32-bit float WAV. Any problem with the input
// gives one line on stderr, a non-zero exit and no WAV.
#include <sndfile.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "InputFile.h"
#include "OutputFile.h"
#include "SongPlayer.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kInputError = 1;

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "qv7-play: %s\n", message.c_str());
    return code;
}

// Recorded songs are far smaller; a bigger file is not worth reading.
constexpr std::size_t kMaxInputBytes = 64u * 1024u * 1024u;

bool readInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (toolfiles::readInputFile(path, kMaxInputBytes, bytes, error) == toolfiles::InputResult::Ok) return true;
    error = path + ": cannot be read: " + error;
    return false;
}

bool parseRate(const char* text, int& rate) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!end || *end || value < 8000 || value > 384000) return false;
    rate = static_cast<int>(value);
    return true;
}

// The WAV is written into a temporary file that reaches its destination only
// when complete (OutputFile.h).
class WavOutput {
public:
    bool open(const std::string& path, int rate, std::string& error) {
        path_ = path;
        if (!output_.open(path, error)) return false;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        file_ = sf_open(output_.temporaryPath().c_str(), SFM_WRITE, &info);
        if (!file_) error = path + ": cannot be written (" + sf_strerror(nullptr) + ")";
        return file_ != nullptr;
    }

    bool write(const float* left, const float* right, int frames) {
        float interleaved[2 * 256];
        for (int done = 0; done < frames;) {
            int n = std::min(frames - done, 256);
            for (int i = 0; i < n; ++i) {
                interleaved[2 * i] = left[done + i];
                interleaved[2 * i + 1] = right[done + i];
            }
            if (sf_writef_float(file_, interleaved, n) != n) return false;
            done += n;
        }
        return true;
    }

    bool commit(std::string& error) {
        bool closed = sf_close(file_) == 0;
        file_ = nullptr;
        if (!closed) {
            error = path_ + ": writing failed";
            return false;
        }
        return output_.commit(error);
    }

    ~WavOutput() {
        if (file_) sf_close(file_);
    }

private:
    SNDFILE* file_ = nullptr;
    std::string path_;
    toolfiles::OutputFile output_;
};

}  // namespace

int main(int argc, char** argv) {
    // A reader of standard output or of a FIFO that goes away makes the write
    // fail, which removes the temporary WAV, instead of ending the process.
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::vector<std::string> paths;
    qv7play::PlayOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--rate") {
            if (i + 1 >= argc || !parseRate(argv[++i], options.sampleRate))
                return fail(kUsageError, "--rate needs a sample rate from 8000 to 384000");
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 3) return fail(kUsageError, "usage: qv7-play SONG.qv7m SETTINGS.qv7 OUT.wav [--rate HZ]");

    std::vector<uint8_t> songBytes, settingsBytes;
    std::string error;
    if (!readInput(paths[0], songBytes, error) || !readInput(paths[1], settingsBytes, error))
        return fail(kInputError, error);
    synth_a::Song song;
    if (!synth_a::parseSong(songBytes.data(), songBytes.size(), song, error))
        return fail(kInputError, paths[0] + ": " + error);
    std::vector<synth_a::InstanceSettings> settings;
    if (!synth_a::parseSettings(settingsBytes.data(), settingsBytes.size(),
                                settings, error))
        return fail(kInputError, paths[1] + ": " + error);

    WavOutput wav;
    if (!wav.open(paths[2], options.sampleRate, error)) return fail(kInputError, error);
    auto sink = [&wav](const float* left, const float* right, int frames) { return wav.write(left, right, frames); };
    if (!qv7play::playSong(song, settings, options, sink, error)) return fail(kInputError, error);
    if (!wav.commit(error)) return fail(kInputError, error);
    return 0;
}
