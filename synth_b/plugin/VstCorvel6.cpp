#include "synth_b/plugin/VstCorvel6.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "synth_b/instrument/ControlTable.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/MidiInput.h"
#include "synth_b/modules/SqrtTable.h"
#include "synth_b/plugin/EditorSeam.h"
#include "synth_b/plugin/InstrumentGraph.h"
#include "vst2/AEffEditor.h"

namespace synthb {

namespace {

constexpr const char* kEffectName = "VstVelmo6";
constexpr const char* kVendor = "Ostrelle";
constexpr const char* kProduct = "Velmo 6";
constexpr const char* kParameterLabel = "roentgen";
// Parameter names are the controls' labels (at most 19 characters); hosts
// give at least this much room in practice.
constexpr int32_t kParameterNameLength = 23;
// The host's time information must carry a tempo (and may carry the
// musical position) for the arpeggio's sync.
constexpr int32_t kTimeInfoRequest = vst2::kVstTempoValid | vst2::kVstPpqPosValid;
// Rates the graph is built for; anything else is a host error and ignored
// (a huge rate would make the chorus lines allocate gigabytes).
constexpr float kLowestSampleRate = 1000.0f;
constexpr float kHighestSampleRate = 768000.0f;

constexpr const char* kCapabilities[] = {"receiveVstEvents", "receiveVstMidiEvent", "midiProgramNames",
                                         "receiveVstTimeInfo"};

}  // namespace

VstCorvel6::VstCorvel6(vst2::HostCallback host)
    : AudioEffectX(host, kProgramCount, kParameterCount),
      GravoObject(&ownedContext, ObjectKind::Passive) {
    SqrtTable::instance();
    declareShellInputs();
    graph_ = std::make_unique<InstrumentGraph>(&ownedContext, this, programStore_);
    controlCount_ = graph_->control->outputCount();
    patchStoreOutput_ = graph_->control->getOutput(kPatchStore);
    patchChangeOutput_ = graph_->control->getOutput(kPatchChange);
    bpmOutput_ = graph_->control->getOutput(kMidiBpm);
    syncOutput_ = graph_->control->getOutput(kArpeggioSync);
    chorusOffOutput_ = graph_->control->getOutput(kChorusOffSwitch);
    chorusIOutput_ = graph_->control->getOutput(kChorusISwitch);
    chorusIIOutput_ = graph_->control->getOutput(kChorusIISwitch);
    connect(this, graph_->control.get(), "chorus_off_switch", "chorus_off_switch");

    emit(patchChangeOutput_, 0.0f);  // program 0 reaches every control
    startMirror();  // from here on getParameter answers, also to the editor

    editorSeam_ = createEditorSeam(ownedContext, *this, *graph_->control, *graph_->midiInput);
    if (editorSeam_) setEditor(editorSeam_->vstEditor());

    connect(this, graph_->control.get(), "patch_change", "patch_change");

    setProgram(0);

    setNumInputs(0);
    setNumOutputs(2);
    canProcessReplacing();
    isSynth();
    hasClip(false);
    hasVu(false);
    setUniqueID(vst2::fourCharCode("Vel6"));
}

// The editor's panels listen to the control object, so the editor goes first;
// the graph then falls in reverse construction order, the context last.
VstCorvel6::~VstCorvel6() {
    setEditor(nullptr);
    editorSeam_ = nullptr;
    graph_.reset();
}

void VstCorvel6::startMirror() {
    const auto count = static_cast<size_t>(controlCount_);
    mirror_ = std::make_unique<std::atomic<float>[]>(count);
    pendingWrites_ = std::make_unique<std::atomic<int32_t>[]>(count);
    for (int32_t i = 0; i < controlCount_; ++i) mirror_[i].store(graph_->control->value(i), std::memory_order_relaxed);
    loadedByProgram_.assign(count, false);
    for (const ProgramControl& loaded : kProgramLoadOrder) {
        const int32_t index = graph_->control->findOutputIndex(loaded.name);
        loadedControls_.push_back({index, loaded.field, loaded.fixedValue});
        loadedByProgram_[static_cast<size_t>(index)] = true;
    }
}

CorvelControl& VstCorvel6::control() { return *graph_->control; }
MidiInput& VstCorvel6::midiInput() { return *graph_->midiInput; }

// "stereo_switch" is declared before the graph is built and connected by it
// (only the output and the keyboard act on it); "patch_change" is declared
// now too, so the two keep their port order, and connected once program 0
// is loaded; "chorus_off_switch" is connected as soon as the graph stands.
void VstCorvel6::declareShellInputs() {
    addInput("stereo_switch", [](GravoObject*, float, int32_t) {}, 0, 1);
    addInput("patch_change", memberCallback<VstCorvel6, &VstCorvel6::onPatchChange>, 0, 1);
    addInput("chorus_off_switch", memberCallback<VstCorvel6, &VstCorvel6::onChorusOff>, 0, 1);
}

// A program change the host asked for has set the requested program already;
// one from MIDI (or a sample-rate change) sets it here.
void VstCorvel6::onPatchChange(float value, int32_t) {
    if (!(value >= 0.0f && value <= static_cast<float>(kProgramCount - 1))) return;
    curProgram = static_cast<int32_t>(value);
    if (pendingPrograms_.load() == 0) requestedProgram_.store(curProgram);
    programLoaded_ = true;  // told to the editor once the mirror shows it
}

// "Chorus Off" is a momentary button, as on the panel: a press releases
// chorus I and II, as the editor's off button does, and the button springs
// back. So "Chorus I" and "Chorus II" always tell whether the chorus runs,
// and the off button reads 0, which written back changes nothing. The shell
// was connected last and is called first: the listeners still to come (the
// choruses, MIDI learn) see the button released; the choruses are off by now.
void VstCorvel6::onChorusOff(float value, int32_t) {
    if (value <= 0.0f) return;
    emit(chorusIOutput_, 0.0f);
    emit(chorusIIOutput_, 0.0f);
    chorusOffOutput_->value = 0.0f;
}

// ---------------------------------------------------------------- changes

// The mirror shows a posted control value or program at once; each counts as
// pending (the mirror entries it set are left alone by the audio thread)
// until it has been applied.
bool VstCorvel6::post(const PluginChange& change) {
    if (!isValid(change)) return false;
    if (change.kind == PluginChange::Kind::Control) {
        pendingWrites_[change.index].fetch_add(1);
        mirror_[change.index].store(change.value);
    } else if (change.kind == PluginChange::Kind::Program) {
        pendingPrograms_.fetch_add(1);
        mirrorProgram(change.index, requestedProgram_.exchange(change.index));
    }
    if (!isProcessingActive()) {
        std::lock_guard<std::mutex> guard(suspendedApplyLock_);
        applyPendingChanges();
        applyPosted(change);
        publishControlValues();
        return true;
    }
    changes_.push(change);
    return true;
}

// What the program's load will set: the stored controls from its record and
// the re-centred master tune. Returning to the program being left loads the
// panel just stored, which the mirror already shows. A record whose store is
// still queued (a program left and re-entered within one block) is shown as
// it was until the audio thread has applied both.
void VstCorvel6::mirrorProgram(int32_t program, int32_t leaving) {
    ProgramRecord& record = programRecord(program);
    for (const LoadedControl& loaded : loadedControls_) {
        if (!loaded.field)
            mirror_[loaded.index].store(loaded.fixedValue);
        else if (program != leaving)
            mirror_[loaded.index].store(std::atomic_ref(record.*loaded.field).load(std::memory_order_relaxed));
    }
}

bool VstCorvel6::isValid(const PluginChange& change) const {
    switch (change.kind) {
        case PluginChange::Kind::Control:
            return change.index >= 0 && change.index < controlCount_;
        case PluginChange::Kind::Program:
            return change.index >= 0 && change.index < kProgramCount;
        case PluginChange::Kind::SampleRate:
            return change.value >= kLowestSampleRate && change.value <= kHighestSampleRate;
        case PluginChange::Kind::KeyDown:
        case PluginChange::Kind::KeyUp:
            return change.index >= 0 && change.index <= 127;
        case PluginChange::Kind::ControllerMapEntry:
            return change.index >= 0 && change.index < kMidiControllerCount && std::isfinite(change.value) &&
                   (change.value == -1.0f ||
                    CorvelControl::isMappableControl(static_cast<int32_t>(change.value)));
    }
    return false;
}

void VstCorvel6::applyPendingChanges() {
    changes_.drain([this](const PluginChange& change) { applyPosted(change); });
}

void VstCorvel6::applyPosted(const PluginChange& change) {
    applyChange(change);
    if (change.kind == PluginChange::Kind::Control)
        pendingWrites_[change.index].fetch_sub(1);
    else if (change.kind == PluginChange::Kind::Program)
        pendingPrograms_.fetch_sub(1);
}

void VstCorvel6::applyChange(const PluginChange& change) {
    switch (change.kind) {
        case PluginChange::Kind::Control:
            graph_->control->setControl(change.index, change.value);
            break;
        case PluginChange::Kind::Program:
            changeProgram(change.index);
            break;
        case PluginChange::Kind::SampleRate:
            changeSampleRate(change.value);
            break;
        case PluginChange::Kind::KeyDown:
            graph_->midiInput->assignNote(change.index, static_cast<int>(change.value));
            break;
        case PluginChange::Kind::KeyUp:
            graph_->midiInput->releaseNote(change.index);
            break;
        case PluginChange::Kind::ControllerMapEntry:
            graph_->control->controllerMap[static_cast<size_t>(change.index)] = static_cast<int32_t>(change.value);
            break;
    }
}

// Leaving a program saves the panel into it; the keyboard then loads the new
// one and our "patch_change" input makes it current.
void VstCorvel6::changeProgram(int32_t program) {
    emit(patchStoreOutput_, static_cast<float>(curProgram));
    emit(patchChangeOutput_, static_cast<float>(program));
}

// Retunes the graph (voices keep their pitch) and reloads the current
// program, so every setting derived from the rate is computed again.
void VstCorvel6::changeSampleRate(float rate) {
    graph_->changeSampleRate(static_cast<int32_t>(rate));
    changeProgram(curProgram);
}

bool VstCorvel6::isPending(int32_t control) const {
    if (pendingWrites_[control].load() > 0) return true;
    return loadedByProgram_[static_cast<size_t>(control)] && pendingPrograms_.load() > 0;
}

// Brings the mirror up to date with the control values, after changes the
// applying side made itself (program loads, MIDI controllers, learn, tempo).
// An entry with a host change still pending is left alone: that change will
// be published when applied. A host thread counts a change as pending before
// it writes the mirror, so an entry read here before the pending check and
// swapped only if unchanged never loses a newer host value.
void VstCorvel6::publishControlValues() {
    const CorvelControl& ctl = *graph_->control;
    for (int32_t i = 0; i < controlCount_; ++i) {
        const float now = ctl.value(i);
        float shown = mirror_[i].load();
        if (std::memcmp(&now, &shown, sizeof now) == 0 || isPending(i)) continue;
        mirror_[i].compare_exchange_strong(shown, now);
    }
    if (programLoaded_) {
        programLoaded_ = false;
        if (editorSeam_) editorSeam_->programLoaded();
    }
}

// ---------------------------------------------------------------- parameters

void VstCorvel6::setParameter(int32_t index, float value) {
    if (index < 0 || index >= controlCount_ || !std::isfinite(value)) return;
    if (editorSeam_) editorSeam_->setParameter(index, value);
    const float hostValue = std::clamp(value, 0.0f, 1.0f);
    post({PluginChange::Kind::Control, index, graph_->control->fromHostValue(index, hostValue)});
}

float VstCorvel6::getParameter(int32_t index) {
    if (index < 0 || index >= controlCount_) return 0.0f;
    return hostValueFromControl(graph_->control->kindOf(index), mirror_[index].load(std::memory_order_relaxed));
}

void VstCorvel6::getParameterName(int32_t index, char* text) {
    const bool labelled = index >= 0 && index < kLabelledControlCount;
    vst2::copyString(text, labelled ? kControlTable[index].label : "", kParameterNameLength);
}

void VstCorvel6::getParameterLabel(int32_t, char* label) {
    vst2::copyString(label, kParameterLabel, vst2::kMaxParamStrLen);
}

void VstCorvel6::getParameterDisplay(int32_t index, char* text) {
    const float value = index >= 0 && index < controlCount_ ? mirror_[index].load(std::memory_order_relaxed) : 0.0f;
    float2string(value, text, vst2::kMaxParamStrLen);
}

// ---------------------------------------------------------------- programs

void VstCorvel6::setProgram(int32_t program) {
    if (program < 0 || program >= kProgramCount) return;
    post({PluginChange::Kind::Program, program, 0.0f});
}

// The host's name buffer holds at most kMaxProgNameLen characters and need
// not end in a zero.
void VstCorvel6::setProgramName(char* name) {
    if (!name) return;
    char bounded[vst2::kMaxProgNameLen + 1];
    vst2::copyString(bounded, name, vst2::kMaxProgNameLen);
    std::lock_guard<std::mutex> guard(nameLock_);
    synthb::setProgramName(programRecord(getProgram()), bounded);
}

void VstCorvel6::getProgramName(char* name) {
    std::lock_guard<std::mutex> guard(nameLock_);
    vst2::copyString(name, programRecord(getProgram()).name, vst2::kMaxProgNameLen);
}

bool VstCorvel6::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    if (index < 0 || index >= kProgramCount || !text) return false;
    std::lock_guard<std::mutex> guard(nameLock_);
    vst2::copyString(text, programRecord(index).name, vst2::kMaxProgNameLen);
    return true;
}

