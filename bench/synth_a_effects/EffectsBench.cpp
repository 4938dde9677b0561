// Cost of a channel's effect chain: all six effects on, and each alone.
//
// Counter ns_per_sample is CPU time per stereo sample of the channel block; it
// compares directly with the engine benchmark's ns_per_voice_sample (a chain
// cheaper than four voices of the three-oscillator, all-filter patch is the aim).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

#include "synth_a/engine/effects/EffectChain.h"
#include "synth_a/engine/LookupTables.h"

namespace synth_a {
namespace {

constexpr int kAll = -1;
const int kSwitches[] = {param::ChorusOn, param::PhaserOn,  param::DistortionOn,
                         param::DelayOn,  param::ReverbOn,  param::EqualiserOn};

struct LoopClock {
    static double now() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double start = now();
    double seconds() const { return now() - start; }
};

void setUp(ParameterSet& p, int which, int kind) {
    resetParameterSet(p);
    loadDefaultParameters(p);
    for (int i = 0; i < 6; ++i) p.setReal(kSwitches[i], which == kAll || which == i ? 1.f : 0.f);
    // Distortion kinds: 0 clip, 1 tanh, 2 sine, 3 power-law table.
    const float kinds[] = {0.1f, 0.3f, 0.6f, 0.8f};
    p.setReal(param::DistortionType, kinds[kind]);
    p.setReal(param::DistortionBitDepth, 0.6f);
    p.setReal(param::DistortionRate, 0.9f);
    p.setReal(param::Eq1000, 3.f);
    p.setReal(param::Eq8000, -3.f);
}

// range(0): effect index 0-5 (chorus, phaser, distortion, delay, reverb,
// equaliser) or -1 for the whole chain; range(1): distortion kind.
void ChannelChain(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const LookupTables* tables = acquireLookupTables();
    auto* p = new ParameterSet;
    setUp(*p, which, static_cast<int>(state.range(1)));
    ChannelEffectMemories memories;
    ProgramEffectUnits units;
    createChannelEffectMemories(memories);
    sizeChannelEffectMemories(memories, 44100);
    createProgramEffectUnits(units);

    float left[kBlockSize], right[kBlockSize];
    unsigned phase = 0;
    LoopClock clock;
    for (auto _ : state) {
        // A fresh input block each time, so the chain never settles into silence.
        for (int i = 0; i < kBlockSize; ++i, ++phase) {
            left[i] = 0.3f * std::sin(static_cast<float>(phase % 4410) * 0.0142f);
            right[i] = 0.3f * std::sin(static_cast<float>(phase % 3969) * 0.0158f);
        }
        runEffectChain(memories, units, *p, *tables, 44100, left, right);
        benchmark::DoNotOptimize(left[0]);
        benchmark::DoNotOptimize(right[0]);
    }
    const double samples = static_cast<double>(state.iterations()) * kBlockSize;
    state.counters["ns_per_sample"] = clock.seconds() / samples * 1e9;

    freeChannelEffectMemories(memories);
    freeProgramEffectUnits(units);
    delete p;
    releaseLookupTables();
}

// Input generation alone, to subtract from the figures above.
void InputOnly(benchmark::State& state) {
    float left[kBlockSize], right[kBlockSize];
    unsigned phase = 0;
    LoopClock clock;
    for (auto _ : state) {
        for (int i = 0; i < kBlockSize; ++i, ++phase) {
            left[i] = 0.3f * std::sin(static_cast<float>(phase % 4410) * 0.0142f);
            right[i] = 0.3f * std::sin(static_cast<float>(phase % 3969) * 0.0158f);
        }
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
        benchmark::ClobberMemory();
    }
    const double samples = static_cast<double>(state.iterations()) * kBlockSize;
    state.counters["ns_per_sample"] = clock.seconds() / samples * 1e9;
}

BENCHMARK(ChannelChain)
    ->ArgNames({"effect", "distortion_kind"})
    ->Args({kAll, 1})
    ->Args({kAll, 3})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Args({2, 3})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0});
BENCHMARK(InputOnly);

}  // namespace
}  // namespace synth_a
