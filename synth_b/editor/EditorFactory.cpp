// Builds with the GUI kit: every core can make its editor.
#include "synth_b/core/EditorSeam.h"
#include "synth_b/editor/Editor.h"

namespace synth_b {

EditorSeam* createEditorSeam(Corvel6Core& core, plugin::EditorHost& host) { return new Editor(core, host); }

}  // namespace synth_b
