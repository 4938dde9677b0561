// The eight modulation sources of a voice (four LFOs, four envelopes), computed
// once per block before the voice makes any sound, and the rules by which a
// selected source scales its target.
#pragma once

#include "synth_a/engine/Envelope.h"
#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr int kLfoCount = 4;
constexpr int kEnvelopeCount = 4;

struct Modulation {
    float lfoTime[kLfoCount] = {};  // seconds, free-running per voice
    float lfoValue[kLfoCount] = {};
    EnvelopeState envelope[kEnvelopeCount];
    float envValue[kEnvelopeCount] = {};

    // Selector 0 means no source; 1-4 pick LFO or envelope 1-4.
    float envelopeFactor(int selector) const {
        return selector >= 1 && selector <= 4 ? envValue[selector - 1] : 1.f;
    }
    float lfoUnipolar(int selector) const {
        return selector >= 1 && selector <= 4 ? 0.5f + 0.5f * lfoValue[selector - 1] : 1.f;
    }
    float lfoBipolar(int selector) const {
        return selector >= 1 && selector <= 4 ? lfoValue[selector - 1] : 1.f;
    }
    bool envelopeRunning(int selector) const {
        return envelope[selector - 1].stage != StageOff;
    }
};

// Value of LFO index (0-3) at the given time, before combination.
float lfoRawValue(const ParameterSet& parameters, const LookupTables& tables, int lfoIndex,
                  float time);

// LFOs 1-4 (with their combinations), then the time advance, then the envelopes.
void stepModulation(Modulation& m, const ParameterSet& parameters, const LookupTables& tables,
                    int sampleRate);

// LFO times to 0 where the LFO's retrigger switch is on.
void retriggerLfos(Modulation& m, const ParameterSet& parameters);

}  // namespace synth_a
