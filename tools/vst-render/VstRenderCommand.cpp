/*
 * Parses the command line and runs one of four modes: help text, plug-in info, an editor
 * screenshot, or a render. A render loads the MIDI file and refuses one longer than the cap. It
 * then renders into a WAV if a WAV path was given, and runs a benchmark if asked. renderToWav and
 * runInfo each load their own plug-in instance. Signal cleanup is installed only before a render,
 * and the WAV's temporary path is registered with it only during the render loop and commit. Each
 * failure goes through fail, which prints one stderr line and returns an exit code from
 * ExitCode.h.
 */
#include "VstRenderCommand.h"

#include <cstdio>
#include <iostream>

#include "Bench.h"
#include "ExitCode.h"
#include "MidiFile.h"
#include "PluginInfo.h"
#include "PluginSetup.h"
#include "ProgressBar.h"
#include "RenderLoop.h"
#include "RenderOptions.h"
#include "SignalCleanup.h"
#include "WavWriter.h"

#ifdef VST_RENDER_HAS_EDITOR_SCREENSHOT
#include "EditorScreenshot.h"
#endif

namespace vstrender {

namespace {

// Longer renders are almost surely a broken or hostile file (ticks near the
// format's limit), not music; they would fill the disk before finishing.
constexpr double kMaxRenderSeconds = 4.0 * 3600.0;

// Prints the single error line with the tool's prefix and hands the code back, so callers can
// write return fail(...) directly.
int fail(int code, const std::string& message) {
    std::fprintf(stderr, "vst-render: %s\n", message.c_str());
    return code;
}

int runInfo(const RenderOptions& options, std::ostream& out) {
    int code = kExitOk;
    std::string error;
    // loadPlugin signals failure by a null result and fills both code and error; code is then the
    // exit status passed on.
    auto plugin = loadPlugin(options.pluginPath, options.sampleRate, options.blockSize, code, error);
    if (!plugin) return fail(code, error);
    printPluginInfo(*plugin, out);
    return kExitOk;
}

int runScreenshot(const RenderOptions& options) {
#ifdef VST_RENDER_HAS_EDITOR_SCREENSHOT
    int code = kExitOk;
    std::string error;
    auto plugin = loadPlugin(options.pluginPath, options.sampleRate, options.blockSize, code, error);
    if (!plugin) return fail(code, error);
    // A nonzero result means failure; an empty message gets a generic text so the stderr line
    // never ends at the prefix.
    if (takeEditorScreenshot(*plugin, options.screenshotPath, error, options.screenshotScale) != 0)
        return fail(kExitScreenshotFailed, error.empty() ? "editor screenshot failed" : error);
    return kExitOk;
#else
    (void)options;
    return fail(kExitScreenshotFailed, "--screenshot: vst-render was not built with editor support");
#endif
}

int renderToWav(const RenderOptions& options, const midi::MidiFile& file) {
    int code = kExitOk;
    std::string error;
    auto plugin = loadPlugin(options.pluginPath, options.sampleRate, options.blockSize, code, error);
    if (!plugin) return fail(code, error);
    // Program and parameter values come from the command line, so a failure to apply them counts
    // as a bad option rather than a load failure.
    if (!applyProgramAndParameters(*plugin, options, error)) return fail(kExitBadOption, error);

    // totalFrames covers the MIDI length plus the tail; handing it to open lets the writer pick
    // RF64 before any audio is written.
    EventSchedule schedule = EventSchedule::fromMidiFile(file, options.sampleRate, options.tailSeconds);
    toolwav::WavWriter wav;
    const auto format = options.pcm24 ? toolwav::SampleFormat::Pcm24 : toolwav::SampleFormat::Float32;
    if (!wav.open(options.wavPath, plugin->numOutputs(), options.sampleRate, format, schedule.totalFrames, error))
        return fail(kExitWavFailed, error);
    // Registered only after open succeeded, because only then does the temporary file exist; a
    // fatal signal from here until the reset below removes it.
    setFileToRemoveOnSignal(wav.temporaryPath());
    ProgressBar progress(stderr, options.sampleRate);
    RenderLoop loop(*plugin, {options.blockSize, options.splitAtEvents});
    WavSink sink(wav);
    // commit runs only if the loop succeeded; otherwise the writer's destructor removes the
    // temporary file when wav goes out of scope.
    bool written = loop.run(schedule, sink, &progress, error) && wav.commit(error);
    // Forgotten on both outcomes before returning, so a later signal does not act on a path this
    // render is done with.
    setFileToRemoveOnSignal({});
    if (!written) return fail(kExitWavFailed, error);
    return kExitOk;
}

int runRender(const RenderOptions& options, std::ostream& out) {
    midi::MidiFile file;
    std::string error;
    // Each load result maps to its own exit code; Ok falls through to the length check.
    switch (midi::MidiFile::load(options.midiPath, file, error)) {
        case midi::MidiLoadResult::Unreadable:
            return fail(kExitMidiUnreadable, error);
        case midi::MidiLoadResult::Malformed:
            return fail(kExitMidiMalformed, error);
        case midi::MidiLoadResult::Ok:
            break;
    }
    // Checked before any plug-in is loaded or file created: a 14399 s file with a 2 s tail gives
    // 14401 > 14400 and is refused. The message truncates the length to whole seconds.
    if (file.lengthSeconds() + options.tailSeconds > kMaxRenderSeconds)
        return fail(kExitMidiMalformed, options.midiPath + ": the MIDI file lasts " +
                                            std::to_string(static_cast<long long>(file.lengthSeconds())) +
                                            " s; vst-render renders at most 4 hours");
    // An empty WAV path skips rendering, so a bench-only run writes no file; a failed render
    // returns before the bench runs.
    if (!options.wavPath.empty()) {
        int code = renderToWav(options, file);
        if (code != kExitOk) return code;
    }
    if (options.bench) {
        BenchResult result;
        int code = kExitOk;
        // runBench fills code on failure in the same way loadPlugin does.
        if (!runBench(options, file, result, code, error)) return fail(code, error);
        out << formatBenchResult(result);
    }
    return kExitOk;
}

}  // namespace

int runVstRender(int argc, const char* const* argv, std::ostream& out) {
    RenderOptions options;
    std::string error;
    if (!parseRenderOptions(argc, argv, options, error)) return fail(kExitBadOption, error);
    switch (options.mode) {
        case Mode::Help:
            out << usageText();
            return kExitOk;
        case Mode::Info:
            return runInfo(options, out);
        case Mode::Screenshot:
            return runScreenshot(options);
        case Mode::Render:
            break;
    }
    // Installed only for Render mode, since help, info and screenshot create no temporary WAV.
    installSignalCleanup();
    return runRender(options, out);
}

}  // namespace vstrender
