#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/ChangeQueue.h"
#include "synth_b/core/EditorFeed.h"
#include "synth_b/core/PluginChange.h"
#include "synth_b/core/SilenceDetector.h"
#include "synth_b/framework/GravoObject.h"
#include "synth_b/instrument/ControlTable.h"
#include "synth_b/instrument/CorvelKeyboard.h"
#include "synth_b/instrument/ProgramRecord.h"
#include "synth_b/scheduler/ProcessContext.h"
#include "plugin/TuningTarget.h"
#include "tuning/InstanceTuning.h"

namespace plugin {
class EditorHost;
}

namespace synth_b {

class EditorSeam;
class InstrumentGraph;
class CorvelControl;
class MidiInput;

// One MIDI message of the coming block: three bytes (data bytes are masked to
// seven bits) and the frame it falls on within the block.
struct MidiMessage {
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    int32_t frame = 0;
};

// Holds the instance's ProcessContext as a base placed before GravoObject,
// so that the context exists before the core's own framework part takes its
// id from it.
struct ProcessContextOwner {
    ProcessContext ownedContext;
};

// Synth B as an instrument, free of any plug-in format: 54 host parameters,
// 125 programs in memory, MIDI in, stereo out, its state as bytes and the
// factory of its editor. A plug-in shell (VST 2, LV2, a standalone
// application) translates its format's calls into these and holds nothing
// else. Needs no host and no files: it starts with the factory programs.
//
// Threads. Three kinds of caller:
//  - host threads: parameters, programs, names, sample rate, state, and the
//    editor's changes (post). They never touch the graph while processing
//    runs: between processingStarted() and processingStopped() their changes
//    travel through a lock-free queue that the audio thread takes at the
//    start of receiveMidi and render, in order; otherwise they are applied at
//    once on the calling thread. parameter() and currentProgram() answer the
//    newest value at once from atomic mirrors in either case.
//  - the audio thread: receiveMidi, setHostTempo, render. No allocation, no
//    lock, no file.
//  - the editor's thread: the editor reads what editorFeed() collects.
//
// Also the framework object that listens to the control object's
// "patch_change" (a program became current) and "chorus_off_switch" (the
// momentary chorus-off button), and, inertly, to "stereo_switch".
class Corvel6Core : private ProcessContextOwner, public GravoObject, public plugin::TuningTarget {
public:
    static constexpr int32_t kProgramCount = synth_b::kProgramCount;
    static constexpr int32_t kParameterCount = 54;
    static constexpr int32_t kVoiceCount = 6;
    static constexpr size_t kQueueCapacity = 1024;
    // Rates the graph is built for; anything else is ignored (a huge rate
    // would make the chorus lines allocate gigabytes).
    static constexpr float kLowestSampleRate = 1000.0f;
    static constexpr float kHighestSampleRate = 768000.0f;
    // The unit every parameter reports.
    static constexpr const char* kParameterLabel = "roentgen";
    // Version written by saveState; restoreState takes this version only.
    static constexpr uint32_t kStateVersion = 1;

    // Builds the graph at 44.1 kHz with the factory programs, program 0
    // loaded, processing stopped.
    Corvel6Core();
    ~Corvel6Core() override;
    Corvel6Core(const Corvel6Core&) = delete;
    Corvel6Core& operator=(const Corvel6Core&) = delete;

    const char* getTypeName() const override { return "Corvel6Core"; }

    // ------------------------------------------------------------ parameters
    // The host parameters are the first kParameterCount rows of the control
    // table: row i gives parameter i's symbol (`name`, e.g. "vcf_frq"), its
    // display name (`label`, e.g. "VCF Freq") and its kind. Every host value
    // runs 0..1; the kind says how the control reads it
    // (controlValueFromHost / hostValueFromControl in ControlKind.h):
    // Continuous 0..1 as is, Switch a toggle (0 or 1, on above 0.1),
    // ThreeWay three positions (host 0, 0.5, 1 = control -1, 0, +1), Bipolar
    // -1..+1 over 0..1. A new core's parameter values are the defaults (those
    // of program 0).
    static std::span<const ControlInfo> parameterTable() {
        return std::span<const ControlInfo>(kControlTable).first(kParameterCount);
    }

