/*
 * Declares the noise source's ports, sets "amp" to 1 so a new source is audible, caches its
 * pointers and starts it.
 */
#include "synth_b/modules/Rand.h"
#include "synth_b/modules/ObjectKinds.h"

#include <cmath>

namespace synth_b {

Rand::Rand(ObjectContext* ctx) : GravoObject(ctx, kind::Noise) {
    declarePorts({PortDeclaration::input("frq", memberCallback<Rand, &Rand::onFrequency>, 1, 0),
                  PortDeclaration::input("amp"), PortDeclaration::input("zro"),
                  PortDeclaration::output("sig", true)});
    output_ = getOutput(0);
    setInput(1, 1.0f);
    reloadCachedPointers();
    start();
}

void Rand::reloadCachedPointers() {
    frq_ = getInput(0)->value;
    amp_ = getInput(1)->value;
    zro_ = getInput(2)->value;
}

// Keeps the magnitude of the written value. step() never reads it.
void Rand::onFrequency(float value, int32_t) { rate_ = std::fabs(value); }

}  // namespace synth_b
