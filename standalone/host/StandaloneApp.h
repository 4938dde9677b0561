// One run of a standalone synth: reads the command line, restores the saved
// state, plays through JACK until the user quits or the server goes away,
// shows the editor unless --no-gui, saves the state on SIGUSR1 and at the end,
// and answers the exit code (ExitCode.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Instrument.h"

namespace standalone {

struct AppIdentity {
    std::string name;         // command, JACK client and config folder name
    std::string windowTitle;  // the editor window's title
};

int runStandalone(int argc, char** argv, const AppIdentity& identity,
                  const std::function<std::unique_ptr<Instrument>()>& makeInstrument);

}  // namespace standalone