// ---------------------------------------------------------------- host set-up

void VstCorvel6::setSampleRate(float rate) {
    if (!(rate >= kLowestSampleRate && rate <= kHighestSampleRate)) return;
    AudioEffectX::setSampleRate(rate);
    post({PluginChange::Kind::SampleRate, 0, rate});
}

void VstCorvel6::resume() { wantEvents(1); }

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

// Every MIDI message of the block is handled before the block renders; its
// position inside the block is not used. Data bytes are 7-bit by MIDI, and
// are masked so that a malformed event cannot reach a table out of range.
int32_t VstCorvel6::processEvents(vst2::VstEvents* events) {
    applyPendingChanges();
    if (events) {
        for (int32_t i = 0; i < events->numEvents; ++i) {
            const vst2::VstEvent* event = vst2::eventsOf(events)[i];
            if (!event || event->type != vst2::kVstMidiType) continue;
            const auto* midi = reinterpret_cast<const vst2::VstMidiEvent*>(event);
            const int status = static_cast<unsigned char>(midi->midiData[0]);
            const int data1 = static_cast<unsigned char>(midi->midiData[1]) & 0x7F;
            const int data2 = static_cast<unsigned char>(midi->midiData[2]) & 0x7F;
            graph_->midiInput->handleMessage(status & 0xF0, status & 0x0F, data1, data2);
        }
    }
    publishControlValues();
    return 1;
}

