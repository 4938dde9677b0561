#include "synth_b/instrument/MidiInput.h"

#include <string>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/NoteFrequencyTable.h"
#include "synth_b/instrument/Truncate.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
constexpr float kOneOver127 = 0.007874016f;
constexpr float kOneOver8192 = 1.0f / 8192.0f;
constexpr int kModWheelController = 1;
constexpr int kVolumeController = 7;
constexpr int kPanController = 10;
constexpr int kSustainController = 64;
constexpr int kAllSoundOffController = 120;
constexpr int kResetControllersController = 121;
constexpr int kAllNotesOffController = 123;

bool isNote(int note) { return note >= 0 && note <= 127; }
}  // namespace

MidiInput::MidiInput(ObjectContext* ctx, int slotCount, CorvelControl* ctl)
    : GravoObject(ctx, kind::MidiInput), control(ctl), slots(static_cast<size_t>(slotCount)) {
    noteStamps.fill(-1);
    for (int i = 0; i < slotCount; ++i) {
        VoiceSlot& slot = slots[static_cast<size_t>(i)];
        slot.pitchOutput = addOutput("sig" + std::to_string(i), nullptr, false);
        emit(slot.pitchOutput, 0.0f);
        slot.gateOutput = addOutput("amp" + std::to_string(i), nullptr, false);
        emit(slot.gateOutput, 0.0f);
    }
    modWheel_ = addOutput("mod_wheel", nullptr, false);
    emit(modWheel_, 0.0f);
    keypress_ = control->getOutput(kKeypress);
    keyrelease_ = control->getOutput(kKeyrelease);
    volume_ = control->getOutput(kVolume);
    panning_ = control->getOutput(kPanning);
    patchStore_ = control->getOutput(kPatchStore);
    patchChange_ = control->getOutput(kPatchChange);
    bender_ = control->getOutput(kBender);

    // Connecting runs each callback with the control's current value.
    addInput("hold_switch", memberCallback<MidiInput, &MidiInput::onHold>, 0, 1);
    connect(this, control, "hold_switch", "hold_switch");
    addInput("unisono", memberCallback<MidiInput, &MidiInput::onUnisono>, 0, 1);
    connect(this, control, "unisono", "unisono");
    addInput("velocity", memberCallback<MidiInput, &MidiInput::onVelocity>, 0, 1);
    connect(this, control, "midi_velocity", "velocity");
    addInput("notify_patch", memberCallback<MidiInput, &MidiInput::onPatch>, 0, 1);
    connect(this, control, "patch_change", "notify_patch");
}

// Data bytes above 127 are not MIDI; notes and controllers out of range are
// dropped, velocities limited, so that no table or port is indexed with them.
void MidiInput::handleMessage(int status, int, int data1, int data2) {
    switch (status) {
    case 0x90:
        if (data2 > 0) {
            if (!isNote(data1)) return;
            assignNote(data1, velocitySensitive ? data2 : 127);
            emit(keypress_, static_cast<float>(data1));
            return;
        }
        [[fallthrough]];
    case 0x80:
        if (!isNote(data1)) return;
        if (!hold) releaseKey(data1);
        emit(keyrelease_, static_cast<float>(data1));
        return;
    case 0xB0:
        handleController(data1, data2);
        return;
    case 0xC0:
        emit(patchStore_, static_cast<float>(currentProgram));
        emit(patchChange_, static_cast<float>(data1));
        return;
    case 0xE0:
        emit(bender_, static_cast<float>(data2 * 128 + data1) * kOneOver8192 - 1.0f);
        return;
    default:
        return;  // aftertouch, system messages
    }
}

void MidiInput::handleController(int controller, int value) {
    const float v = static_cast<float>(value) * kOneOver127;
    if (controller == kVolumeController)
        emit(volume_, v);
    else if (controller == kPanController)
        emit(panning_, v);
    else if (controller == kAllNotesOffController)
        releaseAllSlots();
    else if (controller == kSustainController && value >= 64)
        sustainPedal = true;
    else if (controller == kSustainController)
        liftPedal();
    else if (controller == kAllSoundOffController)
        allSoundOff();
    else if (controller == kResetControllersController)
        resetControllers();
    else if (controller >= 0 && controller < kMidiControllerCount) {
        if (controller == kModWheelController) handleModWheel(v);
        emit(control->controllerOutput(controller), v);
    }
}

// The wheel plays vibrato unless the user has taught controller 1 to a
// control (or is teaching it now): then the learned mapping alone acts.
void MidiInput::handleModWheel(float v) {
    const bool learned = control->learnMode || control->controllerMap[kModWheelController] >= 0;
    const float wheel = learned ? 0.0f : v;
    if (modWheel_->value != wheel) emit(modWheel_, wheel);
}

// A key let go: released now, or when the pedal is lifted.
void MidiInput::releaseKey(int note) {
    if (sustainPedal)
        heldByPedal.set(static_cast<size_t>(note));
    else
        releaseNote(note);
}

