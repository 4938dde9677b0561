#pragma once

namespace vst2 {
class AEffEditor;
}

namespace plugin {
class EditorHost;
}

namespace synth_b {

class Corvel6Core;

// The editor as the core hands it out (Corvel6Core::createEditor): an object
// the shell owns and drives through the GUI kit's editor calls (getRect,
// open, idle, close), which every format's shell uses. Destroying it detaches
// the editor from the core.
class EditorSeam {
public:
    virtual ~EditorSeam() = default;

    // The editor window as the shell drives it (the kit's AEffGUIEditor). A
    // VST 2 shell hands it to AudioEffect::setEditor together with its
    // ownership (release the seam, delete through this pointer).
    virtual vst2::AEffEditor* window() = 0;
};

// Builds an editor over `core` that tells `host` of the user's edits, or
// returns null when this build has none. Defined by the editor library
// (target synth_b_editor_seam) or, in builds without it, by NoEditor.cpp.
EditorSeam* createEditorSeam(Corvel6Core& core, plugin::EditorHost& host);

}  // namespace synth_b
