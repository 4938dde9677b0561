// What the core knows of an editor: the core pushes program and parameter
// changes into it, from whichever thread made them. An editor that is not
// attached to a core hears nothing.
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
