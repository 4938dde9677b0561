// Builds without the GUI kit: the instrument has no editor.
#include "synth_a/core/MarloxCore.h"

namespace synth_a {

std::unique_ptr<EditorLink> MarloxCore::createEditor(plugin::EditorHost&) { return nullptr; }

}  // namespace synth_a
