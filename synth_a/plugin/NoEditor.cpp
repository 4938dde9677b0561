// Builds without the GUI kit: the plug-in has no editor.
#include "EditorLink.h"

namespace synth_a {

EditorLink* createEditorLink(MarloxVST&) { return nullptr; }

}  // namespace synth_a
