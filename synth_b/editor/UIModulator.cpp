/*
 * Builds the modulator panel's controls in one pass: the bender, its two depth faders, the
 * octave-transpose switch and the LFO trigger button.
 */
#include "synth_b/editor/UIModulator.h"

namespace synth_b {

void UIModulator::createControls() {
    addBender({above(" "), above(" ")});
    addVerticalSlider("bender_dco", standardSet("vco", "high", "low"));
    addVerticalSlider("bender_vcf", standardSet("vcf", "high", "low"));
    // Two stacked captions above the switch and three position labels to its right, left-aligned,
    // listed up, norm, down.
    addThreeWaySwitch("octave_transpose",
                      {above("octave", kCaptionColour), above("transp", kCaptionColour),
                       rightOf(" up", kScaleColour, kAlignLeft), rightOf(" norm", kScaleColour, kAlignLeft),
                       rightOf(" down", kScaleColour, kAlignLeft)});
    addKickButton("lfo_trigger", {above("lfo", kCaptionColour), above("trig", kCaptionColour)});
}

}  // namespace synth_b
