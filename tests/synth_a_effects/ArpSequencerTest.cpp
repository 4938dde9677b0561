/*
 * Drives the arpeggiator's free functions directly. Notes are added with sequencerNoteOn and
 * removed with sequencerNoteOff, and each sequencerAdvance call stands for one audio block of
 * time. The fixture's two callbacks catch the engine's voice start and release requests. The tests
 * read the recorded starts and releases, or ArpState's held, ordered and step fields, to check
 * timing against tempo, the four note orders, the on/off pattern and its reset, the sixteen-note
 * limit and note-offs during play. Tests that run several cases in one fixture call arpReset and
 * clear the records between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "synth_a/engine/effects/ArpSequencer.h"
#include "EffectTestSupport.h"

namespace synth_a {
namespace {

using namespace test;

constexpr int C4 = 60, E4 = 64, G4 = 67;

struct Played {
    // The advance call in which startVoice ran, so a start's time is this index times one call's
    // length.
    int call;  // advance call that started the note
    int note;
    bool operator==(const Played&) const = default;
};

// Records what the arpeggiator asks of the engine.
struct ArpFixture : ::testing::Test {
    std::unique_ptr<ParameterSet> p = defaultParameters();
    ArpState arp;
    std::vector<Played> starts;
    std::vector<int> releases;
    int call = 0;
    int lastVelocity = 0, lastProgram = -1, lastChannel = -1;
    // The void* context is the fixture itself; both static callbacks cast it back to record into
    // starts, releases and the last start's arguments.
    ArpVoiceControl control{this, &startVoice, &releaseNote};

    static void startVoice(void* self, int program, int channel, int note, int velocity) {
        auto& f = *static_cast<ArpFixture*>(self);
        // Stamped with the current advance index, which advance increments after each
        // sequencerAdvance call.
        f.starts.push_back({f.call, note});
        f.lastVelocity = velocity;
        f.lastProgram = program;
        f.lastChannel = channel;
    }
    static void releaseNote(void* self, int, int note) {
        static_cast<ArpFixture*>(self)->releases.push_back(note);
    }

    void SetUp() override {
        arpReset(arp);
        // Baseline for every test: arpeggiator on and a four-step pattern with every step on;
        // tests change tempo, time, order or pattern afterwards.
        p->setReal(param::ArpMode, 1.f);
        p->setReal(param::ArpLength, 4.f);
        pattern({1, 1, 1, 1});
    }
    void pattern(std::initializer_list<int> steps) {
        int i = 0;
        // Pattern steps are consecutive parameters, so step i is written to ArpPattern1 + i.
        for (int on : steps) p->setReal(param::ArpPattern1 + i++, static_cast<float>(on));
    }
    void everyCall() { p->setReal(param::ArpTime, 0.f); }  // one step per advance
    void hold(std::initializer_list<int> notes) {
        // Each note goes in with program 7, which the start callback later reports back.
        for (int n : notes) sequencerNoteOn(arp, 7, *p, n);
    }
    void advance(int calls, float seconds = 256.f / 44100.f) {
        // Every call passes channel 3 and one block's time, 256 frames at 44.1 kHz unless given
        // otherwise.
        for (int i = 0; i < calls; ++i, ++call) sequencerAdvance(arp, *p, seconds, 3, control);
    }
    std::vector<int> notes() const {
        std::vector<int> n;
        for (const Played& s : starts) n.push_back(s.note);
        return n;
    }
};

TEST_F(ArpFixture, StepsEveryEighthOfASecondAt120Bpm) {
    p->setReal(param::ArpTempo, 120.f);
    hold({C4});
    // About 5.8 s in all, so roughly 46 steps of 0.125 s; requiring more than 40 leaves some
    // margin.
    advance(1000);  // 256-frame calls at 44.1 kHz: 5.8 ms each
    ASSERT_GT(starts.size(), 40u);
    EXPECT_EQ(starts[0].call, 0);  // the first key plays at once
    const double callSeconds = 256.0 / 44100.0;
    // Step i is due at 0.125 * i s, 0.125 s being one step at 120 BPM. The tolerance is one call's
    // length because a step can only start within some call.
    for (size_t i = 1; i < starts.size(); ++i) {
        const double expected = 0.125 * static_cast<double>(i);
        EXPECT_NEAR(starts[i].call * callSeconds, expected, callSeconds) << i;
    }
    // The velocity is 128 although hold passes none; program 7 comes from hold and channel 3 from
    // advance.
    EXPECT_EQ(lastVelocity, 128);
    EXPECT_EQ(lastProgram, 7);
    EXPECT_EQ(lastChannel, 3);
}

TEST_F(ArpFixture, NoteOrders) {
    struct Case {
        int order;
        std::vector<int> expected;
    };
    // Keys arrive E4, C4, G4. The expected runs read as arrival order for 0, reverse arrival for
    // 1, high to low for 2 and low to high for 3, each wrapping to its first note on the fourth
    // step.
    const Case cases[] = {{0, {E4, C4, G4, E4}},
                          {1, {G4, C4, E4, G4}},
                          {2, {G4, E4, C4, G4}},
                          {3, {C4, E4, G4, C4}}};
    for (const Case& c : cases) {
        // Reset and clear before each order so that no notes or starts from the previous case
        // carry over.
        arpReset(arp);
        starts.clear();
        p->setReal(param::ArpNoteOrder, static_cast<float>(c.order));
        everyCall();
        hold({E4, C4, G4});
        advance(4);
        EXPECT_EQ(notes(), c.expected) << "order " << c.order;
    }
}

TEST_F(ArpFixture, EqualNotesKeepTheirArrivalOrderWhenSorted) {
    p->setReal(param::ArpNoteOrder, 3.f);
    hold({G4, C4, G4, C4});
    // ordered is the pitch-sorted copy, with equal pitches in arrival order and -1 after the last
    // note; held keeps arrival order.
    EXPECT_EQ(std::vector<int>(arp.ordered, arp.ordered + 5), (std::vector<int>{C4, C4, G4, G4, -1}));
    EXPECT_EQ(std::vector<int>(arp.held, arp.held + 4), (std::vector<int>{G4, C4, G4, C4}));
}

TEST_F(ArpFixture, OffStepsPlayNothingAndDoNotAdvanceTheNotes) {
    everyCall();  // the first advance moves to step 1
    pattern({0, 1, 0, 1});
    hold({C4, E4, G4});
    advance(8);
    // Calls 0, 2, 4 and 6 land on the on steps 1 and 3, while calls 1, 3, 5 and 7 hit off steps.
    // The note index moves only on played steps, which gives C, E, G, C.
    EXPECT_EQ(starts, (std::vector<Played>{{0, C4}, {2, E4}, {4, G4}, {6, C4}}));
    // Each played step releases the note of the one before.
    EXPECT_EQ(releases, (std::vector<int>{C4, E4, G4}));
}

TEST_F(ArpFixture, FirstStepOffWaitsForTheNextStepThatIsOn) {
    p->setReal(param::ArpTempo, 120.f);
    pattern({0, 1, 1, 1});
    hold({C4});
    advance(30);
    ASSERT_FALSE(starts.empty());
    // With step 0 off nothing starts at once; the first note waits one full 0.125 s step for step
    // 1, give or take one call.
    EXPECT_NEAR(starts[0].call * 256.0 / 44100.0, 0.125, 256.0 / 44100.0);
}

// With the clock at one step per call the first advance already moves to step 1.
// With reset on, the pattern goes back to step 0 whenever the note list wraps:
// three notes in a four-step pattern restart it every three steps.
TEST_F(ArpFixture, PatternResetRestartsWhenTheNotesWrap) {
    everyCall();
    auto stepsOver = [&](int calls) {
        std::vector<int> steps;
        for (int i = 0; i < calls; ++i) {
            advance(1);
            steps.push_back(arp.step);
        }
        return steps;
    };
    p->setReal(param::ArpPatternReset, 1.f);
    hold({C4, E4, G4});
    // Reset on: the third note is followed by step 0 instead of 3, so the pattern restarts with
    // the note list.
    EXPECT_EQ(stepsOver(7), (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(notes(), (std::vector<int>{C4, E4, G4, C4, E4, G4, C4}));

    arpReset(arp);
    p->setReal(param::ArpPatternReset, 0.f);
    hold({C4, E4, G4});
    // Reset off: the step counter runs through all four steps regardless of the three notes.
    EXPECT_EQ(stepsOver(7), (std::vector<int>{1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(ArpFixture, SeventeenthNoteDropsTheOldest) {
    // Seventeen keys, 40 to 56, into a sixteen-note list: 40 is dropped and the rest shift down
    // one slot.
    for (int n = 40; n < 57; ++n) sequencerNoteOn(arp, 7, *p, n);
    EXPECT_EQ(arp.heldCount, 16);
    EXPECT_EQ(arp.held[0], 41);
    EXPECT_EQ(arp.held[15], 56);
    EXPECT_EQ(arp.ordered[15], 56);
}

TEST_F(ArpFixture, ReleasingAHeldNoteEvaluatesTheStepAgain) {
    // At 40 BPM a step is 0.375 s, while the four calls below span only about 23 ms.
    p->setReal(param::ArpTempo, 40.f);  // steps of 0.375 s: no new step below
    hold({C4, E4});
    advance(1);
    EXPECT_EQ(notes(), (std::vector<int>{C4}));
    advance(3);
    EXPECT_EQ(starts.size(), 1u);
    // Releasing the playing note makes the next advance evaluate the current step again. E4 starts
    // without a new clock step, the step stays 0 and C4's voice is released.
    sequencerNoteOff(arp, *p, C4);
    advance(1);
    EXPECT_EQ(notes(), (std::vector<int>{C4, E4}));
    EXPECT_EQ(arp.step, 0);
    EXPECT_EQ(releases, (std::vector<int>{C4}));
}

TEST_F(ArpFixture, ReleasingUnderThePositionNeverPlaysAnEmptySlot) {
    everyCall();
    hold({C4, E4, G4});
    advance(2);  // position now at the third note
    sequencerNoteOff(arp, *p, G4);
    sequencerNoteOff(arp, *p, E4);
    advance(3);
    for (const Played& s : starts) EXPECT_GE(s.note, 0);
    // After both releases only C4 is left. The position, which pointed at the third note, wraps
    // back to it instead of reading an empty slot, so every later step plays C4.
    EXPECT_EQ(notes(), (std::vector<int>{C4, E4, C4, C4, C4}));
}

TEST_F(ArpFixture, NoteOffRemovesCopiesButNotOneThatMovesIntoTheEmptiedSlot) {
    hold({C4, C4, E4, C4});
    // One note-off removes the copies at the front but leaves the C4 that shifted into the emptied
    // slot: count 2, then C4, E4, -1.
    sequencerNoteOff(arp, *p, C4);
    EXPECT_EQ(arp.heldCount, 2);
    EXPECT_EQ(std::vector<int>(arp.held, arp.held + 3), (std::vector<int>{C4, E4, -1}));
    sequencerNoteOff(arp, *p, C4);
    sequencerNoteOff(arp, *p, E4);
    EXPECT_EQ(arp.heldCount, 0);
    // With no notes held the program returns to -1, and advancing starts nothing.
    EXPECT_EQ(arp.program, -1);
    advance(3);
    EXPECT_TRUE(starts.empty());
}

}  // namespace
}  // namespace synth_a
