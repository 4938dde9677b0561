// Plug-in side of the VST 2.4 interface: the object a host talks to. A plug-in
// derives from AudioEffectX, overrides the calls it answers, and hands
// getAeffect() to the host from its entry point (see PluginEntry.h).
#pragma once

#include <atomic>

#include "Vst2Abi.h"

namespace vst2 {

class AEffEditor;

class AudioEffect {
public:
    AudioEffect(HostCallback host, int32_t numPrograms, int32_t numParams);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &cEffect; }
    static AudioEffect* fromAeffect(AEffect* effect);

    // Host calls (host threads unless noted).
    virtual void open() {}
    virtual void close() {}
    virtual void setProgram(int32_t program) { curProgram = program; }
    virtual int32_t getProgram() { return curProgram; }
    virtual void setProgramName(char*) {}
    virtual void getProgramName(char* name) { *name = 0; }
    virtual void getParameterLabel(int32_t, char* label) { *label = 0; }
    virtual void getParameterDisplay(int32_t, char* text) { *text = 0; }
    virtual void getParameterName(int32_t, char* text) { *text = 0; }
    virtual void setParameter(int32_t, float) {}
    virtual float getParameter(int32_t) { return 0.f; }
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t size) { blockSize = size; }
    virtual void suspend() {}
    virtual void resume() {}
    virtual int32_t getChunk(void**, bool) { return 0; }
    virtual int32_t setChunk(void*, int32_t, bool) { return 0; }
    // Audio thread.
    virtual void process(float** inputs, float** outputs, int32_t frames);
    virtual void processReplacing(float** inputs, float** outputs, int32_t frames);

    // Routes one host opcode to the calls above. Unknown opcodes answer 0.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    // Set-up, usually from the constructor.
    void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
    void setNumInputs(int32_t n) { cEffect.numInputs = n; }
    void setNumOutputs(int32_t n) { cEffect.numOutputs = n; }
    void canProcessReplacing(bool state = true) { setFlag(kFlagCanReplacing, state); }
    void programsAreChunks(bool state = true) { setFlag(kFlagProgramChunks, state); }
    void hasVu(bool state = true) { setFlag(kFlagHasVu, state); }
    void hasClip(bool state = true) { setFlag(kFlagHasClip, state); }
    void setInitialDelay(int32_t delay) { cEffect.initialDelay = delay; }
    // Takes ownership: the editor is deleted with the plug-in.
    void setEditor(AEffEditor* newEditor);
    AEffEditor* getEditor() const { return editor; }

    // Calls to the host.
    int32_t getMasterVersion();
    virtual void setParameterAutomated(int32_t index, float value);
    HostCallback getHostCallback() const { return audioMaster; }

    float getSampleRate() const { return sampleRate; }
    int32_t getBlockSize() const { return blockSize; }
    int32_t getNumPrograms() const { return numPrograms; }
    int32_t getNumParams() const { return numParams; }
    // True between resume (effMainsChanged 1) and suspend: the audio thread may
    // be inside process/processReplacing.
    bool isProcessingActive() const { return processingActive.load(std::memory_order_acquire); }

    // Number formatting hosts expect in display texts: the value with as many
    // fractional digits as fit into eight characters, "Huge!" beyond that.
    static void float2string(float value, char* text, int32_t maxLen);
    static void int2string(int32_t value, char* text, int32_t maxLen);

protected:
    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.f);
    void setFlag(int32_t flag, bool state);

    AEffect cEffect{};
    HostCallback audioMaster;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.f;
    int32_t blockSize = 1024;
    int32_t numPrograms;
    int32_t numParams;
    int32_t curProgram = 0;
    std::atomic<bool> processingActive{false};

private:
    intptr_t dispatchEditor(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
};

// Copies at most maxLen characters and always terminates: dest needs maxLen + 1 bytes.
void copyString(char* dest, const char* source, int32_t maxLen);

}  // namespace vst2
