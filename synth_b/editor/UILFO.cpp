#include "synth_b/editor/UILFO.h"

namespace synthb {

void UILFO::createControls() {
    addTwoWaySwitch("lfo_mode", {above(" "), above("auto"), below("man")});
    addVerticalSlider("lfo_rate", standardSet("rate", "fast", "slow"));
    addVerticalSlider("lfo_delay", standardSet("delay", "long", "short"));
}

}  // namespace synthb