    // Any thread. Host value 0..1 (clamped; not finite is ignored) for any
    // control index: the host's 0..53, and the editor's further controls.
    void setParameter(int32_t index, float hostValue);
    // Any thread: the newest host value 0..1; 0 out of range.
    float parameter(int32_t index) const;
    // Any thread: the value a display shows, as the control holds it
    // (switches 0/1, three-way -1/0/+1, the rest 0..1); 0 out of range.
    float displayValue(int32_t index) const;

    // ------------------------------------------------------------ programs
    int32_t currentProgram() const { return requestedProgram_.load(std::memory_order_relaxed); }
    // Any thread: stores the panel into the program being left, then loads
    // `program` (out of range: ignored).
    void selectProgram(int32_t program);
    // Host threads. Names hold at most 39 characters; out of range: "" / ignored.
    std::string programName(int32_t program) const;
    void renameProgram(int32_t program, std::string_view name);

    // ------------------------------------------------------------ set-up
    // Host thread: outside kLowestSampleRate..kHighestSampleRate ignored.
    void setSampleRate(float rate);
    // Host thread: the audio thread may render from now on / has stopped for
    // good (changes queued meanwhile are applied here).
    void processingStarted();
    void processingStopped();
    bool isProcessing() const { return processing_.load(std::memory_order_acquire); }

    // Any thread: queues a change for the audio thread, or applies it at once
    // while processing is stopped. False for a change out of range.
    bool post(const PluginChange& change);

    // ------------------------------------------------------------ audio thread
    // The host's MIDI for the coming block, before render: note on/off,
    // controllers, program change, pitch bend. Every message is handled
    // before the block renders (their frames are not used). One call per
    // block with every message, or one call per message, give the same sound.
    void receiveMidi(std::span<const MidiMessage> messages);
    // The host's tempo for the coming block, in beats per minute; zero,
    // negative or not finite means the host has none (the arpeggio's sync is
    // then switched off). Holds until changed; a core starts without tempo.
    void setHostTempo(double bpm);
    // Renders `frames` samples (any count) into the two buffers, which it
    // overwrites. A block that follows silence with no voice sounding is
    // written as zeros without running the graph.
    void render(float* left, float* right, int32_t frames);

    // ------------------------------------------------------------ state
    // Any thread but the audio thread: the current program, every program
    // record in memory (the current one as last stored), the newest values
    // of the labelled controls and the MIDI-learn map, as a versioned,
    // checksummed blob. Restored into a new core, it sounds and behaves the
    // same (MIDI learn armed at saving is not restored).
    std::vector<uint8_t> saveState();
    // Host thread, with processing stopped (a format whose restore never runs
    // beside render brackets it with processingStopped/processingStarted).
    // False, and nothing changed, for an empty, short, long, damaged or
    // other-version blob, or while processing runs.
    bool restoreState(std::span<const uint8_t> blob);

    // ------------------------------------------------------------ tuning
    // Host threads and the editor. A Scala scale and keyboard map, as the
    // files' texts (an empty map text: none). Keys struck from the audio
    // thread's next call on play it, with octave switch, transposition,
    // master tune and detune on top; sounding notes keep their pitch. False,
    // with the reason in error ("scale, line 3: ..."), when the texts are not
    // a tuning: the current one stays.
    bool setTuning(const tuning::TuningTexts& texts, std::string& error) override;
    void clearTuning() override;  // the standard keyboard again
    // The texts of the tuning played (both empty: the standard keyboard), for
    // a shell to keep with the instance's state and give back to setTuning.
    tuning::TuningTexts tuningTexts() const { return tuning_.texts(); }
    // The user's default tuning in folder (tuning.scl, and tuning.kbm if
    // there), which a shell passes for a new instance: os::userConfigFolder
    // of the plug-in file. Without one the standard keyboard stays.
    void loadDefaultTuning(const std::string& folder);

