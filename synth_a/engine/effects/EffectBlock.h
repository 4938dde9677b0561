// Every channel effect works in place on one 256-sample channel block.
#pragma once

namespace synth_a {

constexpr int kEffectBlock = 256;

}  // namespace synth_a
