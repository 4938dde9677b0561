/*
 * Keeps one list of scheduled objects per object kind, plus a list of objects that asked to be
 * resized, and drives the control step and sample-rate changes over them. `schedule` and
 * `scheduleControl` add an object to its kind's list at most once, using the object's `scheduled`
 * flag. `runControlStep` runs the sequencers and then the LFO delays, and restarts the countdown
 * to the next control step. `setSampleRate` derives the control rate and Nyquist frequency, then
 * tells the rate-dependent objects on a fixed set of lists to recompute.
 */
#include "synth_b/framework/ProcessContext.h"

#include "synth_b/framework/GravoObject.h"

namespace synthb {

namespace {
// Room reserved in every list so that starting objects from the audio thread
// (voices start their oscillators there) does not allocate.
constexpr size_t kReservedEntries = 64;

// `size()` is read again on every pass, so an object appended during the loop runs in this same
// step. A range-for would also break if an append grew the vector past its reserved room.
void runControlList(const ProcessContext::List& list) {
    // Index loop: a control step may start further objects of its kind.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->active) list[i]->controlStep();
}

// Only objects flagged `rateDependent` are updated; the others on the list are skipped.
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
}

// Returns null for a kind without a list, and the schedule calls then drop the object.
ProcessContext::List* ProcessContext::listFor(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Sequencer: return &sequencers;
        case ObjectKind::LfoDelay: return &lfoDelays;
        case ObjectKind::Envelope: return &envelopes;
        case ObjectKind::Saw: return &saws;
        case ObjectKind::Pulse: return &pulses;
        case ObjectKind::Attenuator: return &attenuators;
        case ObjectKind::Balance: return &balances;
        case ObjectKind::Delay: return &delays;
        case ObjectKind::Biquad: return &biquads;
        case ObjectKind::LowPass: return &lowPasses;
        case ObjectKind::Mixer: return &mixers;
        case ObjectKind::Modulator: return &modulators;
        case ObjectKind::Phaser: return &phasers;
        case ObjectKind::Noise: return &noises;
        case ObjectKind::Output: return &outputs;
        default: return nullptr;
    }
}

// Sequencers and LFO delays go through `scheduleControl`, since they run in the control step
// rather than per sample. A second call for an already scheduled object does nothing.
void ProcessContext::schedule(GravoObject* object) {
    if (object->kind == ObjectKind::Sequencer || object->kind == ObjectKind::LfoDelay) {
        scheduleControl(object);
        return;
    }
    List* list = listFor(object->kind);
    if (!list || object->scheduled) return;
    list->push_back(object);
    object->scheduled = true;
}

void ProcessContext::scheduleControl(GravoObject* object) {
    List* list = listFor(object->kind);
    if (!list || object->scheduled) return;
    list->push_back(object);
    object->scheduled = true;
}

// `inResizeList` makes a repeated request a no-op, so each object is listed once.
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

// A rate of zero or below is ignored and keeps every previous value. For example, 48000 with a
// `controlPeriod` of 64 gives a control rate of 750 and a Nyquist frequency of 24000. Objects that
// are not on these six lists are not told of the change.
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

}  // namespace synthb
