/*
 * Builds the oscillator panel: LFO and pulse-width faders, the pulse-width modulation source
 * switch, three waveform switches, then the sub and noise levels.
 */
#include "synth_b/editor/UIVCO.h"

namespace synth_b {

void UIVCO::createControls() {
    addVerticalSlider("dco_lfo", standardSet("lfo", "high", "low"));
    addVerticalSlider("dco_pwm", standardSet("pwm", "10", "0"));
    // Three-way source switch with a two-line caption above and the positions lfo, man and env
    // labelled at its right, in that order.
    addThreeWaySwitch("dco_pwm_mod", {above("pwm", kCaptionColour), above("mode", kCaptionColour),
                                      rightOf(" lfo", kScaleColour, kAlignLeft), rightOf(" man", kScaleColour, kAlignLeft),
                                      rightOf(" env", kScaleColour, kAlignLeft)});
    addTwoWaySwitch("dco_pulse_switch", standardSet("pulse", "off", "on"));
    addTwoWaySwitch("dco_saw_switch", standardSet("saw", "off", "on"));
    addTwoWaySwitch("dco_sub_switch", standardSet("sub", "off", "on"));
    addVerticalSlider("dco_sub", standardSet("sub", "10", "0"));
    addVerticalSlider("dco_noise", standardSet("noise", "10", "0"));
}

}  // namespace synth_b
