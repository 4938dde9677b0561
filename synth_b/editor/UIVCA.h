#pragma once

#include "synth_b/editor/UI.h"

namespace synthb {

// The amplifier panel: envelope or gate mode, and the level.
class UIVCA : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synthb
