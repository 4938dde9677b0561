/*
 * Builds the reverb panel as six faders, each labelled through standardSet with a caption and two
 * end words.
 */
#include "synth_b/editor/UIReverb.h"

namespace synth_b {

void UIReverb::createControls() {
    addVerticalSlider("reverb_wet", standardSet("wet", "high", "low"));
    addVerticalSlider("reverb_dry", standardSet("dry", "high", "low"));
    addVerticalSlider("reverb_roomsize", standardSet("room", "big", "small"));
    addVerticalSlider("reverb_damp", standardSet("damp", "high", "low"));
    addVerticalSlider("reverb_width", standardSet("width", "big", "small"));
    // The mode control is a fader whose ends read freeze and normal.
    addVerticalSlider("reverb_mode", standardSet("mode", "freeze", "normal"));
}

}  // namespace synth_b
