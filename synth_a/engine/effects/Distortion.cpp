/*
 * Shapes a channel's stereo block in place in one of four ways chosen by the kind setting: hard
 * clip, tanh or sine, each with sample-and-hold and quantisation, or a power-law curve read from a
 * table. startDistortion reads the settings once per block and rebuilds the program's table only
 * when needed. runDistortionRange then applies the chosen kind to any piece of the block. The hold
 * state carries the held pair and the counter across pieces and blocks; the power-law path leaves
 * it untouched.
 */
#include "synth_a/engine/effects/Distortion.h"

#include <algorithm>
#include <cmath>

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/SampleLine.h"

namespace synth_a {
namespace {

using Settings = DistortionBlock;

Settings readSettings(const ParameterSet& p, int sampleRate) {
    Settings s;
    s.exponent = 1.f - p.real(param::DistortionBitDepth);
    // A bit-depth setting of 1 gives exponent 0 and 2^24 levels; a setting of 0 gives exponent 1
    // and just 2 levels, so lower settings quantise more coarsely.
    s.levels = std::exp2(24.f - 23.f * s.exponent);
    s.gain = p.real(param::DistortionGain) * 16.f + 17.f;
    // A rate of 1 gives a hold length of 0, so a new pair is taken every sample. A rate of 0 gives
    // 39: at 44.1 kHz (step 1) the counter climbs from 0 to 39 before the take resets it, so a new
    // pair comes every 40 samples.
    s.holdLength = 39.f - 39.f * p.real(param::DistortionRate);
    s.holdStep = 44100.f / static_cast<float>(sampleRate);
    s.kind = p.real(param::DistortionType);
    return s;
}

void buildShaper(DistortionShaper& shaper, float exponent, float gain) {
    // Entry i holds (gain·i/32768)^exponent, so the table maps magnitudes in [0, 1) and
    // shapeByTable restores the sign.
    const float drive = std::pow(gain, exponent);
    for (int i = 0; i < kShaperSize; ++i)
        shaper.table[i] = std::pow(static_cast<float>(i) / 32768.f, exponent) * drive;
    shaper.exponent = exponent;
    shaper.gain = gain;
    shaper.built = true;
}

struct Clip {
    static float shape(float x) { return std::clamp(x, -1.f, 1.f); }
};
struct Tanh {
    static float shape(float x) { return std::tanh(x); }
};
struct Sine {
    static float shape(float x) { return std::sin(x); }
};

float quantise(float held, float levels) { return std::trunc(held * levels) / levels; }

// Sample-and-hold of the shaped signal; a new pair is taken once the counter
// reaches the hold length. The quantised output only changes with the held pair,
// so it is computed when the pair changes.
template <typename Shape>
void holdAndQuantise(DistortionHold& h, const Settings& s, float* left, float* right, int from,
                     int to) {
    float heldL = h.left, heldR = h.right;
    float counter = h.counter;
    // Samples before the first new pair in this range repeat the pair held over from the last
    // range or block.
    float outL = quantise(heldL, s.levels), outR = quantise(heldR, s.levels);
    for (int i = from; i < to; ++i) {
        if (counter >= s.holdLength) {
            heldL = Shape::shape(s.gain * left[i]);
            heldR = Shape::shape(s.gain * right[i]);
            outL = quantise(heldL, s.levels);
            outR = quantise(heldR, s.levels);
            counter = 0.f;
        } else {
            counter += s.holdStep;
        }
        left[i] = outL;
        right[i] = outR;
    }
    h.left = heldL;
    h.right = heldR;
    h.counter = counter;
}

// |x| at or beyond 1 reads the last entry, which keeps the curve continuous.
inline float shapeByTable(const float* table, float x) {
    // The sign is -1, 0 or 1, so an input of exactly zero gives zero whatever the table holds.
    const float sign = static_cast<float>((x > 0.f) - (x < 0.f));
    const float index = std::min(std::fabs(x) * 32768.f, static_cast<float>(kShaperSize - 1));
    return sign * table[static_cast<int>(index)];
}

void powerLaw(const DistortionShaper& shaper, float* left, float* right, int from, int to) {
    const float* table = shaper.table;
    for (int i = from; i < to; ++i) {
        left[i] = shapeByTable(table, left[i]);
        right[i] = shapeByTable(table, right[i]);
    }
}

}  // namespace

void createDistortionShaper(DistortionShaper& shaper) {
    shaper = DistortionShaper{};
    shaper.table = allocateSampleLine(kShaperSize);  // untouched until first built
}

void freeDistortionShaper(DistortionShaper& shaper) {
    freeSampleLine(shaper.table, kShaperSize);
    shaper = DistortionShaper{};
}

void resetDistortionHold(DistortionHold& hold) { hold = DistortionHold{}; }

DistortionBlock startDistortion(DistortionShaper& shaper, const ParameterSet& p, int sampleRate) {
    const Settings s = readSettings(p, sampleRate);
    // Only the power-law kind reads the table, so the other kinds never touch it. It is rebuilt
    // when the stored exponent or gain differs from the block's. Because the shaper is per
    // program, one rebuild serves every channel playing that program.
    if (!(s.kind < 0.75f) && (!shaper.built || shaper.exponent != s.exponent || shaper.gain != s.gain))
        buildShaper(shaper, s.exponent, s.gain);
    return s;
}

void runDistortionRange(DistortionHold& hold, const DistortionShaper& shaper, const Settings& s,
                        float* left, float* right, int from, int to) {
    if (s.kind < 0.25f)
        holdAndQuantise<Clip>(hold, s, left, right, from, to);
    else if (s.kind < 0.5f)
        holdAndQuantise<Tanh>(hold, s, left, right, from, to);
    else if (s.kind < 0.75f)
        holdAndQuantise<Sine>(hold, s, left, right, from, to);
    else
        powerLaw(shaper, left, right, from, to);
}

void runDistortion(DistortionHold& hold, DistortionShaper& shaper, const ParameterSet& p,
                   int sampleRate, float* left, float* right) {
    const Settings s = startDistortion(shaper, p, sampleRate);
    runDistortionRange(hold, shaper, s, left, right, 0, kBlockSize);
}

}  // namespace synth_a
