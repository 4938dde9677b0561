// The plug-in's only way to reach its editor: program and parameter changes are
// pushed back into the editor's controls through it. Until an editor is
// attached the link is absent and these pushes go nowhere.
//
// The editor comes in at link time: the editor library defines
// createEditorLink, builds without the GUI kit link NoEditor.cpp instead.
#pragma once

#include <cstdint>

namespace vst2 {
class AEffEditor;
}

namespace synth_a {

class MarloxVST;

class EditorLink {
public:
    virtual ~EditorLink() = default;
    // Every control shows the current program again (after a program change).
    virtual void refreshControls() = 0;
    // One parameter of the current program changed to value (its norm).
    virtual void parameterChanged(int32_t index, float value) = 0;
    // The window the host opens. The plug-in hands it to AudioEffect::setEditor,
    // which owns and deletes it.
    virtual vst2::AEffEditor* vstEditor() = 0;
};

// Builds the editor of one plug-in instance, or returns null when this build
// has none. Called once from the plug-in's constructor.
EditorLink* createEditorLink(MarloxVST& plugin);

}  // namespace synth_a
