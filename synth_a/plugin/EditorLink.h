// The plug-in's only way to reach its editor: program and parameter changes are
// pushed back into the editor's controls through it. Until an editor is
// attached the link is absent and these pushes go nowhere.
#pragma once

#include <cstdint>

namespace synth_a {

class EditorLink {
public:
    virtual ~EditorLink() = default;
    // Every control shows the current program again (after a program change).
    virtual void refreshControls() = 0;
    // One parameter of the current program changed to value (its norm).
    virtual void parameterChanged(int32_t index, float value) = 0;
};

}  // namespace synth_a
