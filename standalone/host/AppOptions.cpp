/*
 * Turns the standalone application's command line into AppOptions and builds its help text.
 * Parsing starts from defaults, with the client name set to the application's name, and stops at
 * the first unknown option or missing value.
 */
#include "AppOptions.h"

#include <string_view>

#include "ExitCode.h"

namespace standalone {

bool parseAppOptions(int argc, char** argv, const std::string& appName, AppOptions& options, std::string& error) {
    // Starts from defaults, so nothing left in options from before reaches the result.
    options = AppOptions{};
    options.clientName = appName;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--no-gui") {
            options.gui = false;
        } else if (argument == "--help" || argument == "-h") {
            // Only sets a flag; the options after it are still parsed and can still fail.
            options.help = true;
        } else if (argument == "--client-name") {
            // An empty next argument counts as missing: both --client-name at the end and
            // --client-name "" fail.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = "--client-name needs a name";
                return false;
            }
            // Consumes the value, so it is never parsed as an option. For example, --client-name
            // --no-gui names the client "--no-gui".
            options.clientName = argv[++i];
        } else {
            error = "unknown option " + std::string(argument) + " (see --help)";
            return false;
        }
    }
    return true;
}

std::string appUsage(const std::string& appName) {
    std::string text = "usage: " + appName +
                       " [--no-gui] [--client-name NAME]\n"
                       "\n"
                       "Plays the synth as a JACK client: MIDI in at " +
                       appName + ":midi_in, audio out at " + appName + ":out_left and " + appName +
                       ":out_right.\n"
                       "A JACK server must be running; the synth follows its sample rate and buffer size,\n"
                       "and the tempo of JACK transport while it rolls.\n"
                       "\n"
                       "  --no-gui              no editor window (for servers and scripts)\n"
                       "  --client-name NAME    the JACK client name (default " +
                       appName +
                       ")\n"
                       "  --help                this text\n"
                       "\n"
                       "The last program, every parameter and the synth's other settings are saved in\n"
                       "$XDG_CONFIG_HOME/" +
                       appName + "/state (default ~/.config/" + appName +
                       "/state) on exit and on SIGUSR1,\n"
                       "and restored at start. A damaged state file is moved to state.damaged and the\n"
                       "synth starts with its defaults.\n"
                       "SIGINT, SIGTERM and SIGHUP quit (like closing the window).\n"
                       "\n"
                       "Exit codes:\n";
    // The exit-code lines come from kExitCodeTable in table order, so the help lists each entry of
    // that table.
    for (const ExitCodeInfo& info : kExitCodeTable)
        text += "  " + std::to_string(info.code) + "  " + info.meaning + "\n";
    return text;
}

}  // namespace standalone
