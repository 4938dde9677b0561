#include "synth_b/editor/UIADSR.h"

namespace synth_b {

// Fills the envelope panel with four faders, one each for attack, decay, sustain and release, each
// captioned with a letter and its two scale ends.
void UIADSR::createControls() {
    addVerticalSlider("env_attack", standardSet("A", "long", "short"));
    addVerticalSlider("env_decay", standardSet("D", "long", "short"));
    addVerticalSlider("env_sustain", standardSet("S", "10", "0"));
    addVerticalSlider("env_release", standardSet("R", "long", "short"));
}

}  // namespace synth_b
