/*
 * Fills the LFO panel with a mode switch and two faders, one for rate and one for delay.
 */
#include "synth_b/editor/UILFO.h"

namespace synth_b {

void UILFO::createControls() {
    addTwoWaySwitch("lfo_mode", {above(" "), above("auto"), below("man")});
    addVerticalSlider("lfo_rate", standardSet("rate", "fast", "slow"));
    addVerticalSlider("lfo_delay", standardSet("delay", "long", "short"));
}

}  // namespace synth_b
