// Per-sample cost of the synth B process loop with the voice modules.
// Run: build/bench/synth_b_framework/synth_b_framework_bench
// "per_sample" is the time per sample; realtime at 44.1 kHz is 22.7 us.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/Balance.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/Pulse.h"
#include "synth_b/modules/Rand.h"
#include "synth_b/modules/ResonantLowPass.h"
#include "synth_b/modules/Saw.h"
#include "synth_b/modules/SawLfo.h"

namespace synth_b {
namespace {

// Benchmarks for synth B's per-sample process loop. Each case builds its modules on one
// ProcessContext at 44.1 kHz, starts the oscillators, wires ports with connect and fixed setInput
// values, and only then times ctx.process over 512-sample blocks. One sample's output is passed to
// DoNotOptimize each block. Every case reports time per sample through reportPerSample. The cases
// cover the full six-voice graph, one of six voices sounding with the rest stopped, a gliding
// resonant low-pass, a retriggered six-voice envelope, and one LFO output read by callback and
// plain inputs.
constexpr int kBlock = 512;

void reportPerSample(benchmark::State& state) {
    // kIsRate divides the sample count by elapsed time, and kInvert turns that into time per
    // sample. For example, 1000 iterations of 512 samples in one second is 512000 samples, shown
    // as about 1.95 us.
    state.counters["per_sample"] = benchmark::Counter(
        double(state.iterations()) * kBlock, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The modules of one voice: saw, pulse, sub pulse and noise into a four-channel
// mixer, the resonant low-pass, the level balance and the VCA.
struct BenchVoice {
    Saw saw;
    Pulse pulse;
    Pulse sub;
    Mixer sources;
    ResonantLowPass vcf;
    Balance balance;
    Attenuator vca;

    // i selects the voice: it picks the envelope output "sig"+i and trigger "trig"+i, so it must
    // stay below the envelope's voice count of 6. It also gives the two pulses their distinct
    // second constructor arguments, 2*i and 2*i+1.
    BenchVoice(ProcessContext* ctx, int i, Rand& noise, ADSR& envelope)
        : saw(ctx), pulse(ctx, 2 * i), sub(ctx, 2 * i + 1), sources(ctx, 4, false), vcf(ctx),
          balance(ctx), vca(ctx) {
        // Voice 0 gets 0.01 and voice 5 gets 0.06; the sub pulse runs at half the voice's value.
        float f = 0.01f * float(i + 1);
        saw.setInput("frq", f);
        pulse.setInput("frq", f);
        pulse.setInput("width", 0.3f);
        sub.setInput("frq", f * 0.5f);
        for (Pulse* p : {&pulse, &sub}) p->setInput("amp", 1.0f);
        saw.setInput("amp", 1.0f);
        saw.start();
        pulse.start();
        sub.start();
        connect(&sources, &saw, "sig", "sig0");
        connect(&sources, &pulse, "sig", "sig1");
        connect(&sources, &sub, "sig", "sig2");
        connect(&sources, &noise, "sig", "sig3");
        // The mixer's "sigleft" output feeds both the filter and the balance's "pow" input, so the
        // balance sees the signal from before and after the filter.
        connect(&vcf, &sources, "sigleft", "sig");
        connect(&balance, &sources, "sigleft", "pow");
        connect(&balance, &vcf, "sig", "sig");
        connect(&vca, &balance, "sig", "sig");
        connect(&vca, &envelope, "sig" + std::to_string(i), "amp");
        vcf.setInput("resonance", 0.5f);
        vcf.setInput("cutoff", 0.7f);
        // Setting the trigger to 1 starts this voice's envelope. Without it the VCA's amp stays at
        // the envelope's idle output.
        envelope.setInput("trig" + std::to_string(i), 1.0f);
    }
};

void SixVoiceGraph(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    // gateEnvelope is triggered below but drives no port, so it adds only its own processing to
    // each sample.
    ADSR mainEnvelope(&ctx, 6), gateEnvelope(&ctx, 6);
    Rand noise(&ctx);
    std::vector<std::unique_ptr<BenchVoice>> voices;
    for (int i = 0; i < 6; ++i)
        voices.push_back(std::make_unique<BenchVoice>(&ctx, i, noise, mainEnvelope));
    mainEnvelope.setInput("s", 0.8f);
    for (int i = 0; i < 6; ++i) gateEnvelope.setInput("trig" + std::to_string(i), 1.0f);
    for (auto _ : state) {
        ctx.process(kBlock);
        benchmark::DoNotOptimize(voices[0]->vca.getOutput(0)->value);
    }
    reportPerSample(state);
}
BENCHMARK(SixVoiceGraph);

// One note on a six-voice instrument: the other five voices' modules are
// stopped (parked) and must cost next to nothing.
void OneOfSixVoicesSounding(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    ADSR mainEnvelope(&ctx, 6);
    Rand noise(&ctx);
    std::vector<std::unique_ptr<BenchVoice>> voices;
    for (int i = 0; i < 6; ++i)
        voices.push_back(std::make_unique<BenchVoice>(&ctx, i, noise, mainEnvelope));
    mainEnvelope.setInput("s", 0.8f);
    // Voice 0 keeps running. Voices 1 to 5 have every module stopped and their envelope trigger
    // set to 0, so the timing shows what parked voices still cost.
    for (int i = 1; i < 6; ++i) {
        BenchVoice& v = *voices[static_cast<size_t>(i)];
        for (GravoObject* module : std::initializer_list<GravoObject*>{
                 &v.saw, &v.pulse, &v.sub, &v.sources, &v.vcf, &v.balance, &v.vca})
            module->stop();
        mainEnvelope.setInput("trig" + std::to_string(i), 0.0f);
    }
    for (auto _ : state) {
        ctx.process(kBlock);
        benchmark::DoNotOptimize(voices[0]->vca.getOutput(0)->value);
    }
    reportPerSample(state);
}
BENCHMARK(OneOfSixVoicesSounding);

void SweepingLowPass(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    Saw saw(&ctx);
    saw.setInput("frq", 0.02f);
    saw.setInput("amp", 1.0f);
    saw.start();
    ResonantLowPass vcf(&ctx);
    connect(&vcf, &saw, "sig", "sig");
    vcf.setInput("resonance", 0.7f);
    // Setting the cutoff to 0 just before 1 makes the glide start from the bottom of the table.
    vcf.setInput("cutoff", 0.0f);
    vcf.setInput("cutoff", 1.0f);  // glides over the whole table, one index per 5 samples
    int block = 0;
    for (auto _ : state) {
        ctx.process(kBlock);
        // The target flips every 40 blocks, which is 20480 samples. At block 40, 40/40 = 1 is odd,
        // so the target becomes 0. At block 80, 2 is even, so it becomes 1.
        if (++block % 40 == 0) vcf.setInput("cutoff", (block / 40) % 2 ? 0.0f : 1.0f);
        benchmark::DoNotOptimize(vcf.getOutput(0)->value);
    }
    reportPerSample(state);
}
BENCHMARK(SweepingLowPass);

void EnvelopeSixVoices(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    ADSR envelope(&ctx, 6);
    envelope.setInput("a", 0.2f);
    envelope.setInput("d", 0.2f);
    envelope.setInput("s", 0.5f);
    envelope.setInput("r", 0.2f);
    int block = 0;
    for (auto _ : state) {
        // Keep every voice cycling through its segments.
        for (int i = 0; i < 6; ++i)
            envelope.setInput("trig" + std::to_string(i), (block + i) % 16 < 10 ? 1.0f : 0.0f);
        ++block;
        ctx.process(kBlock);
        benchmark::DoNotOptimize(envelope.getOutput(0)->value);
    }
    reportPerSample(state);
}
BENCHMARK(EnvelopeSixVoices);

// The instrument LFO's fan-out: one signal output emitted every sample, read
// by six voices whose modulation callbacks run every 32nd write, plus two
// plain readers. Measures the notification path between those calls.
class ModulationListener : public GravoObject {
public:
    explicit ModulationListener(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Passive) {
        addInput("lfo", memberCallback<ModulationListener, &ModulationListener::onLfo>, 0, 32);
    }
    const char* getTypeName() const override { return "ModulationListener"; }
    // Keeping the last value gives the timed loop something to pass to DoNotOptimize.
    void onLfo(float v, int32_t) { last = v; }
    float last = 0.0f;
};

void SignalFanOut(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    SawLfo lfo(&ctx);
    lfo.setInput("frq", 0.0002f);
    lfo.setInput("amp", 1.0f);
    std::vector<std::unique_ptr<ModulationListener>> voices;
    for (int i = 0; i < 6; ++i) {
        voices.push_back(std::make_unique<ModulationListener>(&ctx));
        connect(voices.back().get(), &lfo, "sig", "lfo");
    }
    // These attenuators read the LFO through plain "sig" inputs with no callback, beside the six
    // callback readers.
    Attenuator readers[2] = {Attenuator(&ctx), Attenuator(&ctx)};
    for (Attenuator& reader : readers) connect(&reader, &lfo, "sig", "sig");
    for (auto _ : state) {
        ctx.process(kBlock);
        benchmark::DoNotOptimize(voices[0]->last);
    }
    reportPerSample(state);
}
BENCHMARK(SignalFanOut);

}  // namespace
}  // namespace synth_b
