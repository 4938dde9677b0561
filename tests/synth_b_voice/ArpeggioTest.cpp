/*
 * Tests the arpeggiator on a three-voice rig. StepLog hangs off each voice's gate output and,
 * whenever a gate opens, logs the note on that voice's pitch output. ArpRig loads the plain patch,
 * switches the arpeggiator on with a mode and a range, holds keys in consecutive voice slots and
 * runs control periods until enough steps are logged. The cases check the order of steps per mode
 * and range, which inputs the voices read while switched on or off, how releasing a key ends its
 * step, the step rate under tempo sync and free rate, and unisono, where one step opens every
 * gate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VoiceRig.h"

namespace synth_b::test {
namespace {

// Equal-tempered frequency with note 69 at 440 Hz; for example, note 60 gives about 261.63 Hz.
float noteHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Inverse of noteHz for a pitch normalised to the Nyquist frequency: multiply back to Hz, then
// round to the nearest note. For example, 261.63 / 22050 becomes 261.63 Hz, log2(261.63 / 440) is
// about -0.75, and -0.75 × 12 = -9, so the note is 69 - 9 = 60.
int noteOf(float pitch, float nyquist) {
    return static_cast<int>(std::lround(69.0 + 12.0 * std::log2(double(pitch) * nyquist / 440.0)));
}

// Records every step the arpeggiator sounds: the note on its pitch output at
// the moment its gate output opens.
class StepLog : public GravoObject {
public:
    // For each voice this adds an input named voiceN_gate, handled by onGate with the voice index.
    // It then wires the arpeggiator's output of the same name into it, with the destination given
    // first and the source second.
    explicit StepLog(CorvelArpeggio& arp) : GravoObject(arp.context, ObjectKind::Passive), arp_(arp) {
        for (int i = 0; i < arp.voiceCount; ++i) {
            std::string gate = "voice" + std::to_string(i) + "_gate";
            addInput(gate, &StepLog::onGate, i, 1);
            connect(this, &arp, gate, gate);
        }
    }
    const char* getTypeName() const override { return "StepLog"; }

    std::vector<int> notes;
    std::vector<int> voices;

private:
    // Only a positive value counts as a gate opening; a closing gate logs nothing. The
    // arpeggiator's output at the voice index is that voice's pitch, so notes and voices always
    // grow together.
    static void onGate(GravoObject* owner, float v, int32_t voice) {
        auto* self = static_cast<StepLog*>(owner);
        if (v <= 0.0f) return;
        const OutputPort* pitch = self->arp_.getOutput(voice);
        self->notes.push_back(noteOf(pitch->value, self->context->nyquist));
        self->voices.push_back(voice);
    }
    CorvelArpeggio& arp_;
};

struct ArpRig : VoiceRig {
    // This is built after the VoiceRig base, so arpeggio already exists when the log connects to
    // it.
    StepLog log{*arpeggio};

    explicit ArpRig(float mode, float range) : VoiceRig(3) {
        loadPlainPatch();
        set({{"arpeggio_switch", 1.0f}, {"arpeggio_mode", mode}, {"arpeggio_range", range},
             {"arpeggio_rate", 1.0f}, {"arpeggio_sync", 0.0f}});
        // Drops any steps logged while the patch and the switches were being emitted, so each case
        // starts from an empty log.
        log.notes.clear();
    }
    // Keys go to voice slots 0, 1, 2 in the order given, which is the order they are pressed.
    void hold(std::initializer_list<int> notes) {
        int v = 0;
        for (int n : notes) key(v++, noteHz(n));
    }
    // Runs control periods until `count` steps have sounded in all.
    void runSteps(size_t count) {
        // `count` is the total in the log, not the number of new steps. The guard stops after
        // 100000 control periods, so a pattern that never reaches the count fails its expectation
        // instead of hanging.
        for (int guard = 0; log.notes.size() < count && guard < 100000; ++guard)
            run(context.controlPeriod);
    }
};

// Mode 1 steps up, 0 up and down, -1 down. Range -1 covers one octave, 0 two and 1 three. Up and
// down does not repeat the turning note; for example, 60 64 67 over one octave gives 60 64 67 64
// 60.
TEST(ArpeggioPatterns, StepThroughTheHeldKeysInEachMode) {
    struct Case {
        const char* what;
        float mode, range;
        std::initializer_list<int> keys;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"up over two octaves", 1, 0, {60, 64, 67}, {60, 64, 67, 72, 76, 79, 60, 64}},
        {"up and down over one octave", 0, -1, {60, 64, 67}, {60, 64, 67, 64, 60, 64, 67, 64}},
        // Keys pressed high to low so that the first key is the top one.
        {"down over three octaves", -1, 1, {67, 64, 60},
         {91, 88, 84, 79, 76, 72, 67, 64, 60, 91}},
        {"up and down over two octaves", 0, 0, {60, 67},
         {60, 67, 72, 79, 72, 67, 60, 67, 72}},
        {"one key up and down over three octaves", 0, 1, {60}, {60, 72, 84, 72, 60, 72, 84}},
        {"keys pressed in any order are sorted", 1, -1, {67, 60, 64}, {67, 60, 64, 67, 60}},
    };
    // Each case gets a fresh rig, so no held keys or step position carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArpRig rig(c.mode, c.range);
        rig.hold(c.keys);
        rig.runSteps(c.steps.size());
        EXPECT_EQ(rig.log.notes, c.steps);
    }
}

// With 60 and 64 held, the second step (64) sounds on voice 1. While switched on, the voices' kbd
// inputs and the main envelope's triggers come from the arpeggiator. Switched off, they go back to
// the control object and the gate envelope.
TEST(ArpeggioPatterns, VoicesPlayTheStepsWhileSwitchedOn) {
    ArpRig rig(1, -1);
    rig.hold({60, 64});
    rig.runSteps(2);
    EXPECT_EQ(noteOf(rig.voice(1).pitch, rig.context.nyquist), 64);
    EXPECT_EQ(rig.voice(0).findInput("kbd")->connection->source, rig.arpeggio.get());
    EXPECT_EQ(rig.mainEnvelope.findInput("trig1")->connection->source, rig.arpeggio.get());

    rig.set("arpeggio_switch", 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.voice(i).findInput("kbd")->connection->source, &rig.control);
        EXPECT_EQ(rig.gateEnvelope.findInput("trig" + std::to_string(i))->connection->source,
                  &rig.control);
    }
    // Switched off, it still follows the keys, unheard.
    size_t before = rig.log.notes.size();
    // The target is two steps beyond the current count; the log still grows while the arpeggiator
    // is switched off.
    rig.runSteps(before + 2);
    EXPECT_EQ(rig.log.notes.size(), before + 2);
}

// Output 3 + 1 is voice 1's gate, with the gates placed after the three pitch outputs. Releasing
// the sounding 64 keeps it held and its gate open until its step ends; by the fifth logged step it
// is gone. Releasing 60, which is not sounding, removes it at once, so the pattern continues 67 64
// 67.
TEST(ArpeggioRelease, TheSoundingKeyFinishesItsStepAnotherGoesAtOnce) {
    ArpRig rig(1, -1);
    rig.hold({60, 64, 67});
    rig.runSteps(2);  // 64 sounds
    ASSERT_EQ(rig.log.notes.back(), 64);
    rig.release(1);
    EXPECT_EQ(rig.arpeggio->heldPitches().size(), 3u);
    EXPECT_EQ(rig.arpeggio->getOutput(3 + 1)->value, 1.0f);  // its gate stays open
    rig.runSteps(5);
    EXPECT_EQ(rig.arpeggio->heldPitches().size(), 2u);
    EXPECT_EQ(rig.arpeggio->getOutput(3 + 1)->value, 0.0f);

    ArpRig other(1, -1);
    other.hold({60, 64, 67});
    other.runSteps(2);
    other.release(0);  // 60, not sounding
    EXPECT_EQ(other.arpeggio->heldPitches().size(), 2u);
    other.runSteps(5);
    EXPECT_EQ(other.log.notes, (std::vector<int>{60, 64, 67, 64, 67}));
}

// After every key is released, one control period leaves the arpeggiator inactive, with no current
// step, no held pitch and all three gates (outputs 3 to 5) closed.
TEST(ArpeggioRelease, ReleasingTheLastKeysStopsWithinOneControlPeriod) {
    ArpRig rig(1, 1);
    rig.hold({60, 64, 67});
    rig.runSteps(2);
    rig.release(0);
    rig.release(1);
    rig.release(2);
    rig.run(rig.context.controlPeriod);
    EXPECT_FALSE(rig.arpeggio->active);
    EXPECT_EQ(rig.arpeggio->current, nullptr);
    EXPECT_TRUE(rig.arpeggio->heldPitches().empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.arpeggio->getOutput(3 + i)->value, 0.0f);

    // A new key starts again from the beginning.
    rig.key(2, noteHz(67));
    // A new key restarts the pattern at once: 67 is logged without running the graph.
    EXPECT_TRUE(rig.arpeggio->active);
    EXPECT_EQ(rig.log.notes.back(), 67);
}

// Steps per second over a few seconds of two held keys (the step that starts
// the arpeggio not counted).
double stepsPerSecond(VoiceRig& rig) {
    // A local StepLog counts over four seconds of frames. Clearing after both keys leaves out the
    // starting step.
    constexpr int kSeconds = 4;
    StepLog log(*rig.arpeggio);
    rig.key(0, noteHz(60));
    rig.key(1, noteHz(64));
    log.notes.clear();
    rig.run(kSeconds * rig.context.sampleRate);
    return static_cast<double>(log.notes.size()) / kSeconds;
}

// The host tempo comes from midi_bpm. Each lower rate setting halves the expected steps per
// second, from 8 down to 0.5, within 0.25.
TEST(ArpeggioRate, TempoSyncDividesTheHostTempo) {
    struct Case {
        float rate;
        double steps;  // per second at 125 beats per minute
    };
    for (Case c : {Case{1.0f, 8}, Case{0.8f, 4}, Case{0.6f, 2}, Case{0.3f, 1}, Case{0.1f, 0.5}}) {
        SCOPED_TRACE(c.rate);
        VoiceRig rig(2);
        rig.set({{"arpeggio_rate", c.rate}, {"arpeggio_sync", 1.0f}, {"midi_bpm", 125.0f}});
        EXPECT_EQ(rig.arpeggio->bpm, 125);
        EXPECT_NEAR(stepsPerSecond(rig), c.steps, 0.25);
    }
}

TEST(ArpeggioRate, SyncWithoutTempoAssumes120AndFreeRateFollowsTheControl) {
    VoiceRig rig(2);
    rig.set({{"arpeggio_rate", 1.0f}, {"arpeggio_sync", 1.0f}});
    EXPECT_EQ(rig.arpeggio->bpm, 120);
    EXPECT_FLOAT_EQ(rig.arpeggio->stepIncrement, 8.0f / (44100.0f / 32.0f));

    rig.set("arpeggio_sync", 0.0f);
    EXPECT_FLOAT_EQ(rig.arpeggio->stepIncrement, 0.011f);
    EXPECT_NEAR(stepsPerSecond(rig), 15.16, 0.25);
    rig.context.setSampleRate(88200);
    EXPECT_FLOAT_EQ(rig.arpeggio->stepIncrement, 0.006f);
}

// A sample-rate change made before any key still recomputes the increment: 8 / (48000 / 32) = 8 /
// 1500.
TEST(ArpeggioRate, ARateChangeBeforeTheFirstKeyIsNotMissed) {
    VoiceRig rig(2);
    rig.set({{"arpeggio_rate", 1.0f}, {"arpeggio_sync", 1.0f}, {"midi_bpm", 120.0f}});
    rig.context.setSampleRate(48000);
    rig.key(0, noteHz(60));
    EXPECT_FLOAT_EQ(rig.arpeggio->stepIncrement, 8.0f / (48000.0f / 32.0f));
}

// In unisono every voice's pitch output starts at note 60, normalised by 22050. One key opens all
// three gates with 60 on each.
TEST(ArpeggioUnisono, EveryVoicePlaysTheStep) {
    ArpRig rig(1, 0);
    rig.set("unisono", 1.0f);
    for (int v = 0; v < 3; ++v) emit(rig.control.voicePitchOutput(v), noteHz(60) / 22050.0f);
    rig.key(0, noteHz(60));
    for (int v = 0; v < 3; ++v) {
        EXPECT_EQ(rig.arpeggio->getOutput(3 + v)->value, 1.0f);
        EXPECT_EQ(noteOf(rig.arpeggio->getOutput(v)->value, 22050.0f), 60);
    }
    // Slot 1's key adds no held pitch, so only 60 is arpeggiated.
    rig.key(1, noteHz(64));  // other slots carry no notes in unisono
    EXPECT_EQ(rig.arpeggio->heldPitches().size(), 1u);
    // Each step is logged three times, once per gate, so six entries are two steps. Over two
    // octaves the second step is 72.
    rig.runSteps(6);  // each step opens all three gates
    EXPECT_EQ(noteOf(rig.arpeggio->getOutput(2)->value, 22050.0f), 72);
}

}  // namespace
}  // namespace synth_b::test
