#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "synth_b/framework/ObjectContext.h"

namespace synth_b {

// The per-sample scheduler of one plug-in instance: one list per scheduled
// kind and the control-rate countdown. Created by the plug-in before any
// object and never shared between instances.
//
// The per-sample loop (process, ProcessLoop.cpp) inlines every kind's step:
// each class stepped per sample has a public, non-virtual `void step()` defined
// in its header, and every object in a per-sample list must be of the class its
// kind names (kind 14 lists IIR2 and its subclass HPF; only SawLfo objects may
// be started among kind 20).
struct ProcessContext : ObjectContext {
    using List = std::vector<GravoObject*>;

    // Scheduling lists, in insertion order. Objects are not owned.
    List sequencers;   // 13, control rate
    List lfoDelays;    // 12, control rate
    List envelopes;    // 19
    List saws;         // 10
    List pulses;       // 11
    List attenuators;  // 18
    List balances;     // 17
    List delays;       // 15
    List biquads;      // 14
    List lowPasses;    // 4
    List mixers;       // 7
    List modulators;   // 20
    List phasers;      // 6
    List noises;       // 5
    List outputs;      // 1
    List resizeList;   // 16, sample-rate changes only

    // The active objects of the kinds whose steps only write values (all but
    // 19 and 20), in list order: the loop walks these instead of skipping
    // parked objects sample after sample. Rebuilt from the active flags when
    // ObjectContext::activityChanges has moved, checked after each emitting
    // kind (the envelopes' check also covers the control step before them and
    // whatever happened between blocks).
    struct RunningLists {
        List saws, pulses, attenuators, balances, delays, biquads, lowPasses, mixers, phasers,
            noises, outputs;
    };
    RunningLists running;

    // Samples until the next control step; carried across blocks so control
    // steps fall every controlPeriod samples of the running stream.
    int32_t controlCountdown = 0;

    ProcessContext();

    // Enters an object in the list of its kind, once; kinds without a list
    // are ignored. Kinds 12 and 13 are routed to scheduleControl.
    void schedule(GravoObject* object) override;
    void scheduleControl(GravoObject* object);
    // Kind-16 objects join the resize list.
    void noteRateDependent(GravoObject* object) override;
    // Enters a kind-16 object in the resize list, once.
    void addToResizeList(GravoObject* object);
    // The list of a per-sample or control kind, or null.
    List* listFor(ObjectKind objectKind);

    // Runs `frames` samples of the graph (nothing when frames <= 0). Audio
    // thread, once per host block.
    void process(int32_t frames);
    // Runs the control-rate work of kinds 13 and 12 and rearms the countdown.
    void runControlStep();
    // Rebuilds `running` when an object has started or stopped since the last
    // rebuild. Never allocates: each running list has its list's capacity.
    void refreshRunningLists() {
        if (activityChanges != runningListsChanges_) rebuildRunningLists();
    }
    // Stores the rate and lets rate-dependent objects of kinds 13, 16, 17, 19, 4
    // and 14 recompute. Rates <= 0 are ignored. Not while the audio thread is
    // inside process: the plug-in applies it there or while suspended.
    void setSampleRate(int32_t rate) override;

private:
    void rebuildRunningLists();
    // Each kind's list beside its running list, for the kinds in `running`.
    std::array<std::pair<const List*, List*>, 11> runningPairs();

    uint32_t runningListsChanges_ = 0;
};

}  // namespace synth_b
