// The pool's voice state and comb lines live in lazily mapped pages and are set
// up when a voice first plays: voices must still each get their own state, keep
// it through a sample-rate change, and an idle engine must touch no more of it
// than a first chord needs.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "EngineTestSupport.h"

namespace synth_a {
namespace {

using test::EngineFixture;
using test::Stereo;

// A program whose voices lean on their own memories: a long comb with strong
// feedback, in serial or parallel filter routing (the parallel one uses the
// voice's scratch pair).
void useComb(ParameterSet& p, float filterMode) {
    p.setReal(param::FilterMode, filterMode);
    p.setReal(param::CombOn, 1.f);
    p.setReal(param::CombDelay, 4.f);
    p.setReal(param::CombFeedback, 0.9f);
    p.setReal(param::LowPassOn, 1.f);
    p.setReal(param::HighPassOn, 1.f);
}

Stereo playUnison(int notes, float filterMode) {
    EngineFixture f;
    useComb(f.params(), filterMode);
    for (int i = 0; i < notes; ++i) f.noteOn(0, 60);
    return f.render(0, 4096);
}

// Two voices started together on the same key are the same sound; their sum is
// exactly twice one of them unless they share lines, scratch or state.
TEST(VoiceMemory, EveryVoiceHasMemoriesOfItsOwn) {
    for (float mode : {0.f, 1.f}) {
        const Stereo one = playUnison(1, mode), two = playUnison(2, mode);
        ASSERT_GT(test::peak(one.left), 0.01f);
        for (size_t i = 0; i < one.left.size(); ++i) {
            ASSERT_EQ(two.left[i], 2.f * one.left[i]) << "routing " << mode << " sample " << i;
            ASSERT_EQ(two.right[i], 2.f * one.right[i]) << "routing " << mode << " sample " << i;
        }
    }
}

// A rise of the sample rate gives longer comb lines: the voice that already
// played moves to them (old ones are unmapped), the next one starts with them.
TEST(VoiceMemory, VoicesThatPlayedMoveToLongerCombLines) {
    EngineFixture f;
    useComb(f.params(), 0.f);
    f.noteOn(0, 60);
    f.render(0, 1024);
    f.engine->setSampleRate(96000);
    f.noteOn(0, 64);
    const Stereo out = f.render(0, 4096);
    for (float v : out.left) ASSERT_TRUE(std::isfinite(v));
    EXPECT_GT(test::peak(out.left), 0.01f);
    const CombState& first = f.core().voices[0].render->comb;
    const CombState& second = f.core().voices[1].render->comb;
    EXPECT_EQ(first.capacity, 480);
    EXPECT_EQ(second.capacity, 480);
    EXPECT_NE(first.left, second.left);
}

// Resident pages of a mapping, as the system reports them.
size_t residentPages(const void* start, size_t bytes) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<uintptr_t>(start) / page * page;
    const size_t pages = (reinterpret_cast<uintptr_t>(start) + bytes - first + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    if (::mincore(reinterpret_cast<void*>(first), pages * page, resident.data()) != 0) return SIZE_MAX;
    size_t count = 0;
    for (unsigned char r : resident) count += r & 1;
    return count;
}

size_t pageSize() { return static_cast<size_t>(::sysconf(_SC_PAGESIZE)); }

// Resident pages of [start + offset, start + bytes) from the first page that
// begins at or after start + offset.
size_t residentPagesAfter(const void* start, size_t offset, size_t bytes) {
    const auto base = reinterpret_cast<uintptr_t>(start);
    const uintptr_t from = (base + offset + pageSize() - 1) / pageSize() * pageSize();
    return residentPages(reinterpret_cast<const void*>(from), base + bytes - from);
}

// What makes a later instance cheap: until a voice plays, no voice's state or
// comb lines are in memory, except those of the voices a first chord takes
// (mapped in at creation, so that the chord's process call takes no page
// faults); a voice beyond them brings in only its own share when it plays.
TEST(VoiceMemory, OnlyAFirstChordAndVoicesThatPlayTakeMemory) {
    EngineFixture f;
    useComb(f.params(), 1.f);
    const VoiceMemory& m = f.core().voiceMemory;
    const size_t record = sizeof(VoiceRender);
    const size_t lines = sizeof(float) * 2 * static_cast<size_t>(m.combCapacity);
    const size_t pagesPerVoice = (record + lines) / pageSize() + 4;
    const auto firstChordPages = [](size_t bytes) { return (bytes + pageSize() - 1) / pageSize(); };
    EXPECT_GE(residentPages(m.renders, record * kFirstChordVoices), firstChordPages(record * kFirstChordVoices));
    EXPECT_GE(residentPages(m.combLines, lines * kFirstChordVoices), firstChordPages(lines * kFirstChordVoices));
    auto pagesBeyondTheFirstChord = [&] {
        return residentPagesAfter(m.renders, record * kFirstChordVoices, record * kVoiceCount) +
               residentPagesAfter(m.combLines, lines * kFirstChordVoices, lines * kVoiceCount);
    };
    EXPECT_EQ(pagesBeyondTheFirstChord(), 0u);

    // Ten voices on each of two channels: the last four lie beyond the first chord.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 10; ++i) f.noteOn(channel, 48 + i);
    f.render(0, 1024);
    const size_t beyond = pagesBeyondTheFirstChord();
    EXPECT_GE(beyond, 1u);
    EXPECT_LE(beyond, 4 * pagesPerVoice);
}

}  // namespace
}  // namespace synth_a
