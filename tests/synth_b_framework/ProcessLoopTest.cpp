#include <gtest/gtest.h>

#include "Probe.h"
#include "synth_b/modules/ObjectKinds.h"
#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/modules/ADSR.h"
#include "synth_b/modules/Attenuator.h"
#include "synth_b/modules/Mixer.h"
#include "synth_b/modules/SawLfo.h"

namespace synth_b::test {
namespace {

// An attenuator fed back onto itself with amp 1 and zro 1 counts the samples
// the loop has run: after sample n its output is n.
struct SampleCounter {
    Attenuator counter;
    explicit SampleCounter(ProcessContext* ctx) : counter(ctx) {
        connect(&counter, &counter, "sig", "sig");
        counter.setInput("amp", 1.0f);
        counter.setInput("zro", 1.0f);
    }
    float value() const { return counter.getOutput(0)->value; }
};

// Records at which sample (counted from 0) each control step runs.
struct ControlProbe {
    ProcessContext ctx;
    SampleCounter samples{&ctx};
    Probe arpeggio{&ctx, "arp", nullptr, kind::Sequencer};
    std::vector<int> steps;
    ControlProbe() {
        arpeggio.onControlStep = [this] { steps.push_back(static_cast<int>(samples.value())); };
        arpeggio.start();
    }
};

TEST(ProcessLoop, ControlStepsFallEvery32SamplesWhateverTheBlockSize) {
    struct Case {
        std::vector<int> blocks;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {std::vector<int>(32, 1), {0}},
        {{100}, {0, 32, 64, 96}},
        {{17, 17, 17, 17, 17, 17}, {0, 32, 64, 96}},
        {{31, 1, 1, 63}, {0, 32, 64}},
        {{0, 33}, {0, 32}},
    };
    for (const Case& c : cases) {
        ControlProbe probe;
        for (int frames : c.blocks) probe.ctx.process(frames);
        EXPECT_EQ(probe.steps, c.expected);
    }
}

TEST(ProcessLoop, ZeroOrNegativeFramesChangeNothing) {
    ControlProbe probe;
    probe.ctx.process(5);
    int countdown = probe.ctx.controlCountdown;
    float counted = probe.samples.value();
    probe.ctx.process(0);
    probe.ctx.process(-3);
    EXPECT_EQ(probe.ctx.controlCountdown, countdown);
    EXPECT_EQ(probe.samples.value(), counted);
    EXPECT_EQ(probe.steps.size(), 1u);
}

TEST(ProcessLoop, ControlStepsRunSequencersThenLfoDelaysSkippingInactiveOnes) {
    ProcessContext ctx;
    std::vector<std::string> order;
    Probe lfo(&ctx, "lfo", nullptr, kind::LfoDelay);
    Probe arp(&ctx, "arp", nullptr, kind::Sequencer);
    Probe sleeping(&ctx, "sleeping", nullptr, kind::Sequencer);
    int ticks = 0;
    lfo.onControlStep = [&] {
        order.push_back("lfo");
        if (++ticks == 2) lfo.stop();  // a finished fade-in stops itself
    };
    arp.onControlStep = [&] { order.push_back("arp"); };
    sleeping.onControlStep = [&] { order.push_back("sleeping"); };
    lfo.start();
    arp.start();
    sleeping.start();
    sleeping.stop();
    ctx.process(32 * 3);
    EXPECT_EQ(order, (std::vector<std::string>{"arp", "lfo", "arp", "lfo", "arp"}));
}

// Kinds run in a fixed order each sample: a reader of an earlier kind sees
// the current sample, a reader of a later kind the previous one; within a
// kind, list order decides the same way.
TEST(ProcessLoop, KindOrderDecidesWhetherAReaderSeesThisOrThePreviousSample) {
    ProcessContext ctx;
    Attenuator earlyReader(&ctx);  // kind 18, listed before the counter
    SampleCounter samples(&ctx);   // kind 18
    Attenuator lateReader(&ctx);   // kind 18, listed after the counter
    Mixer mixer(&ctx, 1, false);   // kind 7, after the attenuators
    Attenuator mixerReader(&ctx);  // kind 18, reads the mixer
    SawLfo lfo(&ctx);              // kind 20
    Attenuator lfoReader(&ctx);    // kind 18, reads the LFO
    mixer.setInput("amp0", 1.0f);
    for (Attenuator* reader : {&earlyReader, &lateReader, &mixerReader, &lfoReader})
        reader->setInput("amp", 1.0f);
    connect(&earlyReader, &samples.counter, "sig", "sig");
    connect(&lateReader, &samples.counter, "sig", "sig");
    connect(&mixer, &samples.counter, "sig", "sig0");
    connect(&mixerReader, &mixer, "sigleft", "sig");
    connect(&lfo, &samples.counter, "sig", "zro");  // LFO output = counter (amp 0)
    connect(&lfoReader, &lfo, "sig", "sig");
    ctx.process(10);
    EXPECT_EQ(samples.value(), 10.0f);
    EXPECT_EQ(lateReader.getOutput(0)->value, 10.0f);
    EXPECT_EQ(mixer.getOutput(0)->value, 10.0f);
    EXPECT_EQ(earlyReader.getOutput(0)->value, 9.0f);
    EXPECT_EQ(mixerReader.getOutput(0)->value, 9.0f);
    EXPECT_EQ(lfo.getOutput(0)->value, 10.0f);
    EXPECT_EQ(lfoReader.getOutput(0)->value, 9.0f);
}

TEST(ProcessLoop, StoppedObjectsHoldTheirOutputAndResumeInPlace) {
    ProcessContext ctx;
    SampleCounter samples(&ctx);
    ctx.process(4);
    samples.counter.stop();
    ctx.process(4);
    EXPECT_EQ(samples.value(), 4.0f);
    samples.counter.start();
    ctx.process(4);
    EXPECT_EQ(samples.value(), 8.0f);
    EXPECT_EQ(ctx.attenuators.size(), 1u);
}

TEST(ProcessLoop, ObjectStartedByAControlStepIsSteppedInTheSameSample) {
    ProcessContext ctx;
    SampleCounter samples(&ctx);
    samples.counter.stop();
    Probe arp(&ctx, "arp", nullptr, kind::Sequencer);
    arp.onControlStep = [&] { samples.counter.start(); };
    arp.start();
    ctx.process(3);
    EXPECT_EQ(samples.value(), 3.0f);
}

// The loop walks lists of the running objects; a start or stop made by a
// callback of an emitting kind (the envelope runs first in every sample) must
// reach the kinds stepped after it in the same sample.
TEST(ProcessLoop, StartAndStopFromAnEnvelopeCallbackCountInTheSameSample) {
    ProcessContext ctx;
    SampleCounter samples(&ctx);
    ADSR envelope(&ctx, 1);
    Probe listener(&ctx, "listener");
    listener.listen("env");
    connect(&listener, &envelope, "sig0", "env");
    int calls = 0;  // one per sample
    listener.onCallback = [&](Probe*, const std::string&, float) {
        ++calls;
        if (calls == 3) samples.counter.stop();
        if (calls == 4) samples.counter.start();
    };
    envelope.setInput("trig0", 1.0f);
    std::vector<float> counted;
    for (int n = 0; n < 5; ++n) {
        ctx.process(1);
        counted.push_back(samples.value());
    }
    EXPECT_EQ(counted, (std::vector<float>{1, 2, 2, 3, 4}));
}

}  // namespace
}  // namespace synth_b::test
