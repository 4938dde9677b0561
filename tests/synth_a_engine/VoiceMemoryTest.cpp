// The pool's voice state and comb lines live in lazily mapped pages and are set
// up when a voice first plays: voices must still each get their own state, keep
// it through a sample-rate change, and an idle engine must not touch it.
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

// What makes a later instance cheap: until a voice plays, none of the voices'
// state or comb lines is in memory; one note brings in only its own share.
TEST(VoiceMemory, OnlyVoicesThatPlayTakeMemory) {
    EngineFixture f;
    useComb(f.params(), 1.f);
    const VoiceMemory& m = f.core().voiceMemory;
    const size_t stateBytes = sizeof(VoiceRender) * kVoiceCount;
    const size_t lineBytes = sizeof(float) * 2 * kVoiceCount * static_cast<size_t>(m.combCapacity);
    EXPECT_EQ(residentPages(m.renders, stateBytes), 0u);
    EXPECT_EQ(residentPages(m.combLines, lineBytes), 0u);

    f.noteOn(0, 60);
    f.render(0, 1024);
    const size_t statePages = residentPages(m.renders, stateBytes);
    EXPECT_GE(statePages, 1u);
    EXPECT_LE(statePages, 2u);  // one record and its scratch pair
    EXPECT_LE(residentPages(m.combLines, lineBytes), 2u);
}

}  // namespace
}  // namespace synth_a
