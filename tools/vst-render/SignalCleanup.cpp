#include "SignalCleanup.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

namespace vstrender {

namespace {

// The handler may only touch this buffer and call async-signal-safe functions.
char pathToRemove[4096];
volatile std::sig_atomic_t havePath = 0;

// Windows has neither SIGHUP, SIGPIPE nor SIGBUS. SIGPIPE: the reader of a
// FIFO or of standard output went away.
constexpr int kSignals[] = {
    SIGINT, SIGTERM, SIGSEGV, SIGFPE, SIGILL, SIGABRT,
#if defined(SIGHUP)
    SIGHUP,
#endif
#if defined(SIGPIPE)
    SIGPIPE,
#endif
#if defined(SIGBUS)
    SIGBUS,
#endif
};

extern "C" void removeFileAndDie(int signal) {
    if (havePath) ::unlink(pathToRemove);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void installSignalCleanup() {
    for (int signal : kSignals) std::signal(signal, removeFileAndDie);
}

void setFileToRemoveOnSignal(const std::string& path) {
    havePath = 0;
    if (path.empty() || path.size() >= sizeof pathToRemove) return;
    std::memcpy(pathToRemove, path.c_str(), path.size() + 1);
    havePath = 1;
}

}  // namespace vstrender
