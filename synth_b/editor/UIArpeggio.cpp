/*
 * Fills the arpeggio panel with an on/off switch, a mode selector, a range selector, a rate fader
 * and a sync button.
 */
#include "synth_b/editor/UIArpeggio.h"

namespace synth_b {

void UIArpeggio::createControls() {
    addTwoWaySwitch("arpeggio_switch", {above(" "), above("off"), below("on")});
    // The blank line above each switch takes up a caption's height so its marks line up with the
    // other controls'; the three labels on the right stack down the switch's side from its top.
    addThreeWaySwitch("arpeggio_mode",
                      {above("mode", kCaptionColour), above(" "), rightOf(" down", kScaleColour, kAlignLeft),
                       rightOf(" up/dn", kScaleColour, kAlignLeft), rightOf(" up", kScaleColour, kAlignLeft)});
    addThreeWaySwitch("arpeggio_range",
                      {above(" range", kCaptionColour), above(" "), rightOf(" one", kScaleColour, kAlignLeft),
                       rightOf(" two", kScaleColour, kAlignLeft), rightOf(" three", kScaleColour, kAlignLeft)});
    addVerticalSlider("arpeggio_rate", standardSet("rate", "fast", "slow"));
    addOnOffButton("arpeggio_sync", {above(" ", kCaptionColour), above("sync")});
}

}  // namespace synth_b
