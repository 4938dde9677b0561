// Builds with the GUI kit: every plug-in instance gets its editor.
#include "EditorLink.h"
#include "MarloxEditor.h"

namespace synth_a {

EditorLink* createEditorLink(MarloxVST& plugin) {
    auto* editor = new MarloxEditor(&plugin);
    editor->setKnobMode(kLinearMode);
    return editor;
}

}  // namespace synth_a