void MidiInput::liftPedal() {
    sustainPedal = false;
    if (heldByPedal.none()) return;
    const std::bitset<128> held = heldByPedal;
    heldByPedal.reset();
    for (int note = 0; note < 128; ++note)
        if (held.test(static_cast<size_t>(note))) releaseNote(note);
}

// Every note ends and nothing comes back: neither a key the pedal held nor a
// key remembered for unisono.
void MidiInput::allSoundOff() {
    heldByPedal.reset();
    noteStamps.fill(-1);
    releaseAllSlots();
}

void MidiInput::resetControllers() {
    emit(bender_, 0.0f);
    if (modWheel_->value != 0.0f) emit(modWheel_, 0.0f);
    liftPedal();
}

void MidiInput::assignNote(int note, int velocity) {
    if (!isNote(note) || slots.empty()) return;
    // The key holds the note again: lifting the pedal must not end it.
    heldByPedal.reset(static_cast<size_t>(note));
    for (const VoiceSlot& slot : slots)
        if (slot.note == note) return;  // no retrigger, no second slot
    if (velocity > 127) velocity = 127;
    if (velocity < 0) velocity = 0;
    const float gate = static_cast<float>(velocity) * kOneOver127;
    if (unisono)
        assignUnisono(note, gate);
    else
        assignPolyphonic(note, gate);
}

// Pitch before gate: the keyboard reads the slot's pitch when the gate arrives.
void MidiInput::assignUnisono(int note, float gate) {
    VoiceSlot& slot = slots[0];
    slot.note = note;
    emit(slot.pitchOutput, kNoteFrequencies[note] / context->nyquist);
    emit(slot.gateOutput, gate);
    rememberKey(note);
}

// Stamps count up; once they reach the slot count they all age by one, and a
// stamp that falls below 0 is forgotten: at most N keys are remembered.
void MidiInput::rememberKey(int note) {
    int32_t newest = 0;
    for (int k = 0; k < 128; ++k)
        if (k != note && noteStamps[k] > newest) newest = noteStamps[k];
    noteStamps[note] = newest + 1;
    if (newest + 1 < slotCount()) return;
    for (int32_t& stamp : noteStamps)
        if (stamp >= 0) --stamp;
}

void MidiInput::assignPolyphonic(int note, float gate) {
    const int n = slotCount();
    const int start = (lastSlot + 1) % n;
    for (int step = 0; step < n; ++step) {
        const int i = (start + step) % n;
        VoiceSlot& slot = slots[i];
        if (slot.note != -1) continue;
        slot.note = note;
        emit(slot.pitchOutput, kNoteFrequencies[note] / context->nyquist);
        emit(slot.gateOutput, gate);
        lastSlot = i;
        return;
    }
    // Every slot busy: a slot that only the pedal holds gives way; otherwise
    // the note is dropped.
    const int i = pedalHeldSlot(start);
    if (i < 0) return;
    VoiceSlot& slot = slots[i];
    heldByPedal.reset(static_cast<size_t>(slot.note));
    emit(slot.gateOutput, 0.0f);
    slot.note = note;
    emit(slot.pitchOutput, kNoteFrequencies[note] / context->nyquist);
    emit(slot.gateOutput, gate);
    lastSlot = i;
}

int MidiInput::pedalHeldSlot(int start) const {
    const int n = slotCount();
    for (int step = 0; step < n; ++step) {
        const int i = (start + step) % n;
        const int32_t held = slots[i].note;
        if (held >= 0 && heldByPedal.test(static_cast<size_t>(held))) return i;
    }
    return -1;
}

void MidiInput::releaseNote(int note) {
    if (!isNote(note)) return;
    if (!unisono) {
        for (VoiceSlot& slot : slots) {
            if (slot.note != note) continue;
            slot.note = -1;
            emit(slot.gateOutput, 0.0f);
        }
        return;
    }
    // The most recent key still held sounds again, at full velocity.
    noteStamps[note] = -1;
    releaseAllSlots();
    int newestNote = -1;
    for (int k = 0; k < 128; ++k)
        if (noteStamps[k] >= 0 && (newestNote < 0 || noteStamps[k] > noteStamps[newestNote])) newestNote = k;
    if (newestNote >= 0) assignNote(newestNote, 127);
}

void MidiInput::releaseAllSlots() {
    heldByPedal.reset();
    for (VoiceSlot& slot : slots) {
        slot.note = -1;
        emit(slot.gateOutput, 0.0f);
    }
}

// Letting go of hold ends every note, including keys that are still down.
void MidiInput::onHold(float v, int32_t) {
    hold = v != 0.0f;
    if (hold) return;
    noteStamps.fill(-1);
    releaseAllSlots();
}

void MidiInput::onUnisono(float v, int32_t) {
    unisono = v > 0.0f;
    releaseAllSlots();
}

void MidiInput::onVelocity(float v, int32_t) { velocitySensitive = v > 0.0f; }

void MidiInput::onPatch(float v, int32_t) { currentProgram = truncateToInt(v); }

}  // namespace synth_b
