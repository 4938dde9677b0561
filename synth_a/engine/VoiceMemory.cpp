/*
 * Reserves zeroed pages for every voice's VoiceRender slot and one sample line holding two comb
 * lines per voice, then maps in the first kFirstChordVoices shares up front. prepareVoice builds a
 * voice's record in its slot with placement new and points its comb at that voice's lines.
 * growVoiceCombLines swaps in larger lines and re-points the voices that have a render.
 * freeVoiceMemory releases both regions and resets the struct.
 */
#include "synth_a/engine/VoiceMemory.h"

#include <new>
#include <type_traits>

#include "os/ZeroedPages.h"
#include "synth_a/engine/SampleLine.h"

namespace synth_a {
namespace {

constexpr std::size_t kRenderBytes = sizeof(VoiceRender) * kVoiceCount;

// Layout: voice i's left line starts at 2*i*capacity and its right line directly after it. With
// capacity 1000, voice 3 has left at 6000 and right at 7000.
std::size_t combSamples(int capacity) { return std::size_t{2} * kVoiceCount * capacity; }

void attachVoiceLines(const VoiceMemory& m, Voice& voice, int index) {
    float* left = m.combLines + std::size_t{2} * index * m.combCapacity;
    attachCombLines(voice.render->comb, left, left + m.combCapacity, m.combCapacity);
}

}  // namespace

void createVoiceMemory(VoiceMemory& m, int sampleRate) {
    void* renders = os::allocateZeroedPages(kRenderBytes);
    if (!renders) throw std::bad_alloc();
    m.renders = static_cast<VoiceRender*>(renders);
    m.combCapacity = combCapacityFor(sampleRate);
    m.combLines = allocateSampleLine(combSamples(m.combCapacity));
    os::mapPagesIn(m.renders, sizeof(VoiceRender) * kFirstChordVoices);
    os::mapPagesIn(m.combLines, sizeof(float) * 2 * kFirstChordVoices * m.combCapacity);
}

void freeVoiceMemory(VoiceMemory& m) {
    // VoiceRender is trivially destructible: the slots need no destructor calls.
    static_assert(std::is_trivially_destructible_v<VoiceRender>);
    os::freeZeroedPages(m.renders, kRenderBytes);
    freeSampleLine(m.combLines, combSamples(m.combCapacity));
    m = VoiceMemory{};
}

void growVoiceCombLines(VoiceMemory& m, Voice (&voices)[kVoiceCount], int sampleRate) {
    const int needed = combCapacityFor(sampleRate);
    // Lines never shrink, so a lower rate keeps the larger lines.
    if (m.combCapacity >= needed) return;
    float* lines = allocateSampleLine(combSamples(needed));
    freeSampleLine(m.combLines, combSamples(m.combCapacity));
    m.combLines = lines;
    m.combCapacity = needed;
    os::mapPagesIn(m.combLines, sizeof(float) * 2 * kFirstChordVoices * m.combCapacity);
    // Voices without a render have not played yet. prepareVoice attaches them to the current
    // m.combLines later, so skipping them here is enough.
    for (int i = 0; i < kVoiceCount; ++i)
        if (voices[i].render) attachVoiceLines(m, voices[i], i);
}

void prepareVoice(VoiceMemory& m, Voice& voice, int index) {
    // Default-initialised: the scratch pair at the end of the record stays
    // untouched until the voice's filters first use it.
    voice.render = new (&m.renders[index]) VoiceRender;
    // Attaching happens after construction because constructing the record sets up a fresh comb.
    attachVoiceLines(m, voice, index);
}

}  // namespace synth_a
