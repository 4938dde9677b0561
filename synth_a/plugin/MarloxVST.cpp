/*
 * Implements the VST 2 shell's out-of-line members. The constructor points the core at the plug-in
 * file's folder, loads a default tuning from the user config folder, attaches an editor when the
 * core builds one, and announces pins and capabilities to the host. Text queries from host threads
 * forward to the core with fixed buffer sizes. On the audio thread, MIDI events go to the core one
 * message at a time, and both process calls end in the core's render, differing only in
 * RenderMode.
 */
#include "synth_a/plugin/MarloxVST.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "os/PluginPath.h"
#include "os/UserConfigFolder.h"
#include "vst2/AEffEditor.h"

namespace synth_a {
namespace {

constexpr const char* kEffectName = "Marlox v2";
constexpr const char* kVendor = "Norvane";
constexpr int kOutputs = 2;

// Any address inside this library locates the plug-in file.
std::string pathOfThisLibrary() {
    // Its address lies inside this library's own data, which is what moduleFilePath needs.
    static const char marker = 0;
    return os::moduleFilePath(&marker);
}

}  // namespace

MarloxVST::MarloxVST(vst2::HostCallback host)
    : AudioEffectX(host, MarloxCore::kPrograms, MarloxCore::kParameters), core_(os::folderOf(pathOfThisLibrary())) {
    core_.loadDefaultTuning(os::userConfigFolder(pathOfThisLibrary()));
    // The editor lives as long as the plug-in (the base deletes it); a build
    // without the GUI kit has none, and the host sees no editor flag.
    std::unique_ptr<EditorLink> editor = core_.createEditor(editorEdits_);
    // Ownership passes to the base only if the link is also an AEffEditor; otherwise the
    // unique_ptr deletes it when the constructor ends.
    if (auto* window = dynamic_cast<vst2::AEffEditor*>(editor.get())) {
        editor.release();
        setEditor(window);
    }
    // With a null host callback the core and editor are still built, but pin and identity setup is
    // skipped.
    if (host) {
        setNumInputs(0);
        setNumOutputs(kOutputs);
        canProcessReplacing();
        hasVu(false);
        hasClip(false);
        isSynth();
        setUniqueID(vst2::fourCharCode("QV70"));
    }
}

// The editor is attached to the core: it goes first.
MarloxVST::~MarloxVST() { setEditor(nullptr); }

// ---- host threads ----

void MarloxVST::setProgramName(char* name) { core_.setProgramName(getProgram(), name); }

// The size passed includes room for the terminator.
void MarloxVST::getProgramName(char* name) { core_.programName(getProgram(), name, vst2::kMaxProgNameLen + 1); }

// The category is ignored; the result is whatever the core reports for that index.
bool MarloxVST::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    return core_.programName(index, text, vst2::kMaxProgNameLen + 1);
}

void MarloxVST::getParameterName(int32_t index, char* text) { MarloxCore::parameterName(index, text, kTextSize); }

void MarloxVST::getParameterLabel(int32_t index, char* text) { MarloxCore::parameterLabel(index, text, kTextSize); }

void MarloxVST::getParameterDisplay(int32_t index, char* text) { core_.parameterDisplay(index, text, kTextSize); }

void MarloxVST::setSampleRate(float rate) {
    AudioEffectX::setSampleRate(rate);
    core_.setSampleRate(rate);
}

void MarloxVST::resume() {
    wantEvents(1);
    core_.startProcessing();
}

// ---- audio thread ----

int32_t MarloxVST::processEvents(vst2::VstEvents* events) {
    // The offline flag changes only in blocks that carry events; an empty block keeps the previous
    // setting.
    if (events->numEvents > 0) core_.setOffline(getCurrentProcessLevel() == vst2::kProcessLevelOffline);
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const vst2::VstEvent* event = vst2::eventsOf(events)[i];
        // Null entries and every non-MIDI event type are skipped, yet the call still returns 1.
        if (!event || event->type != vst2::kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const vst2::VstMidiEvent*>(event);
        // deltaFrames passes on the message's sample offset within the block.
        core_.midiMessage(reinterpret_cast<const uint8_t*>(midi->midiData), midi->deltaFrames);
    }
    return 1;
}

void MarloxVST::render(float** outputs, int32_t frames, RenderMode mode) {
    // outputs[0] is left and outputs[1] right; a null array sends null channels to the core.
    core_.render(outputs ? outputs[0] : nullptr, outputs ? outputs[1] : nullptr, frames, mode);
}

// Add mixes into the buffers, while processReplacing below overwrites them.
void MarloxVST::process(float**, float** outputs, int32_t frames) { render(outputs, frames, RenderMode::Add); }

void MarloxVST::processReplacing(float**, float** outputs, int32_t frames) {
    render(outputs, frames, RenderMode::Replace);
}

// ---- identity ----

bool MarloxVST::getOutputProperties(int32_t index, vst2::VstPinProperties* properties) {
    if (index < 0 || index >= kOutputs) return false;
    // Index 0 gives "Vstx 1" and index 1 gives "Vstx 2".
    std::snprintf(properties->label, sizeof properties->label, "Vstx %1d", index + 1);
    properties->flags = vst2::kVstPinIsActive | vst2::kVstPinIsStereo;
    return true;
}

// Listed capabilities answer 1 and everything else -1, so 0 is never returned.
int32_t MarloxVST::canDo(char* text) {
    for (const char* yes : {"receiveVstEvents", "receiveVstMidiEvent", "midiProgramNames"})
        if (std::strcmp(text, yes) == 0) return 1;
    return -1;
}

bool MarloxVST::getEffectName(char* text) {
    vst2::copyString(text, kEffectName, vst2::kMaxEffectNameLen);
    return true;
}

bool MarloxVST::getProductString(char* text) {
    vst2::copyString(text, kEffectName, vst2::kMaxProductStrLen);
    return true;
}

bool MarloxVST::getVendorString(char* text) {
    vst2::copyString(text, kVendor, vst2::kMaxVendorStrLen);
    return true;
}

int32_t MarloxVST::getMidiProgramName(int32_t channel, vst2::MidiProgramName* name) {
    // Null or an index outside 0..127 gives 0; otherwise the struct is not filled, and channel 9
    // reports 1 while the others report 128.
    if (!name || static_cast<uint32_t>(name->thisProgramIndex) >= 128) return 0;
    return channel == 9 ? 1 : 128;
}

int32_t MarloxVST::getCurrentMidiProgram(int32_t channel, vst2::MidiProgramName* name) {
    // The unsigned cast also rejects negative channels.
    if (static_cast<uint32_t>(channel) >= kMidiChannels || !name) return -1;
    name->thisProgramIndex = channelPrograms_[channel];
    return channelPrograms_[channel];
}

}  // namespace synth_a
