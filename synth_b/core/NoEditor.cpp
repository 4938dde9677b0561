// Builds without the editor library: the instrument has no editor.
#include "synth_b/core/EditorSeam.h"

namespace synth_b {

EditorSeam* createEditorSeam(Corvel6Core&, plugin::EditorHost&) { return nullptr; }

}  // namespace synth_b
