/*
 * Builds the attenuator's ports and caches pointers to its three input values, which step reads
 * every sample.
 */
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

Attenuator::Attenuator(ObjectContext* ctx) : GravoObject(ctx, kind::Attenuator) {
    addInput("sig");
    addInput("amp");
    addInput("zro");
    output_ = addOutput("sig", nullptr, true);
    setInput(1, 0.0f);
    setInput(2, 0.0f);
    // Cached before start, so step's pointers are set.
    reloadCachedPointers();
    start();
}

void Attenuator::reloadCachedPointers() {
    sig_ = getInput(0)->value;
    amp_ = getInput(1)->value;
    zro_ = getInput(2)->value;
}

}  // namespace synth_b
