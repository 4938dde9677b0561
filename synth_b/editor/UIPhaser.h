#pragma once

#include "synth_b/editor/UI.h"

namespace synthb {

// The phaser panel: rate and feedback.
class UIPhaser : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synthb
