/*
 * Drives one run of a standalone synth: parses the options, installs signal handlers that only set
 * two flags, then plays through JACK. The state is restored between connecting and activating, so
 * it lands at the server's rate; a 20 ms loop idles the editor, saves on request and watches for
 * quit or a lost server. At the end the editor is closed, JACK released and the state saved, and
 * the exit code reports how the run ended.
 */
#include "StandaloneApp.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "AppOptions.h"
#include "EditorWindow.h"
#include "ExitCode.h"
#include "InstrumentEditorHost.h"
#include "JackHost.h"
#include "SavedState.h"
#include "StateFile.h"
#include "os/UserConfigFolder.h"

namespace standalone {
namespace {

// The main loop's step: the editor's idle rate, and how soon a signal or the
// server's shutdown is noticed.
constexpr auto kLoopStep = std::chrono::milliseconds(20);

// Set only by the signal handlers; the main loop polls them every step.
std::atomic<bool> quitRequested{false};
std::atomic<bool> saveRequested{false};
// A signal handler may only touch lock-free atomics.
static_assert(std::atomic<bool>::is_always_lock_free, "signal handlers need lock-free flags");

void onQuitSignal(int) { quitRequested.store(true); }
void onSaveSignal(int) { saveRequested.store(true); }

void installSignalHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    action.sa_handler = &onQuitSignal;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    action.sa_handler = &onSaveSignal;
    sigaction(SIGUSR1, &action, nullptr);
}

class StandaloneRun {
public:
    StandaloneRun(const AppIdentity& identity, Instrument& instrument)
        : identity_(identity), instrument_(instrument), statePath_(stateFilePath(identity.name)) {}

    void restoreState();
    void restoreTuning(const tuning::TuningTexts& texts);
    void loadDefaultTuning();
    bool saveState();
    int play(const AppOptions& options);

private:
    void say(const std::string& text) const { std::fprintf(stderr, "%s: %s\n", identity_.name.c_str(), text.c_str()); }
    std::unique_ptr<EditorWindow> openEditor(InstrumentEditorHost& editorHost);

    const AppIdentity& identity_;
    Instrument& instrument_;
    std::filesystem::path statePath_;
};

void StandaloneRun::restoreState() {
    if (statePath_.empty()) {
        say("neither XDG_CONFIG_HOME nor HOME is set: the state is not kept between runs");
        return;
    }
    std::vector<uint8_t> bytes;
    const StateRead read = readStateFile(statePath_, bytes);
    // A state that cannot be read (state read Unreadable) or that the instrument refuses falls
    // through to the code below; only a missing file loads the default tuning straight away.
    if (read == StateRead::Missing) return loadDefaultTuning();
    const SavedState saved = unpackSavedState(bytes);
    // The tuning is only restored with a core state the instrument accepted.
    if (read == StateRead::Read && instrument_.restoreState(saved.core)) {
        restoreTuning(saved.tuning);
        return;
    }
    // The file is moved aside so that the save at the end of the run, from the defaults, does not
    // overwrite it.
    const std::filesystem::path aside = keepDamagedStateFile(statePath_);
    say("the state file " + statePath_.string() + " is damaged or unreadable; starting with the defaults" +
        (aside.empty() ? std::string() : " (the file was moved to " + aside.string() + ")"));
    loadDefaultTuning();
}

// A run without a saved state starts as a new plug-in instance does: with the
// user's default tuning from the app's folder, when there is one. A saved
// state holds the tuning the app played last (or the standard keyboard) and
// wins over it.
void StandaloneRun::loadDefaultTuning() { instrument_.loadDefaultTuning(os::userConfigFolder(identity_.name)); }

// A saved tuning that no longer reads leaves the standard keyboard, and says so.
void StandaloneRun::restoreTuning(const tuning::TuningTexts& texts) {
    std::string error;
    // An empty scale means the standard keyboard; it is set explicitly so the tuning always
    // matches the saved state.
    if (texts.scale.empty()) {
        instrument_.clearTuning();
    } else if (!instrument_.setTuning(texts, error)) {
        instrument_.clearTuning();
        say("the saved tuning is not played (" + error + "); the standard keyboard plays");
    }
}

bool StandaloneRun::saveState() {
    // Without a config folder nothing is saved, and the run ends with kExitStateNotSaved.
    if (statePath_.empty()) return false;
    std::string error;
    // Packs the core's blob together with its current tuning texts, in the layout of SavedState.h.
    const std::vector<uint8_t> bytes = packSavedState({instrument_.saveState(), instrument_.tuningTexts()});
    if (saveStateFile(statePath_, bytes, error)) return true;
    say("the state was not saved: " + error);
    return false;
}

std::unique_ptr<EditorWindow> StandaloneRun::openEditor(InstrumentEditorHost& editorHost) {
    auto window = std::make_unique<EditorWindow>();
    std::string error;
    if (window->open(instrument_.createEditor(editorHost), identity_.windowTitle, error)) return window;
    // The run goes on without an editor; only the message tells of it.
    say("no editor window: " + error + "; playing on without it");
    return nullptr;
}

int StandaloneRun::play(const AppOptions& options) {
    JackHost jack(instrument_);
    std::string error;
    if (!jack.open(options.clientName, error)) {
        say(error);
        return kExitNoServer;
    }
    // Restored at the server's rate, so that the saved state needs no
    // rate change after it (synth B stores its panel on one).
    restoreState();
    if (!jack.start(error)) {
        say(error);
        return kExitNoServer;
    }
    say("playing as JACK client '" + jack.clientName() + "' at " + std::to_string(jack.sampleRate()) + " Hz");
    InstrumentEditorHost editorHost(instrument_);
    std::unique_ptr<EditorWindow> window = options.gui ? openEditor(editorHost) : nullptr;
    // The loop ends on a quit signal, a lost server, or the window closed (idle() false).
    while (!quitRequested.load() && !jack.serverGone()) {
        if (window && !window->idle()) break;
        // exchange clears the flag, so one SIGUSR1 gives one save; a signal during the save is
        // caught on the next step.
        if (saveRequested.exchange(false)) saveState();
        std::this_thread::sleep_for(kLoopStep);
    }
    // The editor is destroyed before JACK is closed, while the instrument is still processing.
    window.reset();
    const bool serverGone = jack.serverGone();
    if (serverGone) say("the JACK server went away (" + jack.shutdownReason() + "); quitting");
    // Closing first stops the instrument, so the state is taken after the audio thread is done.
    jack.close();
    const bool stateSaved = saveState();
    // A lost server outranks a failed save in the exit code.
    if (serverGone) return kExitServerGone;
    return stateSaved ? kExitOk : kExitStateNotSaved;
}

}  // namespace

// Option errors and --help return before any signal handler is installed or instrument made.
int runStandalone(int argc, char** argv, const AppIdentity& identity,
                  const std::function<std::unique_ptr<Instrument>()>& makeInstrument) {
    AppOptions options;
    std::string error;
    if (!parseAppOptions(argc, argv, identity.name, options, error)) {
        std::fprintf(stderr, "%s: %s\n", identity.name.c_str(), error.c_str());
        return kExitBadOption;
    }
    if (options.help) {
        std::fputs(appUsage(identity.name).c_str(), stdout);
        return kExitOk;
    }
    installSignalHandlers();
    try {
        std::unique_ptr<Instrument> instrument = makeInstrument();
        StandaloneRun run(identity, *instrument);
        return run.play(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", identity.name.c_str(), failure.what());
        return kExitInternal;
    }
}

}  // namespace standalone
