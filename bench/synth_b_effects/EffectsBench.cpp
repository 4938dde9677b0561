// Cost of the phaser per sample (alone and as a share of a six-voice graph)
// and of the reverb per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "synth_b/framework/GravoObject.h"
#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/Balance.h"
#include "synth_b/modules/Chorus.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/Phaser.h"
#include "synth_b/modules/Pulse.h"
#include "synth_b/modules/Reverb.h"
#include "synth_b/modules/ResonantLowPass.h"
#include "synth_b/modules/Saw.h"

namespace synth_b {
namespace {

constexpr int kBlock = 256;
constexpr int kVoices = 6;

class Source : public GravoObject {
public:
    explicit Source(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Passive) {
        output = addOutput("sig", nullptr, true);
    }
    const char* getTypeName() const override { return "Source"; }
    OutputPort* output;
};

std::vector<float> noise(size_t n) {
    std::vector<float> out(n);
    uint32_t seed = 1;
    for (float& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return out;
}

// Six voices as the instrument wires them up to the VCA (saw, pulse and sub
// pulse into a four-channel mixer, resonant low-pass, balance, attenuator),
// two six-voice envelopes, and optionally one phaser per voice between the
// balance and the VCA.
struct VoiceGraph {
    ProcessContext ctx;
    std::vector<std::unique_ptr<GravoObject>> objects;

    template <class T, class... Args>
    T* make(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        objects.push_back(std::move(object));
        return raw;
    }

    explicit VoiceGraph(bool withPhasers) {
        ctx.setSampleRate(44100);
        auto* mainEnvelope = make<ADSR>(&ctx, kVoices);
        auto* gateEnvelope = make<ADSR>(&ctx, kVoices);
        for (ADSR* envelope : {mainEnvelope, gateEnvelope}) {
            envelope->setInput("a", 0.01f);
            envelope->setInput("d", 0.001f);
            envelope->setInput("s", 0.7f);
            envelope->setInput("r", 0.001f);
            envelope->setInput("amp", 1.0f);
        }
        for (int v = 0; v < kVoices; ++v) {
            float frq = (110.0f + 37.0f * float(v)) / ctx.nyquist;
            auto* saw = make<Saw>(&ctx);
            auto* pulse = make<Pulse>(&ctx, 0);
            auto* sub = make<Pulse>(&ctx, 1);
            for (GravoObject* osc : {static_cast<GravoObject*>(saw), static_cast<GravoObject*>(pulse),
                                     static_cast<GravoObject*>(sub)}) {
                osc->start();
                osc->setInput("amp", 1.0f);
            }
            saw->setInput("frq", frq);
            pulse->setInput("frq", frq);
            pulse->setInput("width", 0.3f);
            sub->setInput("frq", frq * 0.5f);
            sub->setInput("width", 0.5f);
            auto* mixer = make<Mixer>(&ctx, 4, false);
            connect(mixer, saw, "sig", "sig0");
            connect(mixer, pulse, "sig", "sig1");
            connect(mixer, sub, "sig", "sig2");
            auto* vcf = make<ResonantLowPass>(&ctx);
            connect(vcf, mixer, "sigleft", "sig");
            vcf->setInput("cutoff", 0.5f);
            vcf->setInput("resonance", 0.3f);
            auto* balance = make<Balance>(&ctx);
            connect(balance, mixer, "sigleft", "pow");
            connect(balance, vcf, "sig", "sig");
            GravoObject* beforeVca = balance;
            if (withPhasers) {
                auto* phaser = make<Phaser>(balance);
                phaser->setInput("feedback", 0.7f);
                beforeVca = phaser;
            }
            auto* vca = make<Attenuator>(&ctx);
            connect(vca, beforeVca, "sig", "sig");
            connect(vca, mainEnvelope, "sig" + std::to_string(v), "amp");
            for (ADSR* envelope : {mainEnvelope, gateEnvelope})
                envelope->setInput("trig" + std::to_string(v), 1.0f);
        }
    }
};

void runGraph(benchmark::State& state, bool withPhasers) {
    VoiceGraph graph(withPhasers);
    graph.ctx.process(44100);  // past the attacks
    for (auto _ : state) graph.ctx.process(kBlock);
    state.SetItemsProcessed(state.iterations() * kBlock);
    state.counters["ns_per_sample"] = benchmark::Counter(
        double(state.iterations()) * kBlock, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// (a) The six-voice graph per sample, without and with a phaser per voice.
void BM_SixVoices(benchmark::State& state) { runGraph(state, false); }
void BM_SixVoicesWithPhasers(benchmark::State& state) { runGraph(state, true); }

// One phaser step per sample on a noise input; range(0) = 1 switched on
// (feedback 0.7), 0 switched off (feedback 0).
void BM_PhaserStep(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    Source source(&ctx);
    Phaser phaser(&source);
    phaser.setInput("feedback", state.range(0) ? 0.7f : 0.0f);
    std::vector<float> input = noise(kBlock);
    for (auto _ : state) {
        for (float x : input) {
            source.output->value = x;
            phaser.step();
        }
        benchmark::DoNotOptimize(phaser.getOutput(0)->value);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// Two chorus lines as one side of the instrument runs them (delay + LFO).
void BM_ChorusPair(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    Source source(&ctx);
    Chorus a(&ctx), b(&ctx);
    for (Chorus* chorus : {&a, &b}) {
        connect(chorus, &source, "sig", "sig");
        chorus->setInput("mix", 1.0f);
        chorus->setInput("amp", 0.025f);
        chorus->setInput("frq", 1.5f / ctx.nyquist);
    }
    a.setInput("zro", 0.5f);
    b.setInput("zro", 0.45f);
    std::vector<float> input = noise(kBlock);
    for (auto _ : state) {
        for (float x : input) {
            source.output->value = x;
            ctx.process(1);
        }
        benchmark::DoNotOptimize(a.getOutput(0)->value);
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

// The reverb over a stereo host block; items are frames.
void BM_ReverbFrame(benchmark::State& state) {
    ProcessContext ctx;
    ctx.setSampleRate(44100);
    auto reverb = std::make_unique<Reverb>(&ctx);
    reverb->setInput("dry", 0.5f);
    const int frames = static_cast<int>(state.range(0));
    std::vector<float> source = noise(size_t(frames));
    std::vector<float> left(source), right(source);
    for (auto _ : state) {
        reverb->processBlock(left.data(), right.data(), frames);
        benchmark::DoNotOptimize(left.data());
        // Keep feeding fresh input so the tail stays at a realistic level.
        std::copy(source.begin(), source.end(), left.begin());
        std::copy(source.begin(), source.end(), right.begin());
    }
    state.SetItemsProcessed(state.iterations() * frames);
}

BENCHMARK(BM_SixVoices);
BENCHMARK(BM_SixVoicesWithPhasers);
BENCHMARK(BM_PhaserStep)->Arg(1)->Arg(0);
BENCHMARK(BM_ChorusPair);
BENCHMARK(BM_ReverbFrame)->Arg(64)->Arg(512);

}  // namespace
}  // namespace synth_b
