// The standalone applications' command line: --no-gui, --client-name NAME
// and --help (which lists the options, signals, files and exit codes).
#pragma once

#include <string>

namespace standalone {

struct AppOptions {
    bool gui = true;
    bool help = false;
    std::string clientName;  // the application's name when not given
};

// False, with the reason in error, for an unknown option or a missing value.
bool parseAppOptions(int argc, char** argv, const std::string& appName, AppOptions& options, std::string& error);
std::string appUsage(const std::string& appName);

}  // namespace standalone
