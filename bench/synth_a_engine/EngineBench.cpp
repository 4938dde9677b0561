// Cost of synth A's voices and channel blocks.
//
// Counters: ns_per_voice_sample is CPU time per voice per output sample;
// realtime_voices is how many such voices one core renders in real time at
// 44.1 kHz.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "synth_a/engine/EngineCore.h"
#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/SynthEngine.h"

namespace synth_a {
namespace {

// Heavy is bench/compare's heavy voice: pulse, sawtooth and triangle, nine
// unison copies, the four voice filters in series.
enum class Patch { OnePulse, SawPulseLowPass, ThreeOscAllFilters, ThreeOscUnison9, Heavy };

void setUpPatch(ParameterSet& p, Patch patch) {
    using namespace param;
    loadDefaultParameters(p);
    p.setReal(MaxPoly, 16.f);
    if (patch == Patch::OnePulse) return;
    p.setReal(osc(1, OscWaveform), 2.f);  // sawtooth up
    p.setReal(osc(1, OscDetuneLeft), 0.1f);
    if (patch == Patch::SawPulseLowPass) {
        p.setReal(LowPassOn, 1.f);
        p.setReal(LowPassCutoff, 50.f);
        return;
    }
    p.setReal(osc(2, OscWaveform), 5.f);  // triangle
    if (patch == Patch::Heavy) {
        p.setReal(UnisonCount, 9.f);
        p.setReal(UnisonDetune, 0.3f);
        for (int on : {LowPassOn, HighPassOn, BandPassOn, NotchOn}) p.setReal(on, 1.f);
        return;
    }
    p.setReal(osc(2, OscOctave), -1.f);
    if (patch == Patch::ThreeOscUnison9) {
        p.setReal(UnisonCount, 9.f);
        p.setReal(UnisonDetune, 0.3f);
        p.setReal(UnisonSpread, 0.5f);
        return;
    }
    for (int on : {LowPassOn, HighPassOn, BandPassOn, NotchOn, CombOn}) p.setReal(on, 1.f);
    p.setReal(LowPassCutoff, 60.f);
    p.setReal(HighPassCutoff, 10.f);
    p.setReal(BandPassFrequency, 30.f);
    p.setReal(NotchFrequency, 40.f);
    p.setReal(CombDelay, 2.f);
    p.setReal(FilterMode, 0.f);  // serial
}

// CPU time of this thread over the timed loop, so other work on the machine does
// not inflate the figures.
struct LoopClock {
    static double now() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double start = now();
    double seconds() const { return now() - start; }
};

void reportVoiceSamples(benchmark::State& state, const LoopClock& clock, int voices) {
    const double voiceSamples = static_cast<double>(state.iterations()) * kBlockSize * voices;
    const double secondsPerVoiceSample = clock.seconds() / voiceSamples;
    state.counters["ns_per_voice_sample"] = secondsPerVoiceSample * 1e9;
    state.counters["realtime_voices_44k1"] = 1.0 / (secondsPerVoiceSample * 44100.0);
}

// One voice rendering 256-sample blocks with its key held.
void VoiceBlock(benchmark::State& state) {
    const Patch patch = static_cast<Patch>(state.range(0));
    SynthEngine* engine = SynthEngine::create();
    EngineCore& core = engine->core();
    setUpPatch(core.programs[0].parameters, patch);
    const int index = startVoice(core, 0, 0, 60, 100);
    Voice& voice = core.voices[index];
    LoopClock clock;
    for (auto _ : state) {
        std::fill(core.scratchLeft, core.scratchLeft + kBlockSize, 0.f);
        std::fill(core.scratchRight, core.scratchRight + kBlockSize, 0.f);
        renderVoice(voice, core.programs[0], *core.tables, core.sampleRate, core.scratchLeft,
                    core.scratchRight);
        benchmark::DoNotOptimize(core.scratchLeft[0]);
    }
    reportVoiceSamples(state, clock, 1);
    SynthEngine::free(engine);
}

// Sixteen voices of the patch on one channel, mixed into the channel block.
void ChannelBlock16(benchmark::State& state) {
    const Patch patch = static_cast<Patch>(state.range(0));
    SynthEngine* engine = SynthEngine::create();
    EngineCore& core = engine->core();
    setUpPatch(core.programs[0].parameters, patch);
    for (int n = 0; n < 16; ++n) engineNoteOn(core, 0, 0, 48 + n, 100);
    LoopClock clock;
    for (auto _ : state) {
        renderChannelBlock(core, 0);
        benchmark::DoNotOptimize(core.channels[0].left[0]);
    }
    reportVoiceSamples(state, clock, 16);
    SynthEngine::free(engine);
}

// A held key whose amplitude envelope sits at sustain 0: the oscillators write
// silence and the resonant filters and the comb ring out for as long as the key
// is held. The cost must stay that of a sounding voice (no denormal slowdown).
void SilentTail(benchmark::State& state) {
    using namespace param;
    SynthEngine* engine = SynthEngine::create();
    EngineCore& core = engine->core();
    ParameterSet& p = core.programs[0].parameters;
    setUpPatch(p, Patch::ThreeOscAllFilters);
    p.setReal(CombFeedback, 0.99f);
    p.setReal(LowPassResonance, 1.f);
    for (int k = 0; k < 3; ++k) p.setReal(osc(k, OscAmpEnv), 1.f);
    p.setReal(env(0, EnvDecay), 0.3f);
    p.setReal(env(0, EnvSustain), 0.f);
    const int index = startVoice(core, 0, 0, 60, 100);
    Voice& voice = core.voices[index];
    for (int b = 0; b < 4000; ++b)  // well into the tail
        renderVoice(voice, core.programs[0], *core.tables, core.sampleRate, core.scratchLeft,
                    core.scratchRight);
    LoopClock clock;
    for (auto _ : state) {
        std::fill(core.scratchLeft, core.scratchLeft + kBlockSize, 0.f);
        std::fill(core.scratchRight, core.scratchRight + kBlockSize, 0.f);
        renderVoice(voice, core.programs[0], *core.tables, core.sampleRate, core.scratchLeft,
                    core.scratchRight);
        benchmark::DoNotOptimize(core.scratchLeft[0]);
    }
    reportVoiceSamples(state, clock, 1);
    SynthEngine::free(engine);
}

// The heavy voice's oscillators alone through each loop (0 scalar, 1 SSE2,
// 2 AVX2; a path the processor lacks is skipped).
void OscillatorPaths(benchmark::State& state) {
    const auto path = static_cast<OscillatorPath>(state.range(0));
    if (!oscillatorPathAvailable(path)) {
        state.SkipWithError("not on this processor");
        return;
    }
    SynthEngine* engine = SynthEngine::create();
    EngineCore& core = engine->core();
    ParameterSet& p = core.programs[0].parameters;
    setUpPatch(p, Patch::Heavy);
    OscillatorSettings settings[kOscillatorCount];
    for (int k = 0; k < kOscillatorCount; ++k) settings[k] = readOscillatorSettings(p, k);
    Modulation modulation;
    const OscillatorVoice voice{261.6f, 0.8f, true, &modulation, core.tables, core.sampleRate,
                                {0.f, 0.f}};
    OscillatorState states[kOscillatorStates];
    OscillatorBlock block;
    LoopClock clock;
    for (auto _ : state) {
        std::fill(core.scratchLeft, core.scratchLeft + kBlockSize, 0.f);
        std::fill(core.scratchRight, core.scratchRight + kBlockSize, 0.f);
        startOscillatorBlock(block, states, settings, readUnisonSettings(p), voice);
        renderOscillatorRangeOn(path, block, core.scratchLeft, core.scratchRight, 0, kBlockSize);
        finishOscillatorBlock(block, states);
        benchmark::DoNotOptimize(core.scratchLeft[0]);
    }
    reportVoiceSamples(state, clock, 1);
    SynthEngine::free(engine);
}

void TableBuild(benchmark::State& state) {
    for (auto _ : state) {
        const LookupTables* t = acquireLookupTables();
        benchmark::DoNotOptimize(t->wavetables[7][63][2047]);
        releaseLookupTables();
    }
}

void patches(benchmark::internal::Benchmark* b) {
    b->ArgName("patch")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4);
}

BENCHMARK(VoiceBlock)->Apply(patches);
BENCHMARK(ChannelBlock16)->Apply(patches);
BENCHMARK(SilentTail);
BENCHMARK(OscillatorPaths)->ArgName("path")->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(TableBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace synth_a
