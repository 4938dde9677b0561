#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "plugin/ChangeQueue.h"
#include "synth_b/framework/GravoObject.h"
#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/instrument/ProgramRecord.h"
#include "synth_b/plugin/PluginChange.h"
#include "synth_b/plugin/SilenceDetector.h"
#include "vst2/AudioEffectX.h"

namespace synthb {

class EditorSeam;
class InstrumentGraph;
class CorvelControl;
class MidiInput;

// Holds the instance's ProcessContext as a base placed before GravoObject,
// so that the context exists before the plug-in's own framework part takes
// its id from it.
struct ProcessContextOwner {
    ProcessContext ownedContext;
};

// Synth B as the host sees it: a VST 2 instrument with 125 programs and 54
// parameters, and a framework object that listens to the control object's
// "patch_change" (and, inertly, "stereo_switch").
//
// Threads. Host parameter, program and sample-rate calls, and the editor's
// changes, never touch the graph from their own thread while processing runs:
// they go through a lock-free queue that processEvents and processReplacing
// drain on the audio thread before anything else. While processing is
// suspended they are applied at once. getParameter and getProgram answer the
// newest value at once from atomic mirrors: a host write or program change
// sets them on the calling thread, and the audio thread refreshes every entry
// no host change is pending for after its own changes (program loads, MIDI
// controllers, tempo).
class VstCorvel6 : public vst2::AudioEffectX, private ProcessContextOwner, public GravoObject {
public:
    static constexpr int32_t kProgramCount = 125;
    static constexpr int32_t kParameterCount = 54;
    static constexpr int32_t kVoiceCount = 6;
    static constexpr size_t kQueueCapacity = 1024;

    explicit VstCorvel6(vst2::HostCallback host);
    ~VstCorvel6() override;

    const char* getTypeName() const override { return "Corvel6VST"; }

    // Parameters: the host's 0..53; the editor may use every control index.
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    void getParameterName(int32_t index, char* text) override;
    void getParameterLabel(int32_t index, char* label) override;
    void getParameterDisplay(int32_t index, char* text) override;

    // Programs.
    void setProgram(int32_t program) override;
    int32_t getProgram() override { return requestedProgram_.load(std::memory_order_relaxed); }
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool copyProgram(int32_t) override { return false; }

    void setSampleRate(float rate) override;
    void resume() override;

    // Audio thread.
    int32_t processEvents(vst2::VstEvents* events) override;
    void process(float** inputs, float** outputs, int32_t frames) override;
    void processReplacing(float** inputs, float** outputs, int32_t frames) override;

    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override { return 1000; }
    int32_t canDo(char* text) override;

    // Any thread: queues a change for the audio thread, or applies it at once
    // while processing is suspended. False for a change out of range.
    bool post(const PluginChange& change);

    ProcessContext& processContext() { return ownedContext; }
    CorvelControl& control();
    MidiInput& midiInput();
    int32_t controlCount() const { return controlCount_; }

private:
    void declareShellInputs();
    void startMirror();
    void onPatchChange(float value, int32_t tag);
    void onChorusOff(float value, int32_t tag);

    // The applying side: the audio thread, or a host thread while suspended.
    void applyPendingChanges();
    // A change that went through post(): applied, and no longer pending.
    void applyPosted(const PluginChange& change);
    void applyChange(const PluginChange& change);
    void changeProgram(int32_t program);
    void changeSampleRate(float rate);
    void followHostTempo();
    void publishControlValues();
    void render(float** outputs, int32_t frames);
    // Host thread: the mirror shows the values `program` loads.
    void mirrorProgram(int32_t program, int32_t leaving);
    bool isPending(int32_t control) const;
    // Indices and values a change may carry; anything else is dropped.
    bool isValid(const PluginChange& change) const;

    ProgramRecord& programRecord(int32_t program) { return programStore_[static_cast<size_t>(program)]; }

    std::array<ProgramRecord, kProgramCount> programStore_{};
    std::unique_ptr<InstrumentGraph> graph_;
    EditorSeam* editorSeam_ = nullptr;  // owned through AudioEffect::setEditor
    bool silent_ = true;                // the previous block left the output silent
    SilenceDetector silence_;
    bool programLoaded_ = false;        // a load the editor has not been told of
    int32_t controlCount_ = 0;

    plugin::ChangeQueue<PluginChange, kQueueCapacity> changes_;
    // Newest control values (as the control object holds them) for getParameter.
    std::unique_ptr<std::atomic<float>[]> mirror_;
    // Host writes per control, and program changes, posted but not applied
    // yet: the mirror entries they set are the host's until then.
    std::unique_ptr<std::atomic<int32_t>[]> pendingWrites_;
    std::atomic<int32_t> pendingPrograms_{0};
    // The controls a program load sets: from a record field, or a fixed value.
    struct LoadedControl {
        int32_t index;
        float ProgramRecord::*field;
        float fixedValue;
    };
    std::vector<LoadedControl> loadedControls_;
    std::vector<bool> loadedByProgram_;  // per control index

    std::atomic<int32_t> requestedProgram_{0};
    std::mutex suspendedApplyLock_;  // host threads applying while suspended
    std::mutex nameLock_;            // program names: host threads only

    OutputPort* bpmOutput_ = nullptr;
    OutputPort* syncOutput_ = nullptr;
    OutputPort* patchStoreOutput_ = nullptr;
    OutputPort* patchChangeOutput_ = nullptr;
    OutputPort* chorusOffOutput_ = nullptr;
    OutputPort* chorusIOutput_ = nullptr;
    OutputPort* chorusIIOutput_ = nullptr;
};

}  // namespace synthb
