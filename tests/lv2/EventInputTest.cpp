// The event input as hosts fill it: MIDI with its frames, the time position's
// tempo in any numeric type, and everything else passed over.
#include <gtest/gtest.h>
#include <lv2/atom/forge.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <utility>
#include <vector>

#include "EventInput.h"
#include "LilvWorld.h"

namespace {

// Collects what EventInput::read hands to its two callbacks: each MIDI message as its frame and a
// copy of its bytes, each tempo as its frame and beats per minute, both in the order read delivers
// them.
struct Received {
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> midi;
    std::vector<std::pair<uint32_t, double>> tempos;
};

class EventInputTest : public ::testing::Test {
protected:
    // Opens a sequence with frame timestamps (unit 0) in buffer_ at once; midi and position append
    // events to it and read closes it, so every event must be written before the single read of a
    // test.
    EventInputTest() {
        lv2_atom_forge_init(&forge_, urids_.feature());
        lv2_atom_forge_set_buffer(&forge_, buffer_, sizeof buffer_);
        lv2_atom_forge_sequence_head(&forge_, &sequence_, 0);
    }
    LV2_URID urid(const char* uri) { return urids_.map(uri); }

    void midi(int64_t frame, std::vector<uint8_t> bytes) {
        lv2_atom_forge_frame_time(&forge_, frame);
        lv2_atom_forge_atom(&forge_, static_cast<uint32_t>(bytes.size()), urid(LV2_MIDI__MidiEvent));
        lv2_atom_forge_write(&forge_, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // Writes a time object whose beats-per-minute value comes from writeTempo, so a test picks the
    // atom type of the tempo, or writes something that is no number; objectType lets the object be
    // something other than a position.
    template <typename WriteTempo>
    void position(int64_t frame, LV2_URID objectType, WriteTempo&& writeTempo) {
        lv2_atom_forge_frame_time(&forge_, frame);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge_, &object, 0, objectType);
        lv2_atom_forge_key(&forge_, urid(LV2_TIME__speed));
        lv2_atom_forge_float(&forge_, 1.f);
        lv2_atom_forge_key(&forge_, urid(LV2_TIME__beatsPerMinute));
        writeTempo();
        lv2_atom_forge_pop(&forge_, &object);
    }
    // Closes the open sequence, then reads it for a run of `frames` with an EventInput built on
    // the same URID map the forge used, so both agree on every URID.
    Received read(uint32_t frames) {
        lv2_atom_forge_pop(&forge_, &sequence_);
        Received received;
        lv2bundle::EventInput input(*urids_.feature());
        input.read(
            reinterpret_cast<const LV2_Atom_Sequence*>(buffer_), frames,
            [&](uint32_t frame, const uint8_t* bytes, uint32_t size) {
                received.midi.push_back({frame, std::vector<uint8_t>(bytes, bytes + size)});
            },
            [&](uint32_t frame, double bpm) { received.tempos.push_back({frame, bpm}); });
        return received;
    }

    lv2test::UridMap urids_;
    LV2_Atom_Forge forge_;
    LV2_Atom_Forge_Frame sequence_;
    // Aligned to 8 bytes because atoms are laid out on 64-bit boundaries and the buffer is read as
    // an LV2_Atom_Sequence.
    alignas(8) uint8_t buffer_[4096];
};

TEST_F(EventInputTest, MidiMessagesArriveInOrderWithTheirFrames) {
    midi(0, {0x90, 60, 100});
    midi(17, {0x80, 60, 0});
    midi(63, {0xE0, 0, 64});
    const Received r = read(64);
    ASSERT_EQ(r.midi.size(), 3u);
    EXPECT_EQ(r.midi[0], (std::pair<uint32_t, std::vector<uint8_t>>{0, {0x90, 60, 100}}));
    EXPECT_EQ(r.midi[1].first, 17u);
    EXPECT_EQ(r.midi[2].first, 63u);
    EXPECT_EQ(r.midi[2].second, (std::vector<uint8_t>{0xE0, 0, 64}));
    EXPECT_TRUE(r.tempos.empty());
}

TEST_F(EventInputTest, FramesOutsideTheRunAreHeldInsideIt) {
    // Traced: the event at -3 comes out at frame 0, and the one at 500, past a run of 64, at frame
    // 63, the last frame of the run.
    midi(-3, {0x90, 60, 100});
    midi(500, {0x80, 60, 0});
    const Received r = read(64);
    ASSERT_EQ(r.midi.size(), 2u);
    EXPECT_EQ(r.midi[0].first, 0u);
    EXPECT_EQ(r.midi[1].first, 63u);
}

TEST_F(EventInputTest, TempoOfATimePositionInAnyNumericType) {
    position(0, urid(LV2_TIME__Position), [&] { lv2_atom_forge_float(&forge_, 140.f); });
    position(8, urid(LV2_TIME__Position), [&] { lv2_atom_forge_double(&forge_, 96.5); });
    position(9, urid(LV2_TIME__Position), [&] { lv2_atom_forge_int(&forge_, 80); });
    // Not a position, or a tempo that is no number: passed over.
    position(10, urid(LV2_TIME__Rate), [&] { lv2_atom_forge_float(&forge_, 150.f); });
    position(11, urid(LV2_TIME__Position), [&] { lv2_atom_forge_string(&forge_, "fast", 4); });
    midi(12, {0x90, 64, 90});
    const Received r = read(64);
    EXPECT_EQ(r.tempos, (std::vector<std::pair<uint32_t, double>>{{0, 140.0}, {8, 96.5}, {9, 80.0}}));
    EXPECT_EQ(r.midi.size(), 1u);
}

TEST(EventInputNoPort, AnUnconnectedInputHasNoEvents) {
    lv2test::UridMap urids;
    lv2bundle::EventInput input(*urids.feature());
    int calls = 0;
    // Generic lambdas fit both callback signatures; a null sequence must reach neither of them.
    input.read(nullptr, 64, [&](auto...) { ++calls; }, [&](auto...) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
