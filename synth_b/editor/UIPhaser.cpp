/*
 * Adds the phaser's two faders, rate then feedback, in that order.
 */
#include "synth_b/editor/UIPhaser.h"

namespace synth_b {

void UIPhaser::createControls() {
    addVerticalSlider("phaser_rate", standardSet("rate", "fast", "slow"));
    addVerticalSlider("phaser_feedback", standardSet("feedb.", "high", "low"));
}

}  // namespace synth_b
