// Exit codes of the standalone applications: one per way a run can end, so
// that scripts and session managers can tell them apart. --help lists them.
#pragma once

namespace standalone {

enum ExitCode : int {
    kExitOk = 0,              // quit by the user (window closed, SIGINT, SIGTERM, SIGHUP)
    kExitInternal = 1,        // anything not listed below
    kExitBadOption = 2,       // bad command line
    kExitNoServer = 3,        // no JACK server to connect to, or ports/activation refused
    kExitServerGone = 4,      // the JACK server stopped or dropped the application
    kExitStateNotSaved = 5,   // quit as asked, but the state could not be saved
};

struct ExitCodeInfo {
    int code;
    const char* meaning;
};

inline constexpr ExitCodeInfo kExitCodeTable[] = {
    {kExitOk, "quit (window closed, SIGINT, SIGTERM or SIGHUP); the state was saved"},
    {kExitInternal, "unexpected internal error"},
    {kExitBadOption, "bad option or argument"},
    {kExitNoServer, "no JACK server running, or it refused the client, its ports or activation"},
    {kExitServerGone, "the JACK server stopped or shut the client down (the state was saved)"},
    {kExitStateNotSaved, "quit, but the state file could not be written"},
};

}  // namespace standalone
