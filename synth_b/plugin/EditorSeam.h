#pragma once

#include <cstdint>

namespace vst2 {
class AEffEditor;
}

namespace synthb {

struct ProcessContext;
class CorvelControl;
class MidiInput;
class VstCorvel6;

// Everything the plug-in asks of its editor, in one place. The editor object
// implements it; until the editor exists, createEditorSeam answers null and
// the plug-in runs without an editor.
class EditorSeam {
public:
    virtual ~EditorSeam() = default;

    // The VST editor the host opens. The plug-in hands it to
    // AudioEffect::setEditor, which owns and deletes it (before the graph).
    virtual vst2::AEffEditor* vstEditor() = 0;

    // Host thread, from VstCorvel6::setParameter, before the value is
    // converted and queued: control `index` takes the host value 0..1.
    virtual void setParameter(int32_t index, float hostValue) = 0;

    // A program was loaded (host or MIDI program change, sample-rate change)
    // and getParameter already answers its values. Runs where the load ran:
    // on the audio thread while processing, on a host thread while
    // suspended. The editor notes it and re-reads every control with
    // VstCorvel6::getParameter on its own thread (its idle).
    virtual void programLoaded() = 0;
};

// Builds the editor of one plug-in instance, or returns null when this build
// has none. Defined by the editor library (target synth_b_editor_seam) or, in
// builds without it, by NoEditor.cpp. Called once from the plug-in's
// constructor, after program 0 is loaded; the editor posts its own changes
// through VstCorvel6::setParameter / post.
EditorSeam* createEditorSeam(ProcessContext& context, VstCorvel6& plugin, CorvelControl& control,
                             MidiInput& midiInput);

}  // namespace synthb