void VstCorvel6::process(float**, float** outputs, int32_t frames) { render(outputs, frames); }

void VstCorvel6::processReplacing(float**, float** outputs, int32_t frames) { render(outputs, frames); }

// The host's tempo drives the arpeggio's sync; a host without time
// information (or without a usable tempo) gets tempo sync switched off.
void VstCorvel6::followHostTempo() {
    const vst2::VstTimeInfo* time = getTimeInfo(kTimeInfoRequest);
    const bool hasTempo = time && (time->flags & vst2::kVstTempoValid) && std::isfinite(time->tempo) &&
                          time->tempo > 0.0;
    if (hasTempo)
        emit(bpmOutput_, static_cast<float>(time->tempo));
    else
        emit(syncOutput_, 0.0f);
}

// When no voice sounds and the previous block left the output silent (see
// SilenceDetector), the graph is not run at all: the block is zeros and no
// oscillator, LFO or arpeggiator moves. A released voice still lets the
// reverb tail play out, because the graph keeps running until the output has
// fallen silent.
void VstCorvel6::render(float** outputs, int32_t frames) {
    if (!outputs || !outputs[0] || !outputs[1] || frames <= 0) return;
    float* left = outputs[0];
    float* right = outputs[1];
    applyPendingChanges();
    followHostTempo();
    publishControlValues();
    const bool sounding = graph_->checkVoiceActivity();
    if (!sounding && silent_) {
        std::fill_n(left, frames, 0.0f);
        std::fill_n(right, frames, 0.0f);
        silence_.skipped(frames);
        return;
    }
    graph_->render(left, right, frames);
    silent_ = silence_.rendered(left, right, frames);
}

}  // namespace synthb
