#include "MarloxVST.h"

#include <cstdio>
#include <cstring>

#include "SongRecorder.h"
#include "os/PluginPath.h"

namespace synth_a {
namespace {

constexpr const char* kEffectName = "Marlox v2";
constexpr const char* kVendor = "Norvane";
constexpr int kOutputs = 2;

// Any address inside this library locates the plug-in file.
std::string folderOfThisLibrary() {
    static const char marker = 0;
    return os::folderOf(os::moduleFilePath(&marker));
}

bool validProgram(int32_t program) { return static_cast<uint32_t>(program) < MarloxVST::kPrograms; }

}  // namespace

MarloxVST::MarloxVST(vst2::HostCallback host)
    : AudioEffectX(host, kPrograms, kParameters),
      engine_(SynthEngine::create()),
      programStore_(*engine_),
      pluginDir_(folderOfThisLibrary()),
      bank_(pluginDir_ + kBankFileName) {
    instanceIndex_ = SongRecorder::shared().registerInstance();
    bank_.load(programStore_);
    attachEditor();
    refreshEditor();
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

MarloxVST::~MarloxVST() {
    float norms[kParameters];
    const int32_t program = hostProgram_.load(std::memory_order_relaxed);
    for (int32_t i = 0; i < kParameters; ++i) norms[i] = engine_->getParameter(program, i);
    SongRecorder::shared().finish(instanceIndex_, norms);
    SynthEngine::free(engine_);
}

// ---- host and editor threads ----

void MarloxVST::setProgram(int32_t program) {
    if (!validProgram(program)) return;
    if (hostProgram_.exchange(program, std::memory_order_relaxed) != program)
        queueOrApply({HostChange::Kind::Program, program});
    refreshEditor();
}

void MarloxVST::setProgramName(char* name) {
    std::lock_guard<std::mutex> guard(nameLock_);
    engine_->setProgramName(getProgram(), name);
}

void MarloxVST::getProgramName(char* name) {
    std::lock_guard<std::mutex> guard(nameLock_);
    engine_->getProgramName(getProgram(), name, vst2::kMaxProgNameLen + 1);
}

bool MarloxVST::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    if (!validProgram(index)) return false;
    std::lock_guard<std::mutex> guard(nameLock_);
    engine_->getProgramName(index, text, vst2::kMaxProgNameLen + 1);
    return true;
}

void MarloxVST::setParameter(int32_t index, float value) {
    engine_->setParameter(getProgram(), index, value);
    if (editorLink_) editorLink_->parameterChanged(index, value);
}

float MarloxVST::getParameter(int32_t index) { return engine_->getParameter(getProgram(), index); }

void MarloxVST::getParameterName(int32_t index, char* text) {
    SynthEngine::getParameterName(index, text, kTextSize);
}

void MarloxVST::getParameterLabel(int32_t index, char* text) {
    SynthEngine::getParameterLabel(index, text, kTextSize);
}

void MarloxVST::getParameterDisplay(int32_t index, char* text) {
    engine_->getParameterDisplay(getProgram(), index, text, kTextSize);
}

void MarloxVST::setSampleRate(float rate) {
    AudioEffectX::setSampleRate(rate);
    if (rate >= 2147483648.f) return;  // no integer rate for the engine
    queueOrApply({HostChange::Kind::SampleRate, static_cast<int32_t>(rate)});
}

void MarloxVST::resume() { wantEvents(1); }

void MarloxVST::queueOrApply(HostChange change) {
    if (isProcessingActive())
        changes_.push(change);
    else
        applyChange(change);
}

// The editor lives as long as the plug-in (the base deletes it); a build
// without the GUI kit has none, and the host sees no editor flag.
void MarloxVST::attachEditor() {
    EditorLink* link = createEditorLink(*this);
    if (!link) return;
    setEditor(link->vstEditor());
    setEditorLink(link);
}

void MarloxVST::refreshEditor() {
    if (editorLink_) editorLink_->refreshControls();
}

bool MarloxVST::saveBank() {
    std::lock_guard<std::mutex> guard(nameLock_);
    return bank_.saveAll(programStore_);
}

bool MarloxVST::saveCurrentProgram() {
    std::lock_guard<std::mutex> guard(nameLock_);
    return bank_.saveProgram(programStore_, getProgram());
}

bool MarloxVST::restoreCurrentProgram() {
    bool restored = false;
    {
        std::lock_guard<std::mutex> guard(nameLock_);
        restored = bank_.restoreProgram(programStore_, getProgram());
    }
    refreshEditor();
    return restored;
}

void MarloxVST::reloadBank() {
    {
        std::lock_guard<std::mutex> guard(nameLock_);
        bank_.load(programStore_);
    }
    refreshEditor();
}

// ---- audio thread ----

void MarloxVST::applyChange(const HostChange& change) {
    switch (change.kind) {
        case HostChange::Kind::Program:
            if (change.value != audioProgram_) {
                engine_->allNotesOff(lastChannel_.load(std::memory_order_relaxed));
                audioProgram_ = change.value;
            }
            break;
        case HostChange::Kind::SampleRate:
            engine_->setSampleRate(change.value);
            break;
    }
}

void MarloxVST::applyHostChanges() {
    changes_.drain([this](const HostChange& change) { applyChange(change); });
    const int32_t newest = getProgram();
    if (newest != audioProgram_) applyChange({HostChange::Kind::Program, newest});
}

void MarloxVST::recordNote(const uint8_t* message, int32_t deltaFrames, bool offline) {
    SongRecorder& recorder = SongRecorder::shared();
    if (!offline) {
        recorder.record(instanceIndex_, message);
        return;
    }
    const uint64_t frame = framesRendered_ + static_cast<uint64_t>(deltaFrames > 0 ? deltaFrames : 0);
    const auto rate = static_cast<uint64_t>(engine_->sampleRate());
    recorder.recordAt(instanceIndex_, message, static_cast<uint32_t>(frame * 1000u / rate));
}

void MarloxVST::handleMidi(int count) {
    bool offline = false, asked = false;
    for (int m = 0; m < count; ++m) {
        const uint8_t* message = midiBytes_ + 3 * m;
        if (message[0] < 0x80 || message[0] > 0x9F) continue;
        if (!asked) offline = getCurrentProcessLevel() == vst2::kProcessLevelOffline;
        asked = true;
        recordNote(message, midiDeltas_[m], offline);
        lastChannel_.store(message[0] & 0x0F, std::memory_order_relaxed);
        if (message[0] >= 0x90 && message[2] != 0) lastNote_.store(message[1] & 0x7F, std::memory_order_relaxed);
    }
    engine_->midiInput(midiBytes_, count, audioProgram_);
}

int32_t MarloxVST::processEvents(vst2::VstEvents* events) {
    applyHostChanges();
    int count = 0;
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const vst2::VstEvent* event = vst2::eventsOf(events)[i];
        if (!event || event->type != vst2::kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const vst2::VstMidiEvent*>(event);
        std::memcpy(midiBytes_ + 3 * count, midi->midiData, 3);
        midiDeltas_[count] = midi->deltaFrames;
        if (++count == kMidiChunk) {
            handleMidi(count);
            count = 0;
        }
    }
    if (count > 0) handleMidi(count);
    return 1;
}

void MarloxVST::render(float** outputs, int32_t frames, RenderMode mode) {
    applyHostChanges();
    if (!outputs || !outputs[0] || !outputs[1]) return;
    engine_->render(lastChannel_.load(std::memory_order_relaxed), outputs[0], outputs[1], frames, mode);
    framesRendered_ += static_cast<uint64_t>(frames);
}

void MarloxVST::process(float**, float** outputs, int32_t frames) { render(outputs, frames, RenderMode::Add); }

void MarloxVST::processReplacing(float**, float** outputs, int32_t frames) {
    render(outputs, frames, RenderMode::Replace);
}

// ---- identity ----

bool MarloxVST::getOutputProperties(int32_t index, vst2::VstPinProperties* properties) {
    if (index < 0 || index >= kOutputs) return false;
    std::snprintf(properties->label, sizeof properties->label, "Vstx %1d", index + 1);
    properties->flags = vst2::kVstPinIsActive | vst2::kVstPinIsStereo;
    return true;
}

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
    if (!name || static_cast<uint32_t>(name->thisProgramIndex) >= 128) return 0;
    return channel == 9 ? 1 : 128;
}

int32_t MarloxVST::getCurrentMidiProgram(int32_t channel, vst2::MidiProgramName* name) {
    if (static_cast<uint32_t>(channel) >= kMidiChannels || !name) return -1;
    name->thisProgramIndex = channelPrograms_[channel];
    return channelPrograms_[channel];
}

}  // namespace synth_a
