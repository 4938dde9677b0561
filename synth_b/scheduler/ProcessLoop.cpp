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

// The same for kinds whose steps only write output values, over their running
// lists: nothing can start or stop an object while they run.
template <class Module>
inline void stepSilentKind(const ProcessContext::List& running) {
    for (GravoObject* object : running) static_cast<Module*>(object)->step();
}

}  // namespace

void ProcessContext::process(int32_t frames) {
    // Starts and stops come from the control step and from the callbacks of
    // the emitting kinds (and, between blocks, from anywhere): the running
    // lists are brought up to date after each of them.
    const RunningLists& r = running;
    for (int32_t n = 0; n < frames; ++n) {
        if (controlCountdown == 0) runControlStep();
        --controlCountdown;
        stepKind<ADSR>(envelopes);
        refreshRunningLists();
        stepSilentKind<Saw>(r.saws);
        stepSilentKind<Pulse>(r.pulses);
        stepSilentKind<Attenuator>(r.attenuators);
        stepSilentKind<Balance>(r.balances);
        stepSilentKind<Delay>(r.delays);
        stepSilentKind<IIR2>(r.biquads);
        stepSilentKind<ResonantLowPass>(r.lowPasses);
        stepSilentKind<Mixer>(r.mixers);
        stepKind<SawLfo>(modulators);
        refreshRunningLists();
        stepSilentKind<Phaser>(r.phasers);
        stepSilentKind<Rand>(r.noises);
        stepSilentKind<VSTOutput>(r.outputs);
    }
}

}  // namespace synth_b
