// The on-screen keyboard: the white key's picture state machine, keys lit by
// incoming notes, and keys played with the mouse reaching the instrument.
#include "EditorFixture.h"
#include "synth_b/editor/CFulltone.h"
#include "synth_b/editor/CSemitone.h"
#include "synth_b/editor/UIKeyboard.h"
#include "synth_b/instrument/ControlTable.h"

namespace synth_b::test {
namespace {

// Three white keys in a chain, away from any window.
struct KeyChain {
    CFulltone left{CRect(0, 0, 20, 127), nullptr, 0, nullptr};
    CFulltone key{CRect(12, 0, 40, 127), nullptr, 1, nullptr};
    CFulltone right{CRect(36, 0, 60, 127), nullptr, 2, nullptr};
    explicit KeyChain(bool withLeft = true) {
        if (withLeft) {
            left.setRightNeighbour(&key);
            key.setLeftNeighbour(&left);
        }
        key.setRightNeighbour(&right);
        right.setLeftNeighbour(&key);
    }
    // Writes a state as the picture number, bypassing the commands.
    static void force(CFulltone& k, int32_t s) { k.CControl::setValue(static_cast<float>(s)); }
};

TEST(CFulltoneCommands, FollowTheStateTable) {
    struct Case {
        int32_t state;
        float command;
        int32_t leftState;  // -1: no left neighbour
        int32_t expected;
        int32_t rightExpected;  // the right neighbour starts in state 4 (0 for "press" cases)
        int32_t rightStart = 4;
    };
    const Case cases[] = {
        // releases
        {1, 0, 0, 0, 0}, {3, 0, 0, 2, 0}, {4, 0, 0, 0, 4}, {6, 0, 0, 2, 4},
        {5, 0, 2, 1, 4, 0}, {5, 0, 1, 4, 0}, {7, 0, 6, 3, 4, 0}, {7, 0, 3, 6, 0}, {7, 0, -1, 3, 0},
        {0, 0, 0, 0, 4}, {2, 0, 0, 2, 4},
        // press, and a fractional command taken by its whole part
        {0, 1, 0, 1, 4, 0}, {2, 1, 0, 3, 4, 0}, {6, 1.7f, 0, 7, 4, 0}, {1, 1, 0, 1, 0, 0},
        // black key at the left down and up
        {0, 2, 0, 2, 4}, {5, 2, 0, 7, 4}, {3, 2, 0, 3, 4}, {7, 10, 0, 5, 4}, {2, 10, 0, 0, 4}, {1, 10, 0, 1, 4},
        // white key at the left down
        {1, 4, 0, 5, 4}, {3, 4, 0, 7, 4}, {0, 4, 0, 4, 4}, {6, 4, 0, 6, 4},
        // direct states and commands without meaning
        {0, 3, 0, 3, 4}, {1, 6, 0, 6, 4}, {2, 7, 0, 7, 4}, {3, 8, 0, 3, 4}, {3, 9, 0, 3, 4}, {3, 11, 0, 3, 4},
        {3, -1, 0, 3, 4},
    };
    for (const Case& c : cases) {
        KeyChain chain(c.leftState >= 0);
        if (c.leftState >= 0) KeyChain::force(chain.left, c.leftState);
        KeyChain::force(chain.key, c.state);
        KeyChain::force(chain.right, c.rightStart);
        chain.key.setValue(c.command);
        EXPECT_EQ(chain.key.state(), c.expected) << "state " << c.state << " command " << c.command;
        EXPECT_EQ(chain.right.state(), c.rightExpected) << "right of state " << c.state << " command " << c.command;
    }
}

TEST(CFulltoneCommands, TheTopKeyFollowsCommandsWithoutARightNeighbour) {
    CFulltone top(CRect(0, 0, 20, 127), nullptr, 0, nullptr);
    top.setValue(CFulltone::kPress);
    EXPECT_EQ(top.state(), 1);
    top.setValue(CFulltone::kBlackLeftDown);
    EXPECT_EQ(top.state(), 3);
    top.setValue(CFulltone::kRelease);
    EXPECT_EQ(top.state(), 2);
}

class KeyboardTest : public EditorFixture {
protected:
    UIKeyboard* keyboard() const { return editor->keyboard(); }
    int32_t stateOf(int32_t key) const { return static_cast<int32_t>(keyboard()->key(key)->getValue()); }
    // A point on the key below the black keys, in window coordinates.
    CPoint on(int32_t key) const {
        const CRect r = keyboard()->key(key)->getFrameRect();
        const bool black = dynamic_cast<CSemitone*>(keyboard()->key(key)) != nullptr;
        return CPoint((r.left + r.right) / 2, black ? r.top + 40 : r.top + 110);
    }
    bool sounding(int note) const {
        for (const VoiceSlot& slot : plugin->core().midiInput().slots)
            if (slot.note == note) return true;
        return false;
    }
    void noteOn(int note) { midi(0x90, note, 100); editor->idle(); }
    void noteOff(int note) { midi(0x80, note, 0); editor->idle(); }
};

TEST_F(KeyboardTest, IncomingNotesLightKeysAndShadeTheirNeighbours) {
    noteOn(60);
    EXPECT_EQ(stateOf(24), 1);
    EXPECT_EQ(stateOf(26), 4) << "the pressed C throws its shadow on D";
    noteOn(61);
    EXPECT_FLOAT_EQ(keyboard()->key(25)->getValue(), 1.f);
    EXPECT_EQ(stateOf(26), 6);
    noteOff(61);
    EXPECT_EQ(stateOf(26), 4);
    noteOff(60);
    EXPECT_EQ(stateOf(24), 0);
    EXPECT_EQ(stateOf(26), 0);

    // Below the keyboard: the lowest key; the top key lights as well; above: nothing.
    noteOn(20);
    EXPECT_EQ(stateOf(0), 1);
    noteOn(96);
    EXPECT_EQ(stateOf(60), 1);
    noteOn(100);
    for (int32_t k = 1; k < 60; ++k) EXPECT_EQ(keyboard()->key(k)->getValue(), k == 2 ? 4.f : 0.f) << "key " << k;
}

TEST_F(KeyboardTest, MousePlayedKeysStartAndReleaseNotes) {
    press(on(24));
    EXPECT_EQ(stateOf(24), 1);
    EXPECT_TRUE(sounding(60));
    release(on(24));
    EXPECT_EQ(stateOf(24), 0);
    EXPECT_FALSE(sounding(60));

    // A black key lights the white key whose picture shows it.
    press(on(25));
    EXPECT_TRUE(sounding(61));
    EXPECT_EQ(stateOf(26), 2);
    release(on(25));
    EXPECT_FALSE(sounding(61));
    EXPECT_EQ(stateOf(26), 0);

    // With hold on, letting go of the key leaves the note sounding.
    plugin->setParameter(kHoldSwitch, 1.f);
    click(on(28));
    EXPECT_TRUE(sounding(64));
    EXPECT_EQ(stateOf(28), 0);

    // A click with a modifier on a white key only releases.
    click(on(31), kLButton | kShift);
    EXPECT_FALSE(sounding(67));
}

TEST_F(KeyboardTest, AKeyHeldByANoteIgnoresClicksAndItsNeighbourStillPlays) {
    noteOn(60);
    click(on(24));
    EXPECT_EQ(stateOf(24), 1);
    EXPECT_TRUE(sounding(60)) << "the click must not release the incoming note";

    // D, shaded by the held C, plays all the same: 4 -> 5 -> 4.
    press(on(26));
    EXPECT_EQ(stateOf(26), 5);
    EXPECT_TRUE(sounding(62));
    release(on(26));
    EXPECT_EQ(stateOf(26), 4);
    EXPECT_FALSE(sounding(62));
    EXPECT_TRUE(sounding(60));
}

}  // namespace
}  // namespace synth_b::test
