#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The reverb panel: wet and dry levels, room size, damping, width and freeze.
class UIReverb : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
