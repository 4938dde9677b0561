// Synth A as the host sees it: a VST 2 instrument with 128 programs of 249
// parameters, two outputs and no inputs. It owns one engine, loads the preset
// bank beside the plug-in file, feeds the process-wide song recorder and plays
// the MIDI channel of the latest note on or off.
//
// Threads: processEvents and process/processReplacing run on the host's audio
// thread; parameter and program calls come from other host threads (and the
// editor). Parameter norms are atomics the engine reads at its next use, so a
// write reaches it at once. A program change silences voices, which only the
// audio thread may do while processing runs: it goes through a lock-free queue
// drained at the start of the next block, and is applied at once while the
// plug-in is suspended.
//
// Note events go to the song recorder as they arrive. When the host renders
// offline (faster than real time) they are timed by the audio rendered so far
// rather than by the clock, so that a recording made by a file renderer keeps
// the music's timing.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "EditorLink.h"
#include "EngineProgramStore.h"
#include "HostChange.h"
#include "PresetBank.h"
#include "plugin/ChangeQueue.h"
#include "SynthEngine.h"
#include "vst2/AudioEffectX.h"

namespace synth_a {

class MarloxVST : public vst2::AudioEffectX {
public:
    static constexpr int32_t kPrograms = 128;
    static constexpr int32_t kParameters = 249;
    static constexpr int32_t kMidiChannels = 16;

    explicit MarloxVST(vst2::HostCallback host);
    ~MarloxVST() override;

    // Programs.
    void setProgram(int32_t program) override;
    int32_t getProgram() override { return hostProgram_.load(std::memory_order_relaxed); }
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool copyProgram(int32_t) override { return false; }

    // Parameters.
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void getParameterName(int32_t index, char* text) override;
    void getParameterLabel(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;

    // Audio thread.
    int32_t processEvents(vst2::VstEvents* events) override;
    void process(float** inputs, float** outputs, int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;

    void setSampleRate(float rate) override;
    void resume() override;

    // Identity and capabilities.
    bool getOutputProperties(int32_t index, vst2::VstPinProperties* properties) override;
    int32_t canDo(char* text) override;
    bool getEffectName(char* text) override;
    bool getProductString(char* text) override;
    bool getVendorString(char* text) override;
    int32_t getVendorVersion() override { return 1000; }
    int32_t getMidiProgramName(int32_t channel, vst2::MidiProgramName* name) override;
    int32_t getCurrentMidiProgram(int32_t channel, vst2::MidiProgramName* name) override;

    // For the editor: the bank file operations on the current program or the
    // whole bank. False when the file could not be read or written.
    bool saveBank();
    bool saveCurrentProgram();
    bool restoreCurrentProgram();
    void reloadBank();
    const std::string& pluginFolder() const { return pluginDir_; }
    SynthEngine& engine() { return *engine_; }
    // The editor attaches itself here; null detaches it.
    void setEditorLink(EditorLink* link) { editorLink_ = link; }

private:
    void queueOrApply(HostChange change);
    void applyChange(const HostChange& change);  // audio thread, or while suspended
    void applyHostChanges();                      // audio thread, at block start
    void render(float** outputs, int32_t frames, RenderMode mode);
    void handleMidi(int count);
    void recordNote(const uint8_t* message, int32_t deltaFrames, bool offline);
    void attachEditor();
    void refreshEditor();

    static constexpr int kMidiChunk = 512;  // messages per engine call
    static constexpr size_t kQueueSize = 1024;
    static constexpr int kTextSize = 24;  // display texts, names and labels, with terminator

    int32_t channelPrograms_[kMidiChannels] = {};
    std::atomic<int32_t> lastChannel_{0};
    std::atomic<int32_t> lastNote_{0};
    SynthEngine* engine_ = nullptr;
    EngineProgramStore programStore_;
    std::string pluginDir_;
    PresetBank bank_;
    int instanceIndex_ = -1;

    std::atomic<int32_t> hostProgram_{0};  // the program the host and editor see
    int32_t audioProgram_ = 0;             // the program the engine plays
    plugin::ChangeQueue<HostChange, kQueueSize> changes_;
    std::mutex nameLock_;  // program names: host threads and the editor only
    EditorLink* editorLink_ = nullptr;
    uint8_t midiBytes_[3 * kMidiChunk] = {};
    int32_t midiDeltas_[kMidiChunk] = {};
    uint64_t framesRendered_ = 0;  // audio thread: the song recorder's clock when offline
};

}  // namespace synth_a
