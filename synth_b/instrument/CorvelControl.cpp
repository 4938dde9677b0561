/*
 * Builds the instrument's control hub and routes MIDI controllers through a learn map. The
 * constructor lays outputs out in a fixed index order: table controls and message outputs, then
 * three per voice, then one per controller. The header's index arithmetic relies on that order.
 * Several outputs feed this object's own inputs: "midi_learn" toggles learnMode, each controller
 * output reaches routeController with its number as tag, and each learnable control records itself
 * as lastTouched. A learning round is thus arm, touch a control, move a controller, and learning
 * ends by emitting 0 on "midi_learn".
 */
#include "synth_b/instrument/CorvelControl.h"

namespace synth_b {

CorvelControl::CorvelControl(ObjectContext* ctx, int voiceCount)
    : Control(ctx), voiceCount_(voiceCount) {
    declareControlOutputs();
    // The map exists before the controller inputs are connected: connecting
    // runs their callbacks once.
    controllerMap.fill(-1);
    addInput("midi_learn", memberCallback<CorvelControl, &CorvelControl::onMidiLearn>);
    connect(this, this, "midi_learn", "midi_learn");

    // Pitch, gate and pan per voice in this order, because voicePitchOutput and its siblings use
    // kFirstVoiceOutput + 3 * voice + 0, 1 or 2; for example, voice 2's gate is kFirstVoiceOutput
    // + 7.
    for (int v = 0; v < voiceCount_; ++v) {
        addOutput("voice" + std::to_string(v) + "_pitch", nullptr, false);
        addOutput("voice" + std::to_string(v) + "_gate", nullptr, false);
        addOutput("voice" + std::to_string(v) + "_pan", nullptr, false);
    }
    for (int n = 0; n < kMidiControllerCount; ++n) {
        const std::string output = "control" + std::to_string(n) + "_change";
        const std::string input = "control_map" + std::to_string(n);
        addOutput(output, nullptr, false);
        // The tag n reaches onControllerChange as the controller number.
        addInput(input, memberCallback<CorvelControl, &CorvelControl::onControllerChange>, n);
        connect(this, this, output, input);
    }
    for (int i = 0; i < kLearnableControlCount; ++i) {
        const std::string input = "state_save" + std::to_string(i);
        addInput(input, memberCallback<CorvelControl, &CorvelControl::onStateSave>, i);
        connect(this, this, kControlTable[i].name, input);
    }
}

void CorvelControl::declareControlOutputs() {
    for (const ControlInfo& info : kControlTable) addOutput(info.name, info.label, false);
    for (const char* name : kMessageOutputNames) addOutput(name, nullptr, false);
}

ControlKind CorvelControl::kindOf(int index) const {
    return index >= 0 && index < kLabelledControlCount ? kControlTable[index].kind
                                                       : ControlKind::Continuous;
}

float CorvelControl::fromHostValue(int index, float hostValue) const {
    return controlValueFromHost(kindOf(index), hostValue);
}

float CorvelControl::toHostValue(int index) const {
    return hostValueFromControl(kindOf(index), value(index));
}

void CorvelControl::setControl(int index, float v) {
    if (index < 0 || index >= outputCount()) return;
    emit(getOutput(index), v);
}

// Arming clears the last touched control, so that a controller moved before
// any control is touched comes out unmapped, as the user expects, rather than
// bound to a control touched during an earlier learning round.
void CorvelControl::onMidiLearn(float v, int32_t) {
    const bool arming = v > 0.0f && !learnMode;
    learnMode = v > 0.0f;
    if (arming) lastTouched = -1;
}

void CorvelControl::onControllerChange(float v, int32_t controller) { routeController(controller, v); }

// Every emission of a learnable control lands here; only while learning does it record that
// control's index.
void CorvelControl::onStateSave(float, int32_t index) { lastTouched = learnMode ? index : -1; }

void CorvelControl::routeController(int controller, float v) {
    if (controller < 0 || controller >= kMidiControllerCount) return;
    if (learnMode) {
        // lastTouched may be -1 here, so moving a controller before touching any control unbinds
        // it.
        controllerMap[controller] = lastTouched;
        setControl(kMidiLearn, 0.0f);  // clears learnMode through our own input
        return;
    }
    const int32_t target = controllerMap[controller];
    // Unbound entries (-1) fail isMappableControl, so their controllers change nothing.
    if (isMappableControl(target)) setControl(target, v);
}

bool CorvelControl::writeControlPreset(const std::string& path) const {
    return writeControlPresetFile(path, controllerMap);
}

bool CorvelControl::readControlPreset(const std::string& path) {
    const bool complete = readControlPresetFile(path, controllerMap);
    // Runs even when the read fails partway, so any entries already loaded are still checked
    // against the labelled range.
    dropUnmappableEntries();
    return complete;
}

void CorvelControl::dropUnmappableEntries() {
    for (int32_t& entry : controllerMap)
        if (!isMappableControl(entry)) entry = -1;
}

}  // namespace synth_b
