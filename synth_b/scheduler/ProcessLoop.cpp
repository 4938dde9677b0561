// The per-sample loop of ProcessContext. It sits above the modules because it
// inlines every kind's step: one pass over each kind's typed list per sample,
// in a fixed kind order, with no virtual call, lookup or allocation.
//
// A module sees values written earlier in the same sample by kinds that come
// before it in this order, and the previous sample's values of kinds after it.

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/Balance.h"
#include "synth_b/modules/Delay.h"
#include "synth_b/modules/IIR2.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/Phaser.h"
#include "synth_b/modules/Pulse.h"
#include "synth_b/modules/Rand.h"
#include "synth_b/modules/ResonantLowPass.h"
#include "synth_b/modules/Saw.h"
#include "synth_b/modules/SawLfo.h"
#include "synth_b/modules/VSTOutput.h"
#include "synth_b/scheduler/ProcessContext.h"

namespace synth_b {

namespace {

// Steps the active objects of one kind whose steps emit (ADSR, SawLfo). The
// list is re-read on every pass (an object started during the block is
// stepped from the next pass on), and by index, since a callback run by an
// emit may append to a list.
template <class Module>
inline void stepKind(const ProcessContext::List& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        GravoObject* object = list[i];
        if (object->active) static_cast<Module*>(object)->step();
    }
}

// The same for kinds whose steps only write output values: nothing can start
// an object while they run, so the list's extent is read once per pass.
template <class Module>
inline void stepSilentKind(const ProcessContext::List& list) {
    for (GravoObject* object : list)
        if (object->active) static_cast<Module*>(object)->step();
}

}  // namespace

void ProcessContext::process(int32_t frames) {
    for (int32_t n = 0; n < frames; ++n) {
        if (controlCountdown == 0) runControlStep();
        --controlCountdown;
        stepKind<ADSR>(envelopes);
        stepSilentKind<Saw>(saws);
        stepSilentKind<Pulse>(pulses);
        stepSilentKind<Attenuator>(attenuators);
        stepSilentKind<Balance>(balances);
        stepSilentKind<Delay>(delays);
        stepSilentKind<IIR2>(biquads);
        stepSilentKind<ResonantLowPass>(lowPasses);
        stepSilentKind<Mixer>(mixers);
        stepKind<SawLfo>(modulators);
        stepSilentKind<Phaser>(phasers);
        stepSilentKind<Rand>(noises);
        stepSilentKind<VSTOutput>(outputs);
    }
}

}  // namespace synth_b
