// Synth B's bundle: one port per host parameter of the control table, holding
// the control's own value (switches 0/1, three-way controls -1/0/+1, the
// bender -1..+1, the rest 0..1), and the 125 factory programs as presets.
#pragma once

#include "BundleDescription.h"

namespace lv2bundle {

void describeSynthB(BundleDescription& bundle);

}  // namespace lv2bundle
