/*
 * Adapts the synthesizer core to the VST2 host interface. The constructor loads the default
 * tuning, attaches an editor when the core builds one, and declares a stereo-output instrument
 * with no inputs. Name, label and program queries copy strings from the core into host buffers
 * within fixed length limits. Set-up calls forward only sample rates inside the core's range. On
 * the audio thread, MIDI events are passed to the core in fixed-size batches, and each render
 * first gives the core the host tempo.
 */
#include "synth_b/plugin/VstCorvel6.h"

#include <array>
#include <cstring>
#include <string>

#include "os/PluginPath.h"
#include "os/UserConfigFolder.h"
#include "synth_b/core/EditorSeam.h"
#include "vst2/AEffEditor.h"

namespace synth_b {

namespace {

constexpr const char* kEffectName = "VstVelmo6";
constexpr const char* kVendor = "Ostrelle";
constexpr const char* kProduct = "Velmo 6";
// Parameter names are the controls' labels (at most 19 characters); hosts
// give at least this much room in practice.
constexpr int32_t kParameterNameLength = 23;
// The host's time information must carry a tempo (and may carry the
// musical position) for the arpeggio's sync.
constexpr int32_t kTimeInfoRequest = vst2::kVstTempoValid | vst2::kVstPpqPosValid;
// MIDI events are handed to the core in batches of this many.
constexpr size_t kMidiBatch = 64;

// Any address inside this library locates the plug-in file.
std::string pathOfThisLibrary() {
    // Static, so the address lies in the library's own data rather than on a caller's stack.
    static const char marker = 0;
    return os::moduleFilePath(&marker);
}

constexpr const char* kCapabilities[] = {"receiveVstEvents", "receiveVstMidiEvent", "midiProgramNames",
                                         "receiveVstTimeInfo"};

}  // namespace

VstCorvel6::VstCorvel6(vst2::HostCallback host) : AudioEffectX(host, kProgramCount, kParameterCount) {
    core_.loadDefaultTuning(os::userConfigFolder(pathOfThisLibrary()));
    // Releasing the pointer keeps the editor object alive past this scope; only its window is
    // passed to setEditor, and when createEditor returns null no editor is set.
    if (std::unique_ptr<EditorSeam> editor = core_.createEditor(editorHost()))
        setEditor(editor.release()->window());
    setNumInputs(0);
    setNumOutputs(2);
    canProcessReplacing();
    isSynth();
    hasClip(false);
    hasVu(false);
    setUniqueID(vst2::fourCharCode("Vel6"));
}

// ---------------------------------------------------------------- parameters

void VstCorvel6::getParameterName(int32_t index, char* text) {
    // Indices outside the labelled controls get an empty name instead of reading past
    // kControlTable.
    const bool labelled = index >= 0 && index < kLabelledControlCount;
    vst2::copyString(text, labelled ? kControlTable[index].label : "", kParameterNameLength);
}

void VstCorvel6::getParameterLabel(int32_t, char* label) {
    vst2::copyString(label, Corvel6Core::kParameterLabel, vst2::kMaxParamStrLen);
}

void VstCorvel6::getParameterDisplay(int32_t index, char* text) {
    float2string(core_.displayValue(index), text, vst2::kMaxParamStrLen);
}

// ---------------------------------------------------------------- programs

// The host's name buffer holds at most kMaxProgNameLen characters and need
// not end in a zero.
void VstCorvel6::setProgramName(char* name) {
    if (!name) return;
    // Sized one over the limit so that a name of full length still fits with its terminating zero.
    char bounded[vst2::kMaxProgNameLen + 1];
    vst2::copyString(bounded, name, vst2::kMaxProgNameLen);
    core_.renameProgram(core_.currentProgram(), bounded);
}

void VstCorvel6::getProgramName(char* name) {
    vst2::copyString(name, core_.programName(core_.currentProgram()).c_str(), vst2::kMaxProgNameLen);
}

bool VstCorvel6::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    // Rejects out-of-range indices and a null buffer; the category argument is ignored.
    if (index < 0 || index >= kProgramCount || !text) return false;
    vst2::copyString(text, core_.programName(index).c_str(), vst2::kMaxProgNameLen);
    return true;
}

// ---------------------------------------------------------------- host set-up

void VstCorvel6::setSampleRate(float rate) {
    // The negated range test also rejects NaN, which fails both comparisons; a rejected rate
    // leaves the base class and the core at their previous rate.
    if (!(rate >= Corvel6Core::kLowestSampleRate && rate <= Corvel6Core::kHighestSampleRate)) return;
    AudioEffectX::setSampleRate(rate);
    core_.setSampleRate(rate);
}

void VstCorvel6::resume() {
    // Events are requested again on every resume, before the core is told that processing starts.
    wantEvents(1);
    core_.processingStarted();
}

bool VstCorvel6::getEffectName(char* name) {
    vst2::copyString(name, kEffectName, vst2::kMaxEffectNameLen);
    return true;
}

bool VstCorvel6::getVendorString(char* text) {
    vst2::copyString(text, kVendor, vst2::kMaxVendorStrLen);
    return true;
}

bool VstCorvel6::getProductString(char* text) {
    vst2::copyString(text, kProduct, vst2::kMaxProductStrLen);
    return true;
}

int32_t VstCorvel6::canDo(char* text) {
    if (!text) return -1;
    for (const char* capability : kCapabilities)
        if (std::strcmp(text, capability) == 0) return 1;
    return -1;
}

// ---------------------------------------------------------------- audio thread

int32_t VstCorvel6::processEvents(vst2::VstEvents* events) {
    std::array<MidiMessage, kMidiBatch> batch;
    size_t count = 0;
    // A null event list counts as empty, so only the final, empty batch is sent.
    const int32_t total = events ? events->numEvents : 0;
    for (int32_t i = 0; i < total; ++i) {
        const vst2::VstEvent* event = vst2::eventsOf(events)[i];
        // Null entries and non-MIDI events are skipped without taking a batch slot.
        if (!event || event->type != vst2::kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const vst2::VstMidiEvent*>(event);
        batch[count++] = {static_cast<uint8_t>(midi->midiData[0]), static_cast<uint8_t>(midi->midiData[1]),
                          static_cast<uint8_t>(midi->midiData[2]), midi->deltaFrames};
        // Example: 150 MIDI events reach the core as 64, then 64, then the remaining 22 after the
        // loop.
        if (count == batch.size()) {
            core_.receiveMidi(batch);
            count = 0;
        }
    }
    // The remainder, possibly empty, goes as a span over the first count entries only.
    core_.receiveMidi(std::span(batch).first(count));
    return 1;
}

// Both entry points ignore the input buffers, matching setNumInputs(0), and share render.
void VstCorvel6::process(float**, float** outputs, int32_t frames) { render(outputs, frames); }

void VstCorvel6::processReplacing(float**, float** outputs, int32_t frames) { render(outputs, frames); }

// A host without time information (or without a usable tempo) gets tempo
// sync switched off.
void VstCorvel6::render(float** outputs, int32_t frames) {
    // Returns without writing when either channel buffer is missing or there are no frames.
    if (!outputs || !outputs[0] || !outputs[1] || frames <= 0) return;
    const vst2::VstTimeInfo* time = getTimeInfo(kTimeInfoRequest);
    // The tempo is set again before every render, so a host that stops sending a valid tempo loses
    // sync from the next block on.
    core_.setHostTempo(time && (time->flags & vst2::kVstTempoValid) ? time->tempo : 0.0);
    core_.render(outputs[0], outputs[1], frames);
}

}  // namespace synth_b
