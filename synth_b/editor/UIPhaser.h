#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The phaser panel: rate and feedback.
class UIPhaser : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
