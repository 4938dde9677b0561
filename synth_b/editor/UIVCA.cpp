/*
 * Builds the amplifier panel: a mode switch, then the level fader.
 */
#include "synth_b/editor/UIVCA.h"

namespace synth_b {

void UIVCA::createControls() {
    addTwoWaySwitch("vca_mode", standardSet("mode", "env", "gate"));
    addVerticalSlider("volume", standardSet("level", "10", "0"));
}

}  // namespace synth_b
