#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The amplifier panel: envelope or gate mode, and the level.
class UIVCA : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
