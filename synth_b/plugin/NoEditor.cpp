// Builds without the editor library: the plug-in has no editor.
#include "synth_b/plugin/EditorSeam.h"

namespace synthb {

EditorSeam* createEditorSeam(ProcessContext&, VstCorvel6&, CorvelControl&, MidiInput&) { return nullptr; }

}  // namespace synthb
