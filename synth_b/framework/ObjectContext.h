#pragma once

#include <cstdint>

#include "synth_b/framework/ObjectKind.h"
#include "synth_b/framework/RandomGenerator.h"

namespace synth_b {

class GravoObject;

// What every object of one plug-in instance shares: the id counter, the sample
// rate with the values derived from it, the control period and the instance's
// noise generator. Which objects run when is the business of the scheduler
// built on top of it (synth_b/scheduler/ProcessContext), reached here only at
// start, at sample-rate changes and when an object asks to be resized, never
// per sample. Never shared between instances.
struct ObjectContext {
    int32_t nextObjectId = 0;
    int32_t sampleRate = 0;
    const int32_t controlPeriod = 32;
    float controlRate = 0.0f;
    float nyquist = 22050.0f;
    // Counts the objects that started or stopped (wrapping). The scheduler
    // keeps lists of the running objects and rebuilds them when it moves.
    uint32_t activityChanges = 0;

    // Audio-rate random numbers of this instance (the noise source).
    RandomGenerator random;

    ObjectContext() = default;
    ObjectContext(const ObjectContext&) = delete;
    ObjectContext& operator=(const ObjectContext&) = delete;

    // The rate modules derive their constants from; 44100 (the rate that
    // `nyquist` starts with) until the first setSampleRate.
    int32_t effectiveSampleRate() const { return sampleRate > 0 ? sampleRate : 44100; }

    // Enters a started object in the scheduling list of its kind, once; kinds
    // the scheduler does not run are ignored.
    virtual void schedule(GravoObject* object) = 0;
    // An object has declared itself rate dependent; kinds that are resized on
    // a rate change are remembered for it.
    virtual void noteRateDependent(GravoObject* object) = 0;
    // Stores the rate and lets the rate-dependent objects recompute. Rates <= 0
    // are ignored. Not while the audio thread is inside the process loop.
    virtual void setSampleRate(int32_t rate) = 0;

protected:
    ~ObjectContext() = default;
};

}  // namespace synth_b
