/*
 * Answers the 2.x opcodes by calling the matching virtual hooks and passes every other opcode,
 * including an unrecognised effVendorSpecific call, on to AudioEffect::dispatcher. Most pointer
 * arguments are checked for null before a hook sees them, and boolean hooks become 1 or 0. The
 * remaining methods are thin wrappers around callHost. They place their arguments in the slots
 * each host opcode uses and turn a nonzero answer into true.
 */
#include "AudioEffectX.h"

#include "AEffEditor.h"

namespace vst2 {

// Only the synth flag is consulted, so a plug-in without it reports unknown unless it overrides
// this.
int32_t AudioEffectX::getPlugCategory() {
    return (cEffect.flags & kFlagIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // text is used only by the opcodes whose ptr is a character buffer.
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
        case effProcessEvents:
            return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
        case effCanBeAutomated:
            // Out-of-range parameters answer 0 before the hook runs, so overrides only see valid
            // indices.
            return (index >= 0 && index < numParams && canParameterBeAutomated(index)) ? 1 : 0;
        case effString2Parameter:
            // Text-to-parameter conversion is not offered; the host gets 0.
            return 0;
        case effGetProgramNameIndexed:
            // value becomes the hook's first argument and index its second.
            return text && getProgramNameIndexed(static_cast<int32_t>(value), index, text) ? 1 : 0;
        case effCopyProgram:
            return copyProgram(index) ? 1 : 0;
        case effGetInputProperties:
            return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
        case effGetOutputProperties:
            return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
        case effGetPlugCategory:
            return getPlugCategory();
        case effGetEffectName:
            return text && getEffectName(text) ? 1 : 0;
        case effGetVendorString:
            return text && getVendorString(text) ? 1 : 0;
        case effGetProductString:
            return text && getProductString(text) ? 1 : 0;
        case effGetVendorVersion:
            return getVendorVersion();
        case effCanDo:
            // canDo's result goes back unchanged rather than folded to 0 or 1.
            return text ? canDo(text) : 0;
        case effGetTailSize:
            return getTailSize();
        case effGetVstVersion:
            return getVstVersion();
        case effGetMidiProgramName:
            return ptr ? getMidiProgramName(index, static_cast<MidiProgramName*>(ptr)) : 0;
        case effGetCurrentMidiProgram:
            return getCurrentMidiProgram(index, static_cast<MidiProgramName*>(ptr));
        case effGetMidiProgramCategory:
            return ptr ? getMidiProgramCategory(index, static_cast<MidiProgramCategory*>(ptr)) : 0;
        case effHasMidiProgramsChanged:
            return hasMidiProgramsChanged(index) ? 1 : 0;
        case effGetMidiKeyName:
            return ptr && getMidiKeyName(index, static_cast<MidiKeyName*>(ptr)) ? 1 : 0;
        case effBeginSetProgram:
            return beginSetProgram() ? 1 : 0;
        case effEndSetProgram:
            return endSetProgram() ? 1 : 0;
        case effStartProcess:
            return startProcess();
        case effStopProcess:
            return stopProcess();
        case effSetBypass:
            return setBypass(value != 0) ? 1 : 0;
        case effGetNumMidiInputChannels:
            return getNumMidiInputChannels();
        case effGetNumMidiOutputChannels:
            return getNumMidiOutputChannels();
        case effVendorSpecific:
            // Only this exact index and value pair counts as a scale request; the factor in opt
            // goes to the editor, and without an editor the answer is 0.
            if (index == kEditorScaleCallIndex && value == kEditorScaleCallValue)
                return getEditor() && getEditor()->setScaleFactor(opt) ? 1 : 0;
            return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
        default:
            return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) {
    // The host answers with the pointer as an integer; filter travels in value.
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::wantEvents(int32_t filter) { return callHost(audioMasterWantMidi, 0, filter) != 0; }

bool AudioEffectX::beginEdit(int32_t index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffectX::endEdit(int32_t index) { return callHost(audioMasterEndEdit, index) != 0; }

// Any nonzero host answer is reported as 1.
int32_t AudioEffectX::canHostDo(const char* text) {
    // The interface passes a mutable pointer; hosts only read it.
    return callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text)) != 0 ? 1 : 0;
}

bool AudioEffectX::openFileSelector(VstFileSelect* select) {
    // A null select answers false without calling the host.
    return select && callHost(audioMasterOpenFileSelector, 0, 0, select) != 0;
}

bool AudioEffectX::closeFileSelector(VstFileSelect* select) {
    return select && callHost(audioMasterCloseFileSelector, 0, 0, select) != 0;
}

bool AudioEffectX::sizeWindow(int32_t width, int32_t height) {
    // width travels in index and height in value.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

bool AudioEffectX::ioChanged() { return callHost(audioMasterIOChanged) != 0; }

bool AudioEffectX::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

int32_t AudioEffectX::getCurrentProcessLevel() {
    // Without a host callback this is 0, which is kProcessLevelUnknown.
    return static_cast<int32_t>(callHost(audioMasterGetCurrentProcessLevel));
}

}  // namespace vst2
