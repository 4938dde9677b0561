/*
 * Builds the filter panel from six faders and one switch, all labelled through standardSet.
 */
#include "synth_b/editor/UIVCF.h"

namespace synth_b {

void UIVCF::createControls() {
    addVerticalSlider("hpf_frq", standardSet("hpf", "high", "low"));
    addVerticalSlider("vcf_frq", standardSet("cutoff", "high", "low"));
    addVerticalSlider("vcf_res", standardSet("res", "high", "low"));
    // The envelope polarity switch sits just before the envelope-amount fader, whose caption
    // repeats "env".
    addTwoWaySwitch("vcf_env_invert", standardSet("env", "^", "v"));
    addVerticalSlider("vcf_env", standardSet("env", "10", "0"));
    addVerticalSlider("vcf_lfo", standardSet("lfo", "high", "low"));
    addVerticalSlider("vcf_kbd", standardSet("kybd", "high", "low"));
}

}  // namespace synth_b
