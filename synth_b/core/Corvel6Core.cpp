#include "synth_b/core/Corvel6Core.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "synth_b/core/EditorSeam.h"
#include "synth_b/core/InstrumentGraph.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/MidiInput.h"
#include "synth_b/modules/SqrtTable.h"

namespace synth_b {

Corvel6Core::Corvel6Core() : GravoObject(&ownedContext, ObjectKind::Passive) {
    SqrtTable::instance();
    declareInputs();
    graph_ = std::make_unique<InstrumentGraph>(&ownedContext, this, programStore_);
    CorvelControl& ctl = *graph_->control;
    controlCount_ = ctl.outputCount();
    patchStoreOutput_ = ctl.getOutput(kPatchStore);
    patchChangeOutput_ = ctl.getOutput(kPatchChange);
    bpmOutput_ = ctl.getOutput(kMidiBpm);
    syncOutput_ = ctl.getOutput(kArpeggioSync);
    chorusOffOutput_ = ctl.getOutput(kChorusOffSwitch);
    chorusIOutput_ = ctl.getOutput(kChorusISwitch);
    chorusIIOutput_ = ctl.getOutput(kChorusIISwitch);
    connect(this, &ctl, "chorus_off_switch", "chorus_off_switch");

    emit(patchChangeOutput_, 0.0f);  // program 0 reaches every control
    startMirror();                   // from here on parameter() answers
    // The feed listens from here on, before "patch_change" is ours: a
    // listener connected later is called earlier.
    editorFeed_ = std::make_unique<EditorFeed>(&ownedContext, ctl);
    connect(this, &ctl, "patch_change", "patch_change");

    selectProgram(0);
}

// The feed stops listening first; the graph then falls in reverse
// construction order, the context last.
Corvel6Core::~Corvel6Core() {
    editorFeed_.reset();
    graph_.reset();
}

void Corvel6Core::startMirror() {
    const auto count = static_cast<size_t>(controlCount_);
    mirror_ = std::make_unique<std::atomic<float>[]>(count);
    pendingWrites_ = std::make_unique<std::atomic<int32_t>[]>(count);
    for (int32_t i = 0; i < controlCount_; ++i) mirror_[i].store(graph_->control->value(i), std::memory_order_relaxed);
    for (size_t c = 0; c < mapMirror_.size(); ++c) mapMirror_[c].store(graph_->control->controllerMap[c]);
    loadedByProgram_.assign(count, false);
    for (const ProgramControl& loaded : kProgramLoadOrder) {
        const int32_t index = graph_->control->findOutputIndex(loaded.name);
        loadedControls_.push_back({index, loaded.field, loaded.fixedValue});
        loadedByProgram_[static_cast<size_t>(index)] = true;
    }
}

CorvelControl& Corvel6Core::control() { return *graph_->control; }
MidiInput& Corvel6Core::midiInput() { return *graph_->midiInput; }

// "stereo_switch" is declared before the graph is built and connected by it
// (only the output and the keyboard act on it); "patch_change" is declared
// now too, so the two keep their port order, and connected once program 0
// is loaded; "chorus_off_switch" is connected as soon as the graph stands.
void Corvel6Core::declareInputs() {
    addInput("stereo_switch", [](GravoObject*, float, int32_t) {}, 0, 1);
    addInput("patch_change", memberCallback<Corvel6Core, &Corvel6Core::onPatchChange>, 0, 1);
    addInput("chorus_off_switch", memberCallback<Corvel6Core, &Corvel6Core::onChorusOff>, 0, 1);
}

// A program change the host asked for has set the requested program already;
// one from MIDI (or a sample-rate change) sets it here.
void Corvel6Core::onPatchChange(float value, int32_t) {
    if (!(value >= 0.0f && value <= static_cast<float>(kProgramCount - 1))) return;
    curProgram_ = static_cast<int32_t>(value);
    if (pendingPrograms_.load() == 0) requestedProgram_.store(curProgram_);
    programLoaded_ = true;  // told to the editor once the mirror shows it
}

// "Chorus Off" is a momentary button, as on the panel: a press releases
// chorus I and II, as the editor's off button does, and the button springs
// back. So "Chorus I" and "Chorus II" always tell whether the chorus runs,
// and the off button reads 0, which written back changes nothing. The core
// was connected early and is called late: the listeners connected before it
// (the choruses, MIDI learn) see the button released; the choruses are off
// by now.
void Corvel6Core::onChorusOff(float value, int32_t) {
    if (value <= 0.0f) return;
    emit(chorusIOutput_, 0.0f);
    emit(chorusIIOutput_, 0.0f);
    chorusOffOutput_->value = 0.0f;
}

// ---------------------------------------------------------------- changes

// The mirror shows a posted control value or program at once; each counts as
// pending (the mirror entries it set are left alone by the audio thread)
// until it has been applied.
bool Corvel6Core::post(const PluginChange& change) {
    if (!isValid(change)) return false;
    if (change.kind == PluginChange::Kind::Control) {
        pendingWrites_[change.index].fetch_add(1);
        mirror_[change.index].store(change.value);
    } else if (change.kind == PluginChange::Kind::Program) {
        pendingPrograms_.fetch_add(1);
        mirrorProgram(change.index, requestedProgram_.exchange(change.index));
    }
    if (!isProcessing()) {
        std::lock_guard<std::mutex> guard(applyLock_);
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
void Corvel6Core::mirrorProgram(int32_t program, int32_t leaving) {
    ProgramRecord& record = programRecord(program);
    for (const LoadedControl& loaded : loadedControls_) {
        if (!loaded.field)
            mirror_[loaded.index].store(loaded.fixedValue);
        else if (program != leaving)
            mirror_[loaded.index].store(std::atomic_ref(record.*loaded.field).load(std::memory_order_relaxed));
    }
}

bool Corvel6Core::isValid(const PluginChange& change) const {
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

void Corvel6Core::applyPendingChanges() {
    changes_.drain([this](const PluginChange& change) { applyPosted(change); });
    applyTuning();
}

// Copies the new key table into the keyboard: no allocation.
void Corvel6Core::applyTuning() {
    if (const tuning::KeyboardTuning* keys = tuning_.take()) graph_->keyboard->setTuning(*keys);
}

// The editor's thread may get here while the host starts processing: under
// the lock (which processingStarted takes too), either processing has not
// started and the table is copied here, or the audio thread takes it.
void Corvel6Core::applyTuningWhileStopped() {
    std::lock_guard<std::mutex> guard(applyLock_);
    if (processing_.load(std::memory_order_acquire)) return;  // the audio thread takes it
    applyTuning();
}

bool Corvel6Core::setTuning(const tuning::TuningTexts& texts, std::string& error) {
    if (!tuning_.set(texts, error)) return false;
    applyTuningWhileStopped();
    return true;
}

void Corvel6Core::clearTuning() {
    tuning_.clear();
    applyTuningWhileStopped();
}

void Corvel6Core::loadDefaultTuning(const std::string& folder) {
    tuning_.loadDefault(folder);
    applyTuningWhileStopped();
}

void Corvel6Core::applyPosted(const PluginChange& change) {
    applyChange(change);
    if (change.kind == PluginChange::Kind::Control)
        pendingWrites_[change.index].fetch_sub(1);
    else if (change.kind == PluginChange::Kind::Program)
        pendingPrograms_.fetch_sub(1);
}

void Corvel6Core::applyChange(const PluginChange& change) {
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
void Corvel6Core::changeProgram(int32_t program) {
    emit(patchStoreOutput_, static_cast<float>(curProgram_));
    loadProgram(program);
}

void Corvel6Core::loadProgram(int32_t program) { emit(patchChangeOutput_, static_cast<float>(program)); }

// Retunes the graph (voices keep their pitch) and reloads the current
// program, so every setting derived from the rate is computed again.
void Corvel6Core::changeSampleRate(float rate) {
    graph_->changeSampleRate(static_cast<int32_t>(rate));
    changeProgram(curProgram_);
}

bool Corvel6Core::isPending(int32_t control) const {
    if (pendingWrites_[control].load() > 0) return true;
    return loadedByProgram_[static_cast<size_t>(control)] && pendingPrograms_.load() > 0;
}

// Brings the mirror up to date with the control values, after changes the
// applying side made itself (program loads, MIDI controllers, learn, tempo).
// An entry with a host change still pending is left alone: that change will
// be published when applied. A host thread counts a change as pending before
// it writes the mirror, so an entry read here before the pending check and
// swapped only if unchanged never loses a newer host value.
void Corvel6Core::publishControlValues() {
    const CorvelControl& ctl = *graph_->control;
    for (int32_t i = 0; i < controlCount_; ++i) {
        const float now = ctl.value(i);
        float shown = mirror_[i].load();
        if (std::memcmp(&now, &shown, sizeof now) == 0 || isPending(i)) continue;
        mirror_[i].compare_exchange_strong(shown, now);
    }
    for (size_t c = 0; c < mapMirror_.size(); ++c) mapMirror_[c].store(ctl.controllerMap[c], std::memory_order_relaxed);
    if (programLoaded_) {
        programLoaded_ = false;
        editorFeed_->programLoaded();
    }
}

// ---------------------------------------------------------------- parameters

void Corvel6Core::setParameter(int32_t index, float hostValue) {
    if (index < 0 || index >= controlCount_ || !std::isfinite(hostValue)) return;
    editorFeed_->postValue(index, hostValue);
    const float clamped = std::clamp(hostValue, 0.0f, 1.0f);
    post({PluginChange::Kind::Control, index, graph_->control->fromHostValue(index, clamped)});
}

float Corvel6Core::parameter(int32_t index) const {
    if (index < 0 || index >= controlCount_) return 0.0f;
    return hostValueFromControl(graph_->control->kindOf(index), mirror_[index].load(std::memory_order_relaxed));
}

float Corvel6Core::displayValue(int32_t index) const {
    return index >= 0 && index < controlCount_ ? mirror_[index].load(std::memory_order_relaxed) : 0.0f;
}

// ---------------------------------------------------------------- programs

void Corvel6Core::selectProgram(int32_t program) {
    if (program < 0 || program >= kProgramCount) return;
    post({PluginChange::Kind::Program, program, 0.0f});
}

std::string Corvel6Core::programName(int32_t program) const {
    if (program < 0 || program >= kProgramCount) return {};
    std::lock_guard<std::mutex> guard(nameLock_);
    const ProgramRecord& record = programRecord(program);
    return std::string(record.name, strnlen(record.name, sizeof record.name));
}

void Corvel6Core::renameProgram(int32_t program, std::string_view name) {
    if (program < 0 || program >= kProgramCount) return;
    const std::string bounded(name.substr(0, sizeof(ProgramRecord::name) - 1));
    std::lock_guard<std::mutex> guard(nameLock_);
    setProgramName(programRecord(program), bounded.c_str());
}

// ---------------------------------------------------------------- set-up

void Corvel6Core::setSampleRate(float rate) { post({PluginChange::Kind::SampleRate, 0, rate}); }

void Corvel6Core::processingStarted() {
    std::lock_guard<std::mutex> guard(applyLock_);
    processing_.store(true, std::memory_order_release);
}

void Corvel6Core::processingStopped() {
    processing_.store(false, std::memory_order_release);
    std::lock_guard<std::mutex> guard(applyLock_);
    applyPendingChanges();
    publishControlValues();
}

// ---------------------------------------------------------------- audio thread

// Data bytes are 7-bit by MIDI, and are masked so that a malformed message
// cannot reach a table out of range.
void Corvel6Core::receiveMidi(std::span<const MidiMessage> messages) {
    applyPendingChanges();
    for (const MidiMessage& message : messages)
        graph_->midiInput->handleMessage(message.status & 0xF0, message.status & 0x0F, message.data1 & 0x7F,
                                         message.data2 & 0x7F);
    publishControlValues();
}

void Corvel6Core::setHostTempo(double bpm) { hostTempo_ = std::isfinite(bpm) && bpm > 0.0 ? bpm : 0.0; }

// The host's tempo drives the arpeggio's sync; without one, tempo sync is
// switched off.
void Corvel6Core::followHostTempo() {
    if (hostTempo_ > 0.0)
        emit(bpmOutput_, static_cast<float>(hostTempo_));
    else
        emit(syncOutput_, 0.0f);
}

// When no voice sounds and the previous block left the output silent (see
// SilenceDetector), the graph is not run at all: the block is zeros and no
// oscillator, LFO or arpeggiator moves. A released voice still lets the
// reverb tail play out, because the graph keeps running until the output has
// fallen silent.
void Corvel6Core::render(float* left, float* right, int32_t frames) {
    if (!left || !right || frames <= 0) return;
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

// ---------------------------------------------------------------- editor

std::unique_ptr<EditorSeam> Corvel6Core::createEditor(plugin::EditorHost& host) {
    return std::unique_ptr<EditorSeam>(createEditorSeam(*this, host));
}

}  // namespace synth_b
