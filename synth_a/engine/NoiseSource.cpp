#include "NoiseSource.h"

#include <algorithm>

#include "BlockSize.h"

namespace synth_a {
namespace {

struct NoiseSettings {
    int mode, ampLfo, ampEnv, panLaw, panLfo, panEnv;
    float amp, pan;
};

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
    const float out = (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + 0.5362f * w) * 0.3f;
    b[6] = 0.115926f * w;
    return out;
}

void addWhite(NoiseSource& src, NoiseGains g, NoiseGains step, float* left, float* right) {
    const float* table = src.white + src.position;
    for (int i = 0; i < kBlockSize; ++i) {
        left[i] += g.left * table[2 * i];
        right[i] += g.right * table[2 * i + 1];
        g.left += step.left;
        g.right += step.right;
    }
}

void addPink(NoiseSource& src, NoiseGains g, NoiseGains step, float* left, float* right) {
    const float* table = src.white + src.position;
    float b[7];
    std::copy(src.b, src.b + 7, b);
    for (int i = 0; i < kBlockSize; ++i) {
        left[i] += g.left * pink(b, table[2 * i]);
        right[i] += g.right * pink(b, table[2 * i + 1]);
        g.left += step.left;
        g.right += step.right;
    }
    std::copy(b, b + 7, src.b);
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

bool renderNoise(NoiseSource& src, NoiseGains& gains, const ParameterSet& p, const Modulation& m,
                 const LookupTables& tables, float velocity, bool gate, float* left,
                 float* right) {
    const NoiseSettings s = readNoiseSettings(p);
    if (s.mode == 0 || src.white == nullptr) return false;
    const bool running = s.ampEnv != 0 ? m.envelopeRunning(s.ampEnv) : gate;
    if (!running) return false;

    const float amp = std::max(s.amp * m.envelopeFactor(s.ampEnv) * m.lfoBipolar(s.ampLfo), 0.f);
    const float pan = std::clamp(s.pan * m.envelopeFactor(s.panEnv) * m.lfoBipolar(s.panLfo), 0.f, 1.f);
    NoiseGains target;
    if (s.panLaw == 1) {
        target.left = amp * tableSqrt(tables, 1.f - pan) * velocity;
        target.right = amp * tableSqrt(tables, pan) * velocity;
    } else {
        target.left = velocity * amp * (1.f - pan);
        target.right = amp * pan * velocity;
    }
    const NoiseGains step{(target.left - gains.left) / static_cast<float>(kBlockSize),
                          (target.right - gains.right) / static_cast<float>(kBlockSize)};
    if (s.mode == 1) addWhite(src, gains, step, left, right);
    else addPink(src, gains, step, left, right);
    gains = target;
    // Every block draws 512 values, so the position wraps exactly at the end.
    src.position += 512;
    if (src.position >= kWhiteNoiseSize) src.position = 0;
    return true;
}

}  // namespace synth_a
