// Synth A as an instrument, free of any plug-in format: 128 programs of 249
// parameters, MIDI in, stereo out, the preset bank beside the plug-in, the
// song recorder feed, a versioned state and the editor's factory. Each plug-in
// format is a thin shell over one of these (the VST 2 one is MarloxVST); a
// core needs no host at all.
//
// Threads
// - Audio thread: midiMessage, setOffline, setHostTempo and render. The core
//   takes no lock and allocates nothing there (the song recorder's lock
//   around a recorded note aside).
// - Host threads and the editor: everything else. Parameter norms are relaxed
//   atomics the engine reads at its next use, so a parameter write reaches the
//   sound at once. A program change silences the voices and a sample-rate
//   change resets the engine, which only the audio thread may do while it
//   runs: between startProcessing and stopProcessing these go through a
//   lock-free queue (plugin/ChangeQueue.h) drained at the start of the audio
//   thread's next call; otherwise they are applied at once.
// - Program names and the bank file are guarded by one lock that the audio
//   thread never takes.
//
// Programs: the host and the editor see the program chosen last (current
// program); the engine plays the one the audio thread switched to at its last
// block start. Parameter calls always act on the current program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "synth_a/core/AttachedEditor.h"
#include "synth_a/core/EditorLink.h"
#include "synth_a/core/EngineProgramStore.h"
#include "synth_a/core/HostChange.h"
#include "synth_a/engine/Parameters.h"
#include "synth_a/core/PresetBank.h"
#include "synth_a/engine/SynthEngine.h"
#include "plugin/ChangeQueue.h"
#include "plugin/EditorHost.h"
#include "plugin/TuningTarget.h"
#include "tuning/InstanceTuning.h"

namespace synth_a {

class MarloxCore : public plugin::TuningTarget {
public:
    static constexpr int32_t kPrograms = 128;
    static constexpr int32_t kParameters = kParameterCount;  // 249
    // Program names hold up to 23 characters; buffers of this size take any name.
    static constexpr std::size_t kProgramNameSize = kBankNameSize;

    // bankFolder holds the preset bank file "default.qv7ps" (the VST shell
    // passes the plug-in file's folder). The bank is loaded at once; a missing
    // or damaged one gives the built-in defaults. The instance joins the
    // process's song recording.
    explicit MarloxCore(const std::string& bankFolder);
    // Finishes this instance's part of the song recording. An attached editor
    // must have been destroyed (or detached) first.
    ~MarloxCore();
    MarloxCore(const MarloxCore&) = delete;
    MarloxCore& operator=(const MarloxCore&) = delete;

    // ---- parameters (of the current program) ----
    // The norm as stored: 0..1 from hosts, any float from files and state.
    float parameter(int32_t index) const;
    // Stored as given; an attached editor shows it. Indices outside 0..248 are ignored.
    void setParameter(int32_t index, float norm);
    // The parameter's text for the user (at most capacity bytes with the
    // terminator); false, and text untouched, for parameters that show none.
    bool parameterDisplay(int32_t index, char* text, std::size_t capacity) const;
    // Constant name and unit label (empty outside 0..248).
    static void parameterName(int32_t index, char* text, std::size_t capacity);
    static void parameterLabel(int32_t index, char* text, std::size_t capacity);
    // The parameter table's row: range (min..max of the real value the norm
    // maps to), default real value, whether the engine reads it as an integer,
    // and its display kind. Parameters.h holds the table and its rules:
    // displayTextForValue gives the text of any real value (menu entries),
    // param:: names the indices.
    static const ParameterInfo& parameterInfo(int32_t index);

    // ---- programs ----
    int32_t currentProgram() const { return hostProgram_.load(std::memory_order_relaxed); }
    // Out of range is ignored. The editor shows the new program at once; the
    // engine switches at the audio thread's next call (voices of the channel
    // last played are released).
    void selectProgram(int32_t program);
    // False, and text empty, for a program outside 0..127.
    bool programName(int32_t program, char* text, std::size_t capacity) const;
    // Keeps the first 23 characters; ignored outside 0..127.
    void setProgramName(int32_t program, const char* name);

    // ---- bank file (host threads, the editor) ----
    // False when the file could not be read or written; the programs in
    // memory and the file on disk then stay as they were.
    bool saveBank();
    bool saveCurrentProgram();
    bool restoreCurrentProgram();
    void reloadBank();  // a missing or damaged bank gives the built-in defaults

    // ---- processing state (host threads) ----
    // Rates below 1 Hz, beyond the integer range or not a number are ignored.
    void setSampleRate(double rate);
    int32_t sampleRate() const { return engine_->sampleRate(); }
    // Between these two the audio thread may be rendering: program and
    // sample-rate changes are queued for it. Stopping applies what is queued.
    void startProcessing();
    void stopProcessing();

