/*
 * Renders a voice's white or pink noise block by block from the program's shared source.
 * startNoiseBlock reads the noise parameters and modulation and decides whether the noise sounds.
 * It sets left and right gain ramps and claims the source's next 512 interleaved white values; for
 * pink noise it also snapshots the program's filter and moves that filter past those values.
 * renderNoiseRange then adds any sample range of the block, keeping gains and filter state in the
 * NoiseBlock between calls, and renderNoise does both steps over a whole block.
 */
#include "synth_a/engine/NoiseSource.h"

#include <algorithm>

#include "synth_a/engine/BlockSize.h"

namespace synth_a {
namespace {

struct NoiseSettings {
    int mode, ampLfo, ampEnv, panLaw, panLfo, panEnv;
    float amp, pan;
};

// The braces fill NoiseSettings in field order, so their order must match the struct.
NoiseSettings readNoiseSettings(const ParameterSet& p) {
    using namespace param;
    return {p.integer(NoiseMode),   p.integer(NoiseAmpLfo), p.integer(NoiseAmpEnv),
            p.integer(NoisePanLaw), p.integer(NoisePanLfo), p.integer(NoisePanEnv),
            p.real(NoiseAmp),       p.real(NoisePan)};
}

// Kellet's refined pink filter, output scaled by 0.3.
float pink(float (&b)[7], float w) {
    b[0] = 0.99886f * b[0] + 0.0555179f * w;
    b[1] = 0.99332f * b[1] + 0.0750759f * w;
    b[2] = 0.969f * b[2] + 0.153852f * w;
    b[3] = 0.8665f * b[3] + 0.3104856f * w;
    b[4] = 0.55f * b[4] + 0.5329522f * w;
    b[5] = -0.7616f * b[5] - 0.016898f * w;
    // b[6] enters the sum with the value set by the previous input before it is replaced, so that
    // term lags the input by one sample.
    const float out = (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + 0.5362f * w) * 0.3f;
    b[6] = 0.115926f * w;
    return out;
}

// Even entries of white go left and odd ones go right. Gains rise by their steps each sample and
// are stored back, so a later range of the same block continues the ramp.
void addWhite(NoiseBlock& n, float* left, float* right, int from, int to) {
    float gl = n.gainLeft, gr = n.gainRight;
    for (int i = from; i < to; ++i) {
        left[i] += gl * n.white[2 * i];
        right[i] += gr * n.white[2 * i + 1];
        gl += n.stepLeft;
        gr += n.stepRight;
    }
    n.gainLeft = gl;
    n.gainRight = gr;
}

// Left and right values pass through one shared filter in turn, interleaved as the table is. The
// state is copied back at the end so the next range carries on from it.
void addPink(NoiseBlock& n, float* left, float* right, int from, int to) {
    float gl = n.gainLeft, gr = n.gainRight;
    float b[7];
    std::copy(n.pink, n.pink + 7, b);
    for (int i = from; i < to; ++i) {
        left[i] += gl * pink(b, n.white[2 * i]);
        right[i] += gr * pink(b, n.white[2 * i + 1]);
        gl += n.stepLeft;
        gr += n.stepRight;
    }
    std::copy(b, b + 7, n.pink);
    n.gainLeft = gl;
    n.gainRight = gr;
}

// The program's pink filter past one voice's block of 512 values.
void skipPink(float (&b)[7], const float* white) {
    // The filter runs over both channels' values, so the program's state ends where rendering this
    // whole block would leave it.
    for (int i = 0; i < 2 * kBlockSize; ++i) pink(b, white[i]);
}

}  // namespace

void createNoiseSource(NoiseSource& source) {
    source = NoiseSource{};
    source.white = acquireWhiteNoise();
}

void freeNoiseSource(NoiseSource& source) {
    if (source.white) releaseWhiteNoise();
    source.white = nullptr;
}

bool startNoiseBlock(NoiseBlock& n, NoiseSource& src, NoiseGains& gains, const ParameterSet& p,
                     const Modulation& m, const LookupTables& tables, float velocity, bool gate) {
    n.mode = 0;
    const NoiseSettings s = readNoiseSettings(p);
    // n.mode is already 0 here, so after a false return renderNoiseRange adds nothing.
    if (s.mode == 0 || src.white == nullptr) return false;
    // With an amp envelope selected, the noise lasts while that envelope runs; without one, it
    // lasts only while the key is held.
    const bool running = s.ampEnv != 0 ? m.envelopeRunning(s.ampEnv) : gate;
    if (!running) return false;

    // The LFO is bipolar, so it can push the product below 0, which is cut to 0. For example, amp
    // 0.8, envelope 1 and LFO -0.5 give 0.
    const float amp = std::max(s.amp * m.envelopeFactor(s.ampEnv) * m.lfoBipolar(s.ampLfo), 0.f);
    const float pan = std::clamp(s.pan * m.envelopeFactor(s.panEnv) * m.lfoBipolar(s.panLfo), 0.f, 1.f);
    NoiseGains target;
    // Pan law 1 uses the table square root: at pan 0.5 each side gets about 0.707 of amp times
    // velocity. Any other law is linear and gives 0.5 each.
    if (s.panLaw == 1) {
        target.left = amp * tableSqrt(tables, 1.f - pan) * velocity;
        target.right = amp * tableSqrt(tables, pan) * velocity;
    } else {
        target.left = velocity * amp * (1.f - pan);
        target.right = amp * pan * velocity;
    }
    // Spreading the change over the block makes the gain reach its target at the last sample.
    // gains then becomes the target, so the next block ramps from there.
    n.stepLeft = (target.left - gains.left) / static_cast<float>(kBlockSize);
    n.stepRight = (target.right - gains.right) / static_cast<float>(kBlockSize);
    n.gainLeft = gains.left;
    n.gainRight = gains.right;
    // The source advances before any sample is rendered, so the next voice of the program draws
    // the following 512 values.
    n.white = src.white + src.position;
    n.mode = s.mode == 1 ? 1 : 2;
    if (n.mode == 2) {
        std::copy(src.b, src.b + 7, n.pink);
        skipPink(src.b, n.white);
    }
    gains = target;
    // Every block draws 512 values, so the position wraps exactly at the end.
    src.position += 512;
    if (src.position >= kWhiteNoiseSize) src.position = 0;
    return true;
}

void renderNoiseRange(NoiseBlock& n, float* left, float* right, int from, int to) {
    if (n.mode == 1) addWhite(n, left, right, from, to);
    else if (n.mode == 2) addPink(n, left, right, from, to);
}

bool renderNoise(NoiseSource& src, NoiseGains& gains, const ParameterSet& p, const Modulation& m,
                 const LookupTables& tables, float velocity, bool gate, float* left,
                 float* right) {
    // NoiseBlock has no initialisers; startNoiseBlock sets mode before any early return.
    NoiseBlock block;
    if (!startNoiseBlock(block, src, gains, p, m, tables, velocity, gate)) return false;
    renderNoiseRange(block, left, right, 0, kBlockSize);
    return true;
}

}  // namespace synth_a
