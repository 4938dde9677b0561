// Builds without the editor library: the instrument has no editor.
#include "synth_b/core/EditorSeam.h"

namespace synthb {

EditorSeam* createEditorSeam(Corvel6Core&, plugin::EditorHost&) { return nullptr; }

}  // namespace synthb
