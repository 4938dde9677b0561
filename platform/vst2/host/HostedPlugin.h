// Host side of the VST 2.4 interface: loads a plug-in library, calls its entry
// point, answers its host calls and drives it as a host does. Used by
// vst-render and by the tests; works with any VST 2 plug-in, not only ours.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vst2/Vst2Abi.h"

namespace vst2 {

// What the host reports through audioMasterGetTime.
struct HostTransport {
    bool provideTimeInfo = true;  // false: the host answers "no time information"
    double tempo = 120.0;
    int32_t timeSigNumerator = 4;
    int32_t timeSigDenominator = 4;
    bool playing = true;
    double samplePos = 0.0;  // advanced by every process call
};

// What the plug-in asked of the host, for tests and diagnostics.
struct HostLog {
    struct Automation {
        int32_t index;
        float value;
    };
    std::vector<Automation> automated;
    std::vector<int32_t> beginEdits;
    std::vector<int32_t> endEdits;
    std::vector<std::string> canDoQueries;
    std::vector<int32_t> timeRequests;  // the filter mask of every audioMasterGetTime
    int32_t wantEvents = 0;
    int32_t versionRequests = 0;
    struct WindowSize {
        int32_t width;
        int32_t height;
    };
    std::vector<WindowSize> sizeWindows;  // every audioMasterSizeWindow, answered or not
    int32_t idleRequests = 0;
    int32_t updateDisplayRequests = 0;
    int32_t fileSelectorRequests = 0;
    int32_t unknownOpcodes = 0;
};

enum class LoadError { None, CannotOpen, NoEntryPoint, NoEffect, BadMagic };

class HostedPlugin {
public:
    // Loads the library and creates one effect. On failure returns null and fills
    // error (one line for the user) and code.
    static std::unique_ptr<HostedPlugin> load(const std::string& path, std::string* error = nullptr,
                                              LoadError* code = nullptr);
    ~HostedPlugin();  // stops processing, closes the effect, unloads the library
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    AEffect* effect() const { return effect_; }
    const std::string& path() const { return path_; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.f);

    // Lifecycle in the order hosts use: effOpen (once), sample rate, block size,
    // effMainsChanged(1), effStartProcess. stop() undoes the last two.
    void start(double sampleRate, int32_t maxBlockSize);
    void stop();
    bool running() const { return running_; }

    // Identity.
    std::string effectName();
    std::string vendorString();
    std::string productString();
    int32_t vendorVersion();
    int32_t vstVersion();
    int32_t uniqueId() const { return effect_->uniqueID; }
    int32_t flags() const { return effect_->flags; }
    int32_t numPrograms() const { return effect_->numPrograms; }
    int32_t numParams() const { return effect_->numParams; }
    int32_t numInputs() const { return effect_->numInputs; }
    int32_t numOutputs() const { return effect_->numOutputs; }
    bool isSynth() const { return (effect_->flags & kFlagIsSynth) != 0; }
    int32_t canDo(const std::string& capability);

    // Parameters and programs.
    std::string parameterName(int32_t index);
    std::string parameterLabel(int32_t index);
    std::string parameterDisplay(int32_t index);
    float getParameter(int32_t index);
    void setParameter(int32_t index, float value);
    // Index of the parameter with this name; -1 when none, -2 when several share it.
    int32_t findParameter(const std::string& name);
    void setProgram(int32_t program);
    int32_t program();
    // Name of any program: effGetProgramNameIndexed, or for plug-ins without it
    // effSetProgram + effGetProgramName (the current program is restored).
    std::string programName(int32_t index);

    // Audio. Events are handed over at once with effProcessEvents; their
    // deltaFrames refer to the next process call. A call with no events still
    // reaches the plug-in, as real hosts do.
    void sendEvents(const std::vector<VstMidiEvent>& events);
    // outputs: numOutputs() buffers of at least frames samples. Inputs are silent.
    void processReplacing(float* const* outputs, int32_t frames);
    void processAccumulating(float* const* outputs, int32_t frames);

    HostTransport& transport() { return transport_; }
    HostLog log();  // a copy, taken under the log's lock
    void clearLog();
    double sampleRate() const { return sampleRate_; }
    int32_t blockSize() const { return blockSize_; }
    void setOffline(bool offline) { offline_ = offline; }
    // Whether the host resizes the editor's window when asked (it does by default).
    void setResizesWindow(bool resizes) { resizesWindow_ = resizes; }

    // Editor.
    bool hasEditor() const { return (effect_->flags & kFlagHasEditor) != 0; }
    bool editorRect(ERect& rect);
    bool openEditor(void* parentWindow);
    void idleEditor();
    void closeEditor();
    // Tells the editor the display's scale (before it opens, or while open);
    // false when the plug-in does not take it.
    bool setEditorScale(float factor);

    // The host callback every plug-in loaded here talks to.
    static intptr_t hostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt);

private:
    HostedPlugin() = default;
    intptr_t answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    intptr_t answerTime(int32_t filter);
    void runProcess(float* const* outputs, int32_t frames, bool replacing);
    std::string askString(int32_t opcode, int32_t index = 0);

    void* library_ = nullptr;
    AEffect* effect_ = nullptr;
    std::string path_;
    bool opened_ = false;
    bool running_ = false;
    bool editorOpen_ = false;
    bool offline_ = false;
    bool resizesWindow_ = true;
    double sampleRate_ = 44100.0;
    int32_t blockSize_ = 512;
    std::atomic<bool> inProcess_{false};
    HostTransport transport_;
    VstTimeInfo timeInfo_{};
    std::mutex logLock_;
    HostLog log_;
    std::vector<std::vector<float>> inputBuffers_;
    std::vector<float*> inputPointers_;
    std::vector<char> eventsStorage_;
};

}  // namespace vst2