    // ---- audio thread ----
    // One MIDI message of three bytes (a shorter one padded with zeros): note
    // on and off, pitch bend and controllers act, other messages are ignored.
    // frameOffset is its place within the coming render call; the engine
    // starts every message at the block start, the song recorder uses it to
    // time notes when rendering offline. The latest note's channel is the one
    // render plays.
    void midiMessage(const uint8_t* bytes, int32_t frameOffset);
    // True while the host renders faster than real time (a file render): the
    // song recorder then times notes by the audio rendered instead of the clock.
    void setOffline(bool offline) { offline_ = offline; }
    // The host's tempo when it knows one. Synth A's arpeggiator keeps its own
    // tempo parameter, so the value is taken and not used.
    void setHostTempo(double) {}
    // Any number of frames into both buffers (Add mixes into what they hold).
    // Null buffers render nothing, but queued changes are still applied.
    void render(float* left, float* right, int32_t frames, RenderMode mode = RenderMode::Replace);

    // ---- state (host threads) ----
    // A versioned, checked image of the current program and every program's
    // name and parameters in memory (not the bank file).
    std::vector<uint8_t> saveState() const;
    // False for anything not a whole, undamaged image of this version; the
    // instance is then left exactly as it was. On success the programs, names
    // and current program are those saved and the editor shows them.
    bool restoreState(const uint8_t* data, std::size_t size);
    bool restoreState(const std::vector<uint8_t>& bytes) { return restoreState(bytes.data(), bytes.size()); }

    // ---- tuning (host threads, the editor) ----
    // A Scala scale and keyboard map, as the files' texts (an empty map text:
    // none). Keys struck from the audio thread's next call on play it;
    // sounding notes keep their pitch. False, with the reason in error
    // ("scale, line 3: ..."), when the texts are not a tuning: the current
    // one stays.
    bool setTuning(const tuning::TuningTexts& texts, std::string& error) override;
    void clearTuning() override;  // the standard keyboard again
    // The texts of the tuning played (both empty: the standard keyboard), for
    // a shell to keep with the instance's state and give back to setTuning.
    tuning::TuningTexts tuningTexts() const { return tuning_.texts(); }
    // The user's default tuning in folder (tuning.scl, and tuning.kbm if
    // there), which a shell passes for a new instance: os::userConfigFolder
    // of the plug-in file. Without one the standard keyboard stays.
    void loadDefaultTuning(const std::string& folder);

    // ---- editor ----
    // A new editor window over this core; null in a build without the GUI
    // kit. The caller owns it. It is the GUI kit's editor: a shell reaches
    // its window with dynamic_cast<AEffGUIEditor*> (getRect, open, idle,
    // close; the VST shell casts it to the VST 2 editor base for setEditor). It
    // attaches itself to the core while it lives, so the core's program and
    // parameter changes show in it. The user's edits go to host.performEdit,
    // which must hand them to setParameter; program steps and bank commands
    // call the core directly. Defined by the editor library, or by
    // NoEditor.cpp in builds without one.
    std::unique_ptr<EditorLink> createEditor(plugin::EditorHost& host);
    // One editor at a time: attaching replaces the previous one. Detaching
    // waits for a change being pushed into it on another thread, so after it
    // returns the editor may go. Detaching an editor not attached does nothing.
    void attachEditor(EditorLink& editor) { editor_.attach(editor); }
    void detachEditor(EditorLink& editor) { editor_.detach(editor); }

private:
    void queueOrApply(HostChange change);
    void applyChange(const HostChange& change);  // audio thread, or while not processing
    void applyHostChanges();                      // audio thread, at each call
    void recordNote(const uint8_t* message, int32_t frameOffset);
    void refreshEditor();
    void applyTuning();  // audio thread, or while not processing
    void applyTuningWhileStopped();

    static constexpr size_t kQueueSize = 1024;

    SynthEngine* engine_ = nullptr;
    EngineProgramStore programStore_;
    PresetBank bank_;
    int recorderSlot_ = -1;

    std::atomic<int32_t> hostProgram_{0};  // the program the host and editor see
    int32_t audioProgram_ = 0;             // the program the engine plays
    std::atomic<int32_t> lastChannel_{0};  // the channel of the latest note
    std::atomic<bool> processing_{false};
    plugin::ChangeQueue<HostChange, kQueueSize> changes_;
    mutable std::mutex nameLock_;  // program names and the bank file
    // Host threads and the editor applying a tuning while stopped, against a
    // start of processing meanwhile; the audio thread never takes it.
    std::mutex stoppedApplyLock_;
    AttachedEditor editor_;
    bool offline_ = false;          // audio thread
    uint64_t framesRendered_ = 0;  // audio thread: the song recorder's clock when offline
    tuning::InstanceTuning tuning_;
};

}  // namespace synth_a
