// The standard phrase every factory program is judged by, played through the
// built VSTVELMO6.so, and the figures taken from it: level, brightness, tail.
#pragma once

#include <cstdint>

#include "vst2/host/HostedPlugin.h"

namespace synth_b::test {

struct PhraseFigures {
    bool finite = true;
    float peak = 0.0f;         // whole phrase, both channels
    float heldRms = 0.0f;      // while the chord is held
    double centroidHz = 0.0;   // spectral centroid of the chord, from its start
    float loudPeak = 0.0f;     // six notes at velocity 127
    double silentAfter = -1.0; // seconds from the last note off to all-zero output; -1 if never
};

// A held four-note chord, then a short melody, at velocity 100, with a tail of
// up to `tailSeconds` after the last note off; then, in a fresh instance, six
// notes at velocity 127.
PhraseFigures measurePhrase(int32_t program, double tailSeconds = 16.0);

double toDecibels(float level);

}  // namespace synth_b::test
