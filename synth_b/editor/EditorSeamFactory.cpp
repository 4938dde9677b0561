// Builds with the GUI kit: every plug-in instance gets its editor.
#include "synth_b/editor/Editor.h"
#include "synth_b/plugin/EditorSeam.h"
#include "synth_b/scheduler/ProcessContext.h"

namespace synthb {

EditorSeam* createEditorSeam(ProcessContext& context, VstCorvel6& plugin, CorvelControl& control,
                             MidiInput& midiInput) {
    return new Editor(&context, &plugin, &control, &midiInput);
}

}  // namespace synthb
