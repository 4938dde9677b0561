// The whole of vst-render as a function, so that main() stays a one-liner.
#pragma once

#include <ostream>

namespace vstrender {

// Runs one command line; returns the exit code (see ExitCode.h). Results go to
// out, the single error line (and the progress bar) to stderr.
int runVstRender(int argc, const char* const* argv, std::ostream& out);

}  // namespace vstrender