    // ------------------------------------------------------------ editor
    // Editor's thread: a new editor over this core that tells `host` of the
    // user's edits, or null in a build without editors. The caller owns it
    // and may destroy it at any time while the core lives (after closing its
    // window); editors come and go while the core plays. One at a time: they
    // read the same feed.
    std::unique_ptr<EditorSeam> createEditor(plugin::EditorHost& host);
    // What the core tells an editor: control values, incoming notes, loads.
    EditorFeed& editorFeed() { return *editorFeed_; }

    // The instrument's parts, for the editor and tests. Only the applying
    // side (the audio thread, or a host thread while processing is stopped)
    // changes them.
    CorvelControl& control();
    MidiInput& midiInput();
    ProcessContext& processContext() { return ownedContext; }
    // Every output of the control object: the editor's tags run 0..controlCount()-1.
    int32_t controlCount() const { return controlCount_; }

private:
    void declareInputs();
    void startMirror();
    void onPatchChange(float value, int32_t tag);
    void onChorusOff(float value, int32_t tag);

    // The applying side: the audio thread, or a host thread while stopped.
    void applyPendingChanges();
    void applyTuning();
    void applyTuningWhileStopped();
    void applyPosted(const PluginChange& change);
    void applyChange(const PluginChange& change);
    void changeProgram(int32_t program);
    void loadProgram(int32_t program);
    void changeSampleRate(float rate);
    void followHostTempo();
    void publishControlValues();
    // Host thread: the mirror shows the values `program` loads.
    void mirrorProgram(int32_t program, int32_t leaving);
    bool isPending(int32_t control) const;
    bool isValid(const PluginChange& change) const;
    // restoreState's parts (Corvel6CoreState.cpp).
    struct SavedState;
    static bool readState(std::span<const uint8_t> blob, SavedState& state);
    void applyState(const SavedState& state);

    ProgramRecord& programRecord(int32_t program) { return programStore_[static_cast<size_t>(program)]; }
    const ProgramRecord& programRecord(int32_t program) const {
        return programStore_[static_cast<size_t>(program)];
    }

    std::array<ProgramRecord, kProgramCount> programStore_{};
    std::unique_ptr<InstrumentGraph> graph_;
    std::unique_ptr<EditorFeed> editorFeed_;
    bool silent_ = true;  // the previous block left the output silent
    SilenceDetector silence_;
    bool programLoaded_ = false;  // a load the editor has not been told of
    int32_t controlCount_ = 0;
    int32_t curProgram_ = 0;    // the program the control object holds
    double hostTempo_ = 0.0;    // audio thread; 0 for none

    plugin::ChangeQueue<PluginChange, kQueueCapacity> changes_;
    std::atomic<bool> processing_{false};
    // Newest control values (as the control object holds them) for parameter().
    std::unique_ptr<std::atomic<float>[]> mirror_;
    // Host writes per control, and program changes, posted but not applied
    // yet: the mirror entries they set are the host's until then.
    std::unique_ptr<std::atomic<int32_t>[]> pendingWrites_;
    std::atomic<int32_t> pendingPrograms_{0};
    // The MIDI-learn map as the applying side last published it.
    std::array<std::atomic<int32_t>, kMidiControllerCount> mapMirror_{};
    // The controls a program load sets: from a record field, or a fixed value.
    struct LoadedControl {
        int32_t index;
        float ProgramRecord::*field;
        float fixedValue;
    };
    std::vector<LoadedControl> loadedControls_;
    std::vector<bool> loadedByProgram_;  // per control index

    std::atomic<int32_t> requestedProgram_{0};
    mutable std::mutex applyLock_;  // host threads applying while stopped
    mutable std::mutex nameLock_;   // program names: host threads only

    OutputPort* bpmOutput_ = nullptr;
    OutputPort* syncOutput_ = nullptr;
    OutputPort* patchStoreOutput_ = nullptr;
    OutputPort* patchChangeOutput_ = nullptr;
    OutputPort* chorusOffOutput_ = nullptr;
    OutputPort* chorusIOutput_ = nullptr;
    OutputPort* chorusIIOutput_ = nullptr;
    tuning::InstanceTuning tuning_{CorvelKeyboard::standardKeyboard()};
};

}  // namespace synth_b
