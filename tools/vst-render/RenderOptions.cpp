/*
 * Parses the vst-render command line into RenderOptions and builds the --help text. OptionReader
 * walks argv once. Options are checked and stored as they appear, while other arguments are
 * collected and assigned to paths only after the walk, when the mode is known. The mode starts as
 * Render and may become Info or Screenshot once, or Help, which skips the file checks. Every
 * failure leaves one line in the shared error string and returns false up the chain.
 */
#include "RenderOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "ExitCode.h"

namespace vstrender {

namespace {

// Inclusive bounds handed to parseInt and parseDouble for --rate, --block, --tail and
// --bench-runs.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;
constexpr int kMaxBlock = 65536;
constexpr double kMaxTailSeconds = 3600.0;
constexpr int kMaxBenchRuns = 100;

// Uses strtol in base 10. The whole text must be consumed and errno must stay clear, so "12x"
// fails and so does a value too large for long. The bounds are inclusive, and strtol still accepts
// leading whitespace and a sign.
bool parseInt(const std::string& text, long min, long max, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

// Works as parseInt does, with isfinite also rejecting inf and nan, which strtod itself accepts.
bool parseDouble(const std::string& text, double min, double max, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != 0 || !std::isfinite(value) || value < min || value > max) return false;
    out = value;
    return true;
}

// Decides whether a --param key is an index. A key with any other character, even a sign, is taken
// as a name.
bool isAllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// INDEX_OR_NAME=VALUE; the last '=' separates, so a name may contain one.
bool parseParameter(const std::string& text, ParameterSetting& setting, std::string& error) {
    // A leading "=" would leave an empty key, so it is rejected. With "a=b=0.5" the key is "a=b"
    // and the value is 0.5.
    size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0) {
        error = "--param needs INDEX_OR_NAME=VALUE, got '" + text + "'";
        return false;
    }
    std::string key = text.substr(0, equals);
    double value = 0.0;
    // An empty value after "=" fails here, because parseDouble rejects empty text.
    if (!parseDouble(text.substr(equals + 1), 0.0, 1.0, value)) {
        error = "--param " + key + ": the value must be a number from 0 to 1 (normalised), got '" +
                text.substr(equals + 1) + "'";
        return false;
    }
    setting.value = static_cast<float>(value);
    if (isAllDigits(key)) {
        // All-digit keys above 2^30 fail the range check rather than becoming names.
        if (!parseInt(key, 0, 1 << 30, setting.index)) {
            error = "--param: parameter index " + key + " is out of range";
            return false;
        }
    } else {
        setting.name = key;
    }
    return true;
}

class OptionReader {
public:
    OptionReader(int argc, const char* const* argv, RenderOptions& options, std::string& error)
        : argc_(argc), argv_(argv), options_(options), error_(error) {}

    // index_ is a member so that value can consume the next argument, and the loop then skips it.
    bool run() {
        for (index_ = 1; index_ < argc_; ++index_) {
            std::string arg = argv_[index_];
            // Everything after "--" is positional, even text starting with "-".
            if (arg == "--") {
                for (++index_; index_ < argc_; ++index_) positional_.push_back(argv_[index_]);
                break;
            }
            // A lone "-" is positional, so it can name standard output as OUT.wav.
            if (arg.size() > 1 && arg[0] == '-') {
                if (!option(arg)) return false;
            } else {
                positional_.push_back(arg);
            }
        }
        // Help skips the file checks, so --help works with no file arguments.
        return options_.mode == Mode::Help || assignPositional();
    }

private:
    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    // The value of an option, given as "--name value" or "--name=value".
    bool value(const std::string& name, const std::string& inlineValue, bool hasInline, std::string& out) {
        if (hasInline) {
            out = inlineValue;
            return true;
        }
        // Otherwise it consumes the next argv entry, so "--tail -1" takes "-1" as the value and
        // then fails the range check.
        if (index_ + 1 >= argc_) return fail(name + " needs a value");
        out = argv_[++index_];
        return true;
    }

