/*
 * Checks the object model shared by all framework objects. Ids and default names come from one
 * per-context counter, port arrays grow while keeping their indices, and name lookups are exact.
 * Start and stop manage membership in per-kind scheduling lists. Sample-rate changes reach only
 * rate-dependent objects of certain kinds. Each context carries its own random generator.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "synth_b/modules/ObjectKinds.h"
#include "synth_b/scheduler/ProcessContext.h"
#include "synth_b/modules/Attenuator.h"

namespace synth_b::test {
namespace {

TEST(ObjectModel, IdsAndNamesFollowConstructionOrderAcrossClasses) {
    ProcessContext ctx;
    Probe first(&ctx, "p");
    Attenuator second(&ctx);
    Probe third(&ctx, "q");
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(second.id, 1);
    EXPECT_EQ(third.id, 2);
    EXPECT_EQ(first.name(), "GravoObject_0");
    EXPECT_EQ(second.name(), "GravoObject_1");
    EXPECT_EQ(third.name(), "GravoObject_2");
    // The counter is shared by Probe and Attenuator, so it ends at the number of objects built in
    // this context.
    EXPECT_EQ(ctx.nextObjectId, 3);
    EXPECT_EQ(first.active, 0);  // construction leaves objects inactive
    // The Attenuator is already active because its constructor starts it. The Probe stays at 0
    // until start() is called.
    EXPECT_EQ(second.active, 1);  // modules start themselves
}

TEST(ObjectModel, PortArraysGrowPastSixteenKeepingIndices) {
    ProcessContext ctx;
    Probe probe(&ctx, "p");
    std::vector<InputPort*> ports;
    for (int i = 0; i < 16; ++i) ports.push_back(probe.plainInput("in" + std::to_string(i)));
    // The arrays start with room for 16 ports. The 17th port doubles the capacity to 32, and
    // earlier ports keep their indices.
    EXPECT_EQ(probe.inputCapacity(), 16u);
    ports.push_back(probe.plainInput("in16"));
    EXPECT_EQ(probe.inputCapacity(), 32u);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(probe.getInput(i), ports[i]);
        EXPECT_EQ(probe.findInputIndex("in" + std::to_string(i)), i);
    }
}

TEST(ObjectModel, LookupsTakeTheFirstExactMatchOrNothing) {
    ProcessContext ctx;
    Probe probe(&ctx, "p");
    InputPort* first = probe.plainInput("sig");
    // A second port with the same name is added, but lookups still return the first one.
    probe.plainInput("sig");
    OutputPort* out = probe.message("out");
    EXPECT_EQ(probe.findInput("sig"), first);
    EXPECT_EQ(probe.findInput("Sig"), nullptr);  // case-sensitive
    EXPECT_EQ(probe.findInput("si"), nullptr);
    EXPECT_EQ(probe.findInputIndex("none"), -1);
    EXPECT_EQ(probe.findOutput("out"), out);
    EXPECT_EQ(probe.findOutput("sig"), nullptr);
    EXPECT_EQ(probe.findOutputIndex("none"), -1);
}

TEST(ObjectModel, StartEntersOnceAndStopKeepsThePlace) {
    ProcessContext ctx;
    Attenuator a(&ctx), b(&ctx);
    a.start();
    // b is already listed because its constructor started it. Starting a again would not add a
    // second entry.
    ASSERT_EQ(ctx.attenuators, (ProcessContext::List{&a, &b}));
    a.stop();
    EXPECT_EQ(a.active, 0);
    // stop() only clears active; the entry stays in the list. A later start() reuses the same
    // place, so the order a, b holds.
    EXPECT_EQ(ctx.attenuators.size(), 2u);
    a.start();
    EXPECT_EQ(ctx.attenuators, (ProcessContext::List{&a, &b}));
    EXPECT_EQ(a.active, 1);
}

TEST(ObjectModel, KindsWithoutAListAreNotScheduled) {
    ProcessContext ctx;
    Probe passive(&ctx, "p", nullptr, ObjectKind::Passive);
    Probe voice(&ctx, "v", nullptr, kind::Voice);
    Probe chorus(&ctx, "c", nullptr, kind::Chorus);
    Probe arpeggio(&ctx, "a", nullptr, kind::Sequencer);
    for (Probe* p : {&passive, &voice, &chorus, &arpeggio}) p->start();
    // Of these four kinds, only Sequencer has a scheduling list; the other started objects are
    // held nowhere.
    EXPECT_EQ(ctx.sequencers, (ProcessContext::List{&arpeggio}));
    EXPECT_TRUE(ctx.resizeList.empty());
    chorus.markRateDependent();
    // Marking twice still gives a single entry in resizeList.
    chorus.markRateDependent();
    EXPECT_EQ(ctx.resizeList, (ProcessContext::List{&chorus}));
}

TEST(ObjectModel, SampleRateUpdatesOnlyRateDependentObjectsOfTheReactingKinds) {
    ProcessContext ctx;
    // Before any rate is set, sampleRate is 0 but nyquist already holds 22050.
    EXPECT_EQ(ctx.sampleRate, 0);
    EXPECT_EQ(ctx.nyquist, 22050.0f);
    Probe arpeggio(&ctx, "a", nullptr, kind::Sequencer);
    Probe idleArpeggio(&ctx, "i", nullptr, kind::Sequencer);
    Probe chorus(&ctx, "c", nullptr, kind::Chorus);
    Probe lfo(&ctx, "l", nullptr, kind::LfoDelay);
    arpeggio.start();
    idleArpeggio.start();
    lfo.start();
    arpeggio.markRateDependent();
    chorus.markRateDependent();
    lfo.markRateDependent();
    ctx.setSampleRate(48000);
    EXPECT_EQ(ctx.sampleRate, 48000);
    // The control rate is 48000 / 32 = 1500, and nyquist is half the rate.
    EXPECT_EQ(ctx.controlRate, 1500.0f);
    EXPECT_EQ(ctx.nyquist, 24000.0f);
    EXPECT_EQ(arpeggio.rateUpdates, 1);
    // An update needs the object to be marked rate-dependent. The chorus is updated without being
    // started. The LfoDelay is started and marked but gets no update, so its kind does not react.
    EXPECT_EQ(idleArpeggio.rateUpdates, 0);
    EXPECT_EQ(chorus.rateUpdates, 1);
    EXPECT_EQ(lfo.rateUpdates, 0);
    // Zero and negative rates are ignored, so no field changes and no object is notified.
    ctx.setSampleRate(0);  // a bogus rate leaves everything as it was
    ctx.setSampleRate(-44100);
    EXPECT_EQ(ctx.sampleRate, 48000);
    EXPECT_EQ(ctx.nyquist, 24000.0f);
    EXPECT_EQ(arpeggio.rateUpdates, 1);
}

TEST(ObjectModel, InstanceGeneratorFollowsTheFixedFormula) {
    ProcessContext a, b;
    // A fresh context always produces this exact sequence.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(a.random.next(), value);
    EXPECT_EQ(b.random.next(), 41);  // each instance has its own state
}

}  // namespace
}  // namespace synth_b::test
