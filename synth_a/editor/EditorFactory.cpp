// Builds with the GUI kit: the core's editor factory.
#include "synth_a/core/MarloxCore.h"
#include "synth_a/editor/MarloxEditor.h"

namespace synth_a {

std::unique_ptr<EditorLink> MarloxCore::createEditor(plugin::EditorHost& host) {
    auto editor = std::make_unique<MarloxEditor>(*this, host);
    editor->setKnobMode(kLinearMode);
    return editor;
}

}  // namespace synth_a
