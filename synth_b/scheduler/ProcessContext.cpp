#include "synth_b/scheduler/ProcessContext.h"

#include "synth_b/framework/GravoObject.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
// Kinds are open codes; the switch below works on the number.
constexpr int32_t code(ObjectKind objectKind) { return static_cast<int32_t>(objectKind); }

// Room reserved in every list so that starting objects from the audio thread
// (voices start their oscillators there) does not allocate.
constexpr size_t kReservedEntries = 64;

void runControlList(const ProcessContext::List& list) {
    // Index loop: a control step may start further objects of its kind.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->active) list[i]->controlStep();
}

void updateRateDependent(const ProcessContext::List& list) {
    for (GravoObject* object : list)
        if (object->rateDependent) object->updateSampleRate();
}
}  // namespace

ProcessContext::ProcessContext() {
    for (List* list : {&sequencers, &lfoDelays, &envelopes, &saws, &pulses, &attenuators,
                       &balances, &delays, &biquads, &lowPasses, &mixers, &modulators, &phasers,
                       &noises, &outputs, &resizeList})
        list->reserve(kReservedEntries);
    for (auto [list, runningList] : runningPairs()) runningList->reserve(list->capacity());
}

std::array<std::pair<const ProcessContext::List*, ProcessContext::List*>, 11>
ProcessContext::runningPairs() {
    RunningLists& r = running;
    return {{{&saws, &r.saws}, {&pulses, &r.pulses}, {&attenuators, &r.attenuators},
             {&balances, &r.balances}, {&delays, &r.delays}, {&biquads, &r.biquads},
             {&lowPasses, &r.lowPasses}, {&mixers, &r.mixers}, {&phasers, &r.phasers},
             {&noises, &r.noises}, {&outputs, &r.outputs}}};
}

void ProcessContext::rebuildRunningLists() {
    runningListsChanges_ = activityChanges;
    for (auto [list, runningList] : runningPairs()) {
        runningList->clear();
        for (GravoObject* object : *list)
            if (object->active) runningList->push_back(object);
    }
}

ProcessContext::List* ProcessContext::listFor(ObjectKind objectKind) {
    switch (code(objectKind)) {
        case code(kind::Sequencer): return &sequencers;
        case code(kind::LfoDelay): return &lfoDelays;
        case code(kind::Envelope): return &envelopes;
        case code(kind::Saw): return &saws;
        case code(kind::Pulse): return &pulses;
        case code(kind::Attenuator): return &attenuators;
        case code(kind::Balance): return &balances;
        case code(kind::Delay): return &delays;
        case code(kind::Biquad): return &biquads;
        case code(kind::LowPass): return &lowPasses;
        case code(kind::Mixer): return &mixers;
        case code(kind::Modulator): return &modulators;
        case code(kind::Phaser): return &phasers;
        case code(kind::Noise): return &noises;
        case code(kind::Output): return &outputs;
        default: return nullptr;
    }
}

void ProcessContext::schedule(GravoObject* object) {
    if (object->kind == kind::Sequencer || object->kind == kind::LfoDelay) {
        scheduleControl(object);
        return;
    }
    List* list = listFor(object->kind);
    if (!list || object->scheduled) return;
    list->push_back(object);
    object->scheduled = true;
    // A list that had to grow takes its running list along (only here, when
    // an object is scheduled for the first time, never per sample).
    for (auto [all, runningList] : runningPairs())
        if (all == list) runningList->reserve(list->capacity());
}

void ProcessContext::scheduleControl(GravoObject* object) {
    List* list = listFor(object->kind);
    if (!list || object->scheduled) return;
    list->push_back(object);
    object->scheduled = true;
}

void ProcessContext::noteRateDependent(GravoObject* object) {
    if (object->kind == kind::Chorus) addToResizeList(object);
}

void ProcessContext::addToResizeList(GravoObject* object) {
    if (object->inResizeList) return;
    resizeList.push_back(object);
    object->inResizeList = true;
}

void ProcessContext::runControlStep() {
    runControlList(sequencers);
    runControlList(lfoDelays);
    controlCountdown = controlPeriod;
}

void ProcessContext::setSampleRate(int32_t rate) {
    if (rate <= 0) return;
    sampleRate = rate;
    controlRate = static_cast<float>(rate) / static_cast<float>(controlPeriod);
    nyquist = static_cast<float>(rate) * 0.5f;
    updateRateDependent(sequencers);
    updateRateDependent(resizeList);
    updateRateDependent(balances);
    // Envelope slopes, filter tables and glides are per sample: recomputed so
    // that every time and frequency stays the same in seconds and hertz.
    updateRateDependent(envelopes);
    updateRateDependent(lowPasses);
    updateRateDependent(biquads);
}

}  // namespace synth_b
