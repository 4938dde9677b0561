// Exit codes of vst-render: one per kind of failure, so that scripts can tell
// a bad MIDI file from a plug-in that would not load. --help lists them.
#pragma once

namespace vstrender {

enum ExitCode : int {
    kExitOk = 0,
    kExitInternal = 1,         // anything not listed below
    kExitBadOption = 2,        // bad command line, unknown parameter or program
    kExitMidiUnreadable = 3,   // MIDI file missing or unreadable
    kExitMidiMalformed = 4,    // MIDI file not a valid Standard MIDI File
    kExitPluginNotLoaded = 5,  // plug-in library cannot be loaded
    kExitNoEntryPoint = 6,     // library has no VST entry point
    kExitNoEffect = 7,         // entry point returned no effect (or not a VST effect)
    kExitUnusablePlugin = 8,   // plug-in loaded but cannot render (no outputs)
    kExitWavFailed = 9,        // output file cannot be written
    kExitScreenshotFailed = 10,  // editor screenshot not available or failed
};

struct ExitCodeInfo {
    int code;
    const char* meaning;
};

inline constexpr ExitCodeInfo kExitCodeTable[] = {
    {kExitOk, "success"},
    {kExitInternal, "unexpected internal error"},
    {kExitBadOption, "bad option or argument (also an unknown or ambiguous --param name, --program out of range)"},
    {kExitMidiUnreadable, "MIDI file missing or unreadable"},
    {kExitMidiMalformed, "MIDI file malformed or too long"},
    {kExitPluginNotLoaded, "plug-in library cannot be loaded"},
    {kExitNoEntryPoint, "plug-in library has no VST entry point"},
    {kExitNoEffect, "plug-in entry point returned no (valid) effect"},
    {kExitUnusablePlugin, "plug-in cannot render (no outputs)"},
    {kExitWavFailed, "output WAV cannot be written"},
    {kExitScreenshotFailed, "editor screenshot unavailable or failed"},
};

}  // namespace vstrender
