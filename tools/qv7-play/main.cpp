// qv7-play SONG.qv7m SETTINGS.qv7 OUT.wav [--rate HZ]
//
// Renders a song recorded by synth A (the song file and the settings file its
// recorder writes) into a stereo 32-bit float WAV. Any problem with the input
// gives one line on stderr, a non-zero exit and no WAV.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "InputFile.h"
#include "SongPlayer.h"
#include "WavWriter.h"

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

    // The WAV reaches its destination only when complete (OutputFile.h).
    toolwav::WavWriter wav;
    if (!wav.open(paths[2], 2, options.sampleRate, toolwav::SampleFormat::Float32, 0, error))
        return fail(kInputError, error);
    auto sink = [&wav, &error](const float* left, const float* right, int frames) {
        const float* channels[] = {left, right};
        return wav.write(channels, 2, frames, error);
    };
    if (!qv7play::playSong(song, settings, options, sink, error)) return fail(kInputError, error);
    if (!wav.commit(error)) return fail(kInputError, error);
    return 0;
}