    bool option(const std::string& arg) {
        size_t equals = arg.find('=');
        // Only arguments starting with "--" split at "="; "-h=x" stays whole and is reported as
        // unknown.
        bool hasInline = equals != std::string::npos && arg.rfind("--", 0) == 0;
        std::string name = hasInline ? arg.substr(0, equals) : arg;
        std::string inlineValue = hasInline ? arg.substr(equals + 1) : std::string();
        // Boolean options reject an inline value, such as "--pcm24=1".
        auto flag = [&](bool& target) {
            if (hasInline) return fail(name + " takes no value");
            target = true;
            return true;
        };
        std::string text;
        // Set directly rather than through setMode, so Help replaces any mode already chosen.
        if (name == "--help" || name == "-h") {
            options_.mode = Mode::Help;
            return true;
        }
        if (name == "--info") {
            // The local only lets flag reject "--info=x"; the mode itself goes through setMode.
            bool info = false;
            if (!flag(info)) return false;
            return setMode(Mode::Info, name);
        }
        if (name == "--split-at-events") return flag(options_.splitAtEvents);
        if (name == "--pcm24") return flag(options_.pcm24);
        if (name == "--bench") return flag(options_.bench);
        if (name == "--rate") {
            if (!value(name, inlineValue, hasInline, text)) return false;
            if (!parseInt(text, kMinRate, kMaxRate, options_.sampleRate))
                return fail("--rate must be a whole number of hertz from " + std::to_string(kMinRate) + " to " +
                            std::to_string(kMaxRate) + ", got '" + text + "'");
            return true;
        }
        if (name == "--block") {
            if (!value(name, inlineValue, hasInline, text)) return false;
            if (!parseInt(text, 1, kMaxBlock, options_.blockSize))
                return fail("--block must be a whole number from 1 to " + std::to_string(kMaxBlock) + ", got '" +
                            text + "'");
            return true;
        }
        if (name == "--program") {
            if (!value(name, inlineValue, hasInline, text)) return false;
            if (!parseInt(text, 0, 1 << 30, options_.program))
                return fail("--program must be a program number from 0, got '" + text + "'");
            return true;
        }
        if (name == "--tail") {
            if (!value(name, inlineValue, hasInline, text)) return false;
            if (!parseDouble(text, 0.0, kMaxTailSeconds, options_.tailSeconds))
                return fail("--tail must be a number of seconds from 0 to " +
                            std::to_string(static_cast<int>(kMaxTailSeconds)) + ", got '" + text + "'");
            return true;
        }
        if (name == "--bench-runs") {
            if (!value(name, inlineValue, hasInline, text)) return false;
            if (!parseInt(text, 1, kMaxBenchRuns, options_.benchRuns))
                return fail("--bench-runs must be a whole number from 1 to " + std::to_string(kMaxBenchRuns));
            return true;
        }
        if (name == "--param") {
            if (!value(name, inlineValue, hasInline, text)) return false;
            ParameterSetting setting;
            if (!parseParameter(text, setting, error_)) return false;
            options_.parameters.push_back(setting);
            return true;
        }
        if (name == "--scale") {
            if (!value(name, inlineValue, hasInline, text)) return false;
            if (!parseDouble(text, 1.0, 3.0, options_.screenshotScale))
                return fail("--scale must be a factor from 1 to 3, got '" + text + "'");
            return true;
        }
        if (name == "--screenshot") {
            if (!value(name, inlineValue, hasInline, options_.screenshotPath)) return false;
            // "--screenshot=" gives an empty path and is rejected here.
            if (options_.screenshotPath.empty()) return fail("--screenshot needs a PNG file name");
            return setMode(Mode::Screenshot, name);
        }
        return fail("unknown option " + name + " (see --help)");
    }

    bool setMode(Mode mode, const std::string& name) {
        // The same mode given twice is accepted. A different mode after Info or Screenshot fails,
        // and so does any mode after Help.
        if (options_.mode != Mode::Render && options_.mode != mode)
            return fail(name + " cannot be combined with --info or --screenshot");
        options_.mode = mode;
        return true;
    }

