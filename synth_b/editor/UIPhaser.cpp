#include "synth_b/editor/UIPhaser.h"

namespace synthb {

void UIPhaser::createControls() {
    addVerticalSlider("phaser_rate", standardSet("rate", "fast", "slow"));
    addVerticalSlider("phaser_feedback", standardSet("feedb.", "high", "low"));
}

}  // namespace synthb
