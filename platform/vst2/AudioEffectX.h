// The 2.x extensions of the plug-in side: events, names, capabilities, MIDI
// program names, time information and the editor-related host calls.
#pragma once

#include "AudioEffect.h"
#include "VstEditorHost.h"

namespace vst2 {

// Adds the 2.x hooks. Most defaults answer false, 0 or an empty result, so a plug-in overrides
// only what it supports.
class AudioEffectX : public AudioEffect {
public:
    AudioEffectX(HostCallback host, int32_t numPrograms, int32_t numParams)
        : AudioEffect(host, numPrograms, numParams) {}

    // Host calls.
    virtual int32_t processEvents(VstEvents*) { return 0; }
    // Defaults to true, so every in-range parameter is reported as automatable until this is
    // overridden.
    virtual bool canParameterBeAutomated(int32_t) { return true; }
    virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
    virtual bool copyProgram(int32_t) { return false; }
    virtual bool getInputProperties(int32_t, VstPinProperties*) { return false; }
    virtual bool getOutputProperties(int32_t, VstPinProperties*) { return false; }
    virtual int32_t getPlugCategory();
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    virtual int32_t getVendorVersion() { return 0; }
    virtual int32_t canDo(char*) { return 0; }
    virtual int32_t getTailSize() { return 0; }
    // Returned to the host as the answer to effGetVstVersion.
    virtual int32_t getVstVersion() { return 2400; }
    virtual int32_t getMidiProgramName(int32_t, MidiProgramName*) { return 0; }
    // Returned to the host unchanged as the answer to effGetCurrentMidiProgram.
    virtual int32_t getCurrentMidiProgram(int32_t, MidiProgramName*) { return -1; }
    virtual int32_t getMidiProgramCategory(int32_t, MidiProgramCategory*) { return 0; }
    virtual bool hasMidiProgramsChanged(int32_t) { return false; }
    virtual bool getMidiKeyName(int32_t, MidiKeyName*) { return false; }
    virtual bool beginSetProgram() { return false; }
    virtual bool endSetProgram() { return false; }
    virtual int32_t startProcess() { return 0; }
    virtual int32_t stopProcess() { return 0; }
    virtual bool setBypass(bool) { return false; }
    virtual int32_t getNumMidiInputChannels() { return 0; }
    virtual int32_t getNumMidiOutputChannels() { return 0; }

    // Handles the extension opcodes and hands the rest to AudioEffect::dispatcher.
    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    // Set-up.
    void isSynth(bool state = true) { setFlag(kFlagIsSynth, state); }
    // Sets or clears kFlagNoSoundInStop.
    void noTail(bool state = true) { setFlag(kFlagNoSoundInStop, state); }

    // Calls to the host.
    // filter is a mask of TimeInfoFlags the plug-in needs; null when the host has none.
    VstTimeInfo* getTimeInfo(int32_t filter);
    // filter goes to the host as the value of audioMasterWantMidi.
    bool wantEvents(int32_t filter = 1);
    bool beginEdit(int32_t index);
    bool endEdit(int32_t index);
    int32_t canHostDo(const char* text);
    bool openFileSelector(VstFileSelect* select);
    bool closeFileSelector(VstFileSelect* select);
    bool sizeWindow(int32_t width, int32_t height);
    bool ioChanged();
    bool updateDisplay();
    int32_t getCurrentProcessLevel();

    // What the plug-in's editor reaches the host through.
    plugin::EditorHost& editorHost() { return editorHost_; }

private:
    // Members are initialised after base classes, so the AudioEffect base is already constructed
    // when this member receives *this.
    VstEditorHost editorHost_{*this};
};

}  // namespace vst2