    bool assignPositional() {
        size_t count = positional_.size();
        // screenshotScale stays 0 unless --scale was given, because its parse minimum is 1, so
        // this catches --scale without --screenshot.
        if (options_.screenshotScale > 0 && options_.mode != Mode::Screenshot)
            return fail("--scale goes with --screenshot");
        if (options_.mode == Mode::Info || options_.mode == Mode::Screenshot) {
            if (options_.bench) return fail("--bench needs a MIDI file to render, not --info or --screenshot");
            if (count != 1)
                return fail(std::string(options_.mode == Mode::Info ? "--info" : "--screenshot") +
                            " takes exactly one plug-in file");
            options_.pluginPath = positional_[0];
            return true;
        }
        // With --bench, OUT.wav is optional and two or three file arguments are accepted;
        // otherwise exactly three are needed.
        size_t minimum = options_.bench ? 2 : 3;
        if (count < minimum || count > 3)
            return fail(std::string("expected PLUGIN.so IN.mid ") + (options_.bench ? "[OUT.wav]" : "OUT.wav") +
                        ", got " + std::to_string(count) + " file argument" + (count == 1 ? "" : "s") +
                        " (see --help)");
        options_.pluginPath = positional_[0];
        options_.midiPath = positional_[1];
        if (count == 3) options_.wavPath = positional_[2];
        // The report would land in the middle of the WAV's bytes.
        if (options_.bench && options_.wavPath == "-")
            return fail("--bench prints to standard output; give OUT.wav as a file");
        return true;
    }

    int argc_;
    const char* const* argv_;
    RenderOptions& options_;
    std::string& error_;
    int index_ = 1;
    std::vector<std::string> positional_;
};

}  // namespace

bool parseRenderOptions(int argc, const char* const* argv, RenderOptions& options, std::string& error) {
    // Reset first, so no value from an earlier call survives.
    options = RenderOptions{};
    return OptionReader(argc, argv, options, error).run();
}

std::string usageText() {
    std::ostringstream text;
    text << "usage: vst-render PLUGIN.so IN.mid OUT.wav [options]\n"
            "       vst-render --info PLUGIN.so\n"
            "       vst-render --screenshot OUT.png [--scale F] PLUGIN.so\n"
            "\n"
            "Renders a Standard MIDI File (format 0 or 1) through a VST 2 instrument into a WAV file.\n"
            "OUT.wav may be - (standard output), a FIFO or a character device: each gets the finished\n"
            "WAV and stays what it is; a regular file is replaced only once the WAV is complete.\n"
            "IN.mid is a regular file or a pipe of at most 64 MB.\n"
            "\n"
            "options:\n"
            "  --rate HZ                     sample rate (default 44100)\n"
            "  --block N                     frames per process call (default 512)\n"
            "  --program N                   select program N before rendering\n"
            "  --param INDEX_OR_NAME=VALUE   set a parameter to a normalised value 0..1 (repeatable);\n"
            "                                a name that several parameters share needs the index\n"
            "  --tail SECONDS                keep rendering after the last event (default 2)\n"
            "  --split-at-events             cut blocks at event positions so that every event\n"
            "                                arrives at the start of a block\n"
            "  --pcm24                       write 24-bit PCM instead of 32-bit float\n"
            "  --info                        print the plug-in's identity, parameters, programs and\n"
            "                                capabilities (no MIDI or WAV needed)\n"
            "  --bench                       print CPU seconds per second of audio and the realtime\n"
            "                                factor, the median of several renders with a fresh plug-in\n"
            "                                each; OUT.wav is optional and written once when given\n"
            "  --bench-runs N                renders for --bench (default 5)\n"
            "  --screenshot OUT.png          save a picture of the plug-in's editor\n"
            "  --scale F                     with --screenshot: the editor drawn at factor F (1 to 3)\n"
            "  --help                        this text\n"
            "\n"
            "exit codes:\n";
    // Codes below 10 get one more space, so the meanings line up for one- and two-digit codes: "
    // 3   ..." and "  12  ...".
    for (const ExitCodeInfo& info : kExitCodeTable) text << "  " << info.code << (info.code < 10 ? "   " : "  ") << info.meaning << "\n";
    return text.str();
}

}  // namespace vstrender
