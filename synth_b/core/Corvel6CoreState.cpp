// Corvel6Core's state: what saveState writes and restoreState checks and
// applies. Payload (inside StateBlob's frame): the current program; per
// program its stored controls in load order and its 40 name bytes; the
// labelled controls' values; the 128 entries of the MIDI-learn map.
#include <cmath>
#include <cstring>

#include "synth_b/core/Corvel6Core.h"
#include "plugin/StateBlob.h"
#include "synth_b/instrument/CorvelControl.h"

namespace synth_b {

using plugin::openStateBlob;
using plugin::StateMagic;
using plugin::StateReader;
using plugin::StateWriter;

namespace {

constexpr StateMagic kStateMagic = {'V', '6', 'S', 'T'};

// Every stored value is a control value: -1..+1 at most.
bool isControlValue(float value) { return std::isfinite(value) && value >= -1.0f && value <= 1.0f; }

// Controls a restore leaves alone: learning is not armed again, and the
// chorus-off button only ever reads released.
bool isRestored(int32_t control) { return control != kMidiLearn && control != kChorusOffSwitch; }

}  // namespace

struct Corvel6Core::SavedState {
    int32_t program = 0;
    std::array<ProgramRecord, kProgramCount> records{};
    std::array<float, kLabelledControlCount> controls{};
    ControllerMap controllerMap{};
};

std::vector<uint8_t> Corvel6Core::saveState() {
    StateWriter out;
    out.putInt(currentProgram());
    for (ProgramRecord& record : programStore_) {
        for (const ProgramControl& stored : kProgramLoadOrder)
            if (stored.field) out.putFloat(std::atomic_ref(record.*stored.field).load(std::memory_order_relaxed));
        std::lock_guard<std::mutex> guard(nameLock_);
        out.putBytes(std::span(reinterpret_cast<const uint8_t*>(record.name), sizeof record.name));
    }
    for (int32_t i = 0; i < kLabelledControlCount; ++i) out.putFloat(displayValue(i));
    for (const std::atomic<int32_t>& entry : mapMirror_) out.putInt(entry.load(std::memory_order_relaxed));
    return out.finish(kStateMagic, kStateVersion);
}

// Reads and checks everything before anything is applied.
bool Corvel6Core::readState(std::span<const uint8_t> blob, SavedState& state) {
    const auto payload = openStateBlob(blob, kStateMagic, kStateVersion);
    if (!payload) return false;
    StateReader in(*payload);
    if (!in.getInt(state.program) || state.program < 0 || state.program >= kProgramCount) return false;
    for (ProgramRecord& record : state.records) {
        for (const ProgramControl& stored : kProgramLoadOrder)
            if (stored.field && !(in.getFloat(record.*stored.field) && isControlValue(record.*stored.field)))
                return false;
        if (!in.getBytes(std::span(reinterpret_cast<uint8_t*>(record.name), sizeof record.name))) return false;
        record.name[sizeof record.name - 1] = 0;
    }
    for (float& value : state.controls)
        if (!(in.getFloat(value) && isControlValue(value))) return false;
    for (int32_t& entry : state.controllerMap)
        if (!in.getInt(entry) || !(entry == -1 || CorvelControl::isMappableControl(entry))) return false;
    return in.atEnd();
}

bool Corvel6Core::restoreState(std::span<const uint8_t> blob) {
    if (isProcessing()) return false;
    auto state = std::make_unique<SavedState>();
    if (!readState(blob, *state)) return false;
    applyState(*state);
    return true;
}

// The records and the map first, then the saved program is loaded as it was
// last stored (the panel being left is not stored anywhere), and the controls
// the user changed since, or that no program holds, take their saved values.
void Corvel6Core::applyState(const SavedState& state) {
    std::lock_guard<std::mutex> guard(applyLock_);
    applyPendingChanges();
    for (int32_t p = 0; p < kProgramCount; ++p) {
        ProgramRecord& record = programRecord(p);
        const ProgramRecord& saved = state.records[static_cast<size_t>(p)];
        for (const ProgramControl& stored : kProgramLoadOrder)
            if (stored.field) std::atomic_ref(record.*stored.field).store(saved.*stored.field, std::memory_order_relaxed);
        std::lock_guard<std::mutex> names(nameLock_);
        std::memcpy(record.name, saved.name, sizeof record.name);
    }
    CorvelControl& ctl = control();
    ctl.controllerMap = state.controllerMap;
    requestedProgram_.store(state.program);
    loadProgram(state.program);
    for (int32_t i = 0; i < kLabelledControlCount; ++i) {
        const float saved = state.controls[static_cast<size_t>(i)];
        if (isRestored(i) && ctl.value(i) != saved) ctl.setControl(i, saved);
    }
    publishControlValues();
}

}  // namespace synth_b
