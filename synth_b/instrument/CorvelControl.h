#pragma once

#include <cstdint>
#include <string>

#include "synth_b/instrument/ControlKind.h"
#include "synth_b/instrument/ControlPresetFile.h"
#include "synth_b/instrument/ControlTable.h"
#include "synth_b/modules/Control.h"

namespace synth_b {

// The hub of the instrument: every setting is one output of this object (a
// control), and everything that depends on a setting listens to that output.
// Host parameters, program loads, MIDI controllers, MIDI learn and the editor
// all change a setting by writing the output and emitting it.
//
// Outputs, in index order: the 55 labelled controls and the 7 message outputs
// of ControlTable.h; "voice%d_pitch", "voice%d_gate", "voice%d_pan" per voice;
// "control%d_change" for MIDI controllers 0..127 (controller value / 127).
// The object listens to some of its own outputs: "midi_learn" arms learning,
// every controller output is routed through the learn map, and the learnable
// controls 0..49 report themselves as the last touched while learning.
//
// Threads: emissions run listeners synchronously on the calling thread; the
// plug-in serialises them onto the audio thread.
class CorvelControl : public Control {
public:
    CorvelControl(ObjectContext* ctx, int voiceCount = 6);

    const char* getTypeName() const override { return "CorvelControl"; }

    int voiceCount() const { return voiceCount_; }
    int firstControllerOutput() const { return kFirstVoiceOutput + 3 * voiceCount_; }

    // Kind of any output: the table's for 0..54, continuous for the rest.
    ControlKind kindOf(int index) const;
    // Host value (0..1) to control value and back, by the output's kind.
    float fromHostValue(int index, float hostValue) const;
    float toHostValue(int index) const;

    // Writes the output of that index and emits it. Indices outside the
    // output list are ignored.
    void setControl(int index, float value);
    float value(int index) const { return getOutput(index)->value; }

    OutputPort* voicePitchOutput(int voice) const { return getOutput(kFirstVoiceOutput + 3 * voice); }
    OutputPort* voiceGateOutput(int voice) const { return getOutput(kFirstVoiceOutput + 3 * voice + 1); }
    OutputPort* voicePanOutput(int voice) const { return getOutput(kFirstVoiceOutput + 3 * voice + 2); }
    OutputPort* controllerOutput(int controller) const {
        return getOutput(firstControllerOutput() + controller);
    }

    // A MIDI controller arrived (through "control%d_change"): while learning,
    // the controller is bound to the last touched control and learning ends;
    // otherwise the bound control, if any, takes the value unconverted.
    void routeController(int controller, float value);

    // True when an index may be bound to a controller: a labelled control.
    static bool isMappableControl(int32_t index) { return index >= 0 && index < kLabelledControlCount; }

    // The controller map in the control-preset file; false on any failure.
    // Reading replaces the entries the file holds; entries that name no
    // control become unmapped (-1).
    bool writeControlPreset(const std::string& path) const;
    bool readControlPreset(const std::string& path);

    bool learnMode = false;
    ControllerMap controllerMap;  // per controller: bound control index or -1
    int32_t lastTouched = -1;     // control changed while learning, or -1

private:
    void declareControlOutputs();
    void onMidiLearn(float value, int32_t tag);
    void onControllerChange(float value, int32_t controller);
    void onStateSave(float value, int32_t index);
    void dropUnmappableEntries();

    int voiceCount_;
};

}  // namespace synth_b
