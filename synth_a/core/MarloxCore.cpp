/*
 * Implements MarloxCore around one SynthEngine it creates and frees. Host-side calls update the
 * atomic host program and either queue program and sample-rate changes or apply them directly,
 * depending on processing_. The audio thread drains that queue at the start of each midiMessage
 * and render, before the engine runs. Program names and the bank file go through programStore_
 * under nameLock_, and editor notifications go through the AttachedEditor push. A tuning is staged
 * in tuning_ and copied into the engine either by a host thread while stopped or by the audio
 * thread.
 */
#include "synth_a/core/MarloxCore.h"

#include "synth_a/core/CoreState.h"
#include "synth_a/engine/EngineCore.h"
#include "synth_a/files/SongRecorder.h"

namespace synth_a {
namespace {

// The unsigned cast turns negatives into huge values, so one compare rejects both ends: -1 becomes
// 4294967295 and fails, just as 128 does.
bool validProgram(int32_t program) { return static_cast<uint32_t>(program) < MarloxCore::kPrograms; }

// An empty folder gives the bare file name. A folder ending in a slash or backslash gets the name
// appended as is. Any other folder gets a '/' inserted, so "presets" becomes "presets/" followed
// by kBankFileName.
std::string bankFileIn(const std::string& folder) {
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + kBankFileName;
    return folder + '/' + kBankFileName;
}

}  // namespace

// The members are built in declaration order: engine_ exists before programStore_ and tuning_ use
// it. The bank is loaded into it only after the recorder slot is registered.
MarloxCore::MarloxCore(const std::string& bankFolder)
    : engine_(SynthEngine::create()), programStore_(*engine_), bank_(bankFileIn(bankFolder)),
      tuning_(standardKeyboard(*engine_->core().tables)) {
    recorderSlot_ = SongRecorder::shared().registerInstance();
    bank_.load(programStore_);
}

MarloxCore::~MarloxCore() {
    float norms[kParameters];
    const int32_t program = currentProgram();
    // The norms are read before the engine is freed, because getParameter needs it.
    for (int32_t i = 0; i < kParameters; ++i) norms[i] = engine_->getParameter(program, i);
    SongRecorder::shared().finish(recorderSlot_, norms);
    SynthEngine::free(engine_);
}

// ---- parameters ----

float MarloxCore::parameter(int32_t index) const { return engine_->getParameter(currentProgram(), index); }

void MarloxCore::setParameter(int32_t index, float norm) {
    engine_->setParameter(currentProgram(), index, norm);
    // The push comes after the store, so the editor sees the stored value.
    editor_.push([index, norm](EditorLink& editor) { editor.parameterChanged(index, norm); });
}

bool MarloxCore::parameterDisplay(int32_t index, char* text, std::size_t capacity) const {
    return engine_->getParameterDisplay(currentProgram(), index, text, capacity);
}

void MarloxCore::parameterName(int32_t index, char* text, std::size_t capacity) {
    SynthEngine::getParameterName(index, text, capacity);
}

void MarloxCore::parameterLabel(int32_t index, char* text, std::size_t capacity) {
    SynthEngine::getParameterLabel(index, text, capacity);
}

const ParameterInfo& MarloxCore::parameterInfo(int32_t index) { return synth_a::parameterInfo(index); }

// ---- programs ----

void MarloxCore::selectProgram(int32_t program) {
    if (!validProgram(program)) return;
    // Only a real change is queued or applied. The editor is refreshed even when the same program
    // is selected again.
    if (hostProgram_.exchange(program, std::memory_order_relaxed) != program)
        queueOrApply({HostChange::Kind::Program, program});
    refreshEditor();
}

bool MarloxCore::programName(int32_t program, char* text, std::size_t capacity) const {
    std::lock_guard<std::mutex> guard(nameLock_);
    // The engine is asked even for an invalid index; the return value comes from the range check
    // alone.
    engine_->getProgramName(program, text, capacity);  // empty outside the programs
    return validProgram(program);
}

void MarloxCore::setProgramName(int32_t program, const char* name) {
    std::lock_guard<std::mutex> guard(nameLock_);
    engine_->setProgramName(program, name);
}

// ---- bank file ----

bool MarloxCore::saveBank() {
    std::lock_guard<std::mutex> guard(nameLock_);
    return bank_.saveAll(programStore_);
}

bool MarloxCore::saveCurrentProgram() {
    std::lock_guard<std::mutex> guard(nameLock_);
    return bank_.saveProgram(programStore_, currentProgram());
}

bool MarloxCore::restoreCurrentProgram() {
    bool restored = false;
    {
        std::lock_guard<std::mutex> guard(nameLock_);
        restored = bank_.restoreProgram(programStore_, currentProgram());
    }
    refreshEditor();
    return restored;
}

void MarloxCore::reloadBank() {
    {
        std::lock_guard<std::mutex> guard(nameLock_);
        bank_.load(programStore_);
    }
    refreshEditor();
}

void MarloxCore::refreshEditor() {
    editor_.push([](EditorLink& editor) { editor.refreshControls(); });
}

// ---- state ----

std::vector<uint8_t> MarloxCore::saveState() const {
    CoreState state;
    state.currentProgram = currentProgram();
    state.programs.resize(kBankProgramCount);
    {
        std::lock_guard<std::mutex> guard(nameLock_);
        for (int p = 0; p < kBankProgramCount; ++p) programStore_.readProgram(p, state.programs[p]);
    }
    return encodeCoreState(state);
}

bool MarloxCore::restoreState(const uint8_t* data, std::size_t size) {
    CoreState state;
    // Decoded into a local first, so a failed decode leaves programs and the current program
    // untouched.
    if (!decodeCoreState(data, size, state)) return false;
    {
        std::lock_guard<std::mutex> guard(nameLock_);
        for (int p = 0; p < kBankProgramCount; ++p) programStore_.writeProgram(p, state.programs[p]);
    }
    selectProgram(state.currentProgram);  // also shows the restored programs in the editor
    return true;
}

// ---- processing state ----

void MarloxCore::setSampleRate(double rate) {
    // Written as a negated range so NaN, which fails every comparison, is rejected too. 2147483648
    // is 2^31, just past int32. 44100.7 is truncated to 44100.
    if (!(rate >= 1.0 && rate < 2147483648.0)) return;  // no integer rate for the engine
    queueOrApply({HostChange::Kind::SampleRate, static_cast<int32_t>(rate)});
}

bool MarloxCore::setTuning(const tuning::TuningTexts& texts, std::string& error) {
    if (!tuning_.set(texts, error)) return false;
    applyTuningWhileStopped();
    return true;
}

void MarloxCore::clearTuning() {
    tuning_.clear();
    applyTuningWhileStopped();
}

void MarloxCore::loadDefaultTuning(const std::string& folder) {
    tuning_.loadDefault(folder);
    applyTuningWhileStopped();
}

// The editor's thread may get here while the host starts or stops
// processing: under the lock, either processing has not started (and the
// table is copied here) or the audio thread takes it at its next call.
void MarloxCore::applyTuningWhileStopped() {
    std::lock_guard<std::mutex> guard(stoppedApplyLock_);
    // The lock keeps startProcessing from setting processing_ between this check and the copy.
    if (!processing_.load()) applyTuning();
}

// Copies the new key table into the engine: 128 entries, no allocation.
void MarloxCore::applyTuning() {
    // Nothing happens unless take gives a table.
    if (const tuning::KeyboardTuning* keys = tuning_.take())
        engine_->core().tuning = noteTuning(*keys, *engine_->core().tables);
}

void MarloxCore::startProcessing() {
    std::lock_guard<std::mutex> guard(stoppedApplyLock_);
    processing_.store(true);
}

// The audio thread has stopped: what it did not take is applied here, so a
// change queued just before the stop is not left waiting for the next start.
void MarloxCore::stopProcessing() {
    std::lock_guard<std::mutex> guard(stoppedApplyLock_);
    processing_.store(false);
    // The final drain covers queued changes, a pending tuning and the program catch-up.
    applyHostChanges();
}

void MarloxCore::queueOrApply(HostChange change) {
    // While processing, changes wait in the queue for the audio thread; otherwise they are applied
    // directly on this thread.
    if (processing_.load())
        changes_.push(change);
    else
        applyChange(change);
}

// ---- audio thread ----

void MarloxCore::applyChange(const HostChange& change) {
    switch (change.kind) {
        case HostChange::Kind::Program:
            // Selecting the program already playing does not silence voices. Notes are released
            // only on the channel of the latest note.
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

void MarloxCore::applyHostChanges() {
    changes_.drain([this](const HostChange& change) { applyChange(change); });
    applyTuning();
    // hostProgram_ has the last word: even if the queue held an older program or none at all, the
    // engine ends on the newest one.
    const int32_t newest = currentProgram();
    if (newest != audioProgram_) applyChange({HostChange::Kind::Program, newest});
}

void MarloxCore::recordNote(const uint8_t* message, int32_t frameOffset) {
    SongRecorder& recorder = SongRecorder::shared();
    if (!offline_) {
        recorder.record(recorderSlot_, message);
        return;
    }
    // Offline, a note's time comes from audio rendered, not the clock. A negative offset counts as
    // 0. At 48000 Hz, with 96000 frames rendered and offset 480, the time is 96480*1000/48000 =
    // 2010 ms.
    const uint64_t frame = framesRendered_ + static_cast<uint64_t>(frameOffset > 0 ? frameOffset : 0);
    const auto rate = static_cast<uint64_t>(engine_->sampleRate());
    recorder.recordAt(recorderSlot_, message, static_cast<uint32_t>(frame * 1000u / rate));
}

void MarloxCore::midiMessage(const uint8_t* bytes, int32_t frameOffset) {
    applyHostChanges();
    // Status 0x80..0x9F is note off or note on on any of the 16 channels; the low nibble is the
    // channel.
    if (bytes[0] >= 0x80 && bytes[0] <= 0x9F) {
        recordNote(bytes, frameOffset);
        lastChannel_.store(bytes[0] & 0x0F, std::memory_order_relaxed);
    }
    engine_->midiInput(bytes, 1, audioProgram_);
}

void MarloxCore::render(float* left, float* right, int32_t frames, RenderMode mode) {
    applyHostChanges();
    // Queued changes were already applied above, even when nothing is rendered.
    if (!left || !right || frames < 0) return;
    engine_->render(lastChannel_.load(std::memory_order_relaxed), left, right, frames, mode);
    // The offline clock advances only by frames actually rendered.
    framesRendered_ += static_cast<uint64_t>(frames);
}

}  // namespace synth_a
