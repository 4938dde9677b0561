// The oscillator loop over vectors, written once for any instruction set
// (Isa: the vector type and its operations, see OscillatorSse2.cpp and
// OscillatorAvx2.cpp). Included only by those two files; everything here has
// internal linkage so that code built for AVX2 never stands in for SSE2 code.
//
// The range is cut into chunks that never cross a sweep slice. In each chunk
// the sides are taken in their order, a group of kGroupLanes at a time:
//  1. chains: the phase and amplitude of every side of the group, one side
//     per lane, sample after sample (each is a serial sum, as in the scalar
//     loop); a lane whose stretch ends stops the group for a scalar fix-up
//     (wrap, next stretch, ring modulation's drive);
//  2. waves: side by side in the original order, wave, add or multiply,
//     drive, clip and amplitude, with one sample per lane. The operations and
//     their order per sample are those of the scalar loop, so the floats are
//     the same.
// Silent slices and frequency-modulating sides run the scalar loop in place.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "synth_a/engine/OscillatorLanes.h"

namespace synth_a {
namespace {

using namespace wave_constants;

// A chunk never crosses a sweep slice; an unswept block takes longer chunks
// (fewer group set-ups; a group's records stay within 24 KB of stack).
constexpr int kChunk = 4 * kSweepSliceLength;
constexpr int kGroupRegisters = 2;  // __m128 registers per chain: two hide the add latency
constexpr int kGroupLanes = 4 * kGroupRegisters;

// ---- stage 1: the chains of one group of sides ----

struct LaneGroup {
    int count = 0;
    bool ramps;   // some lane's amplitude moves: record it per sample
    bool rings;   // some lane ring-modulates: record its drive per sample
    SideCursor* cursor[kGroupLanes];
    int sliceEnd[kGroupLanes];
    int runEnd[kGroupLanes];  // next stop of the lane: its stretch end or the chunk end
    bool steady[kGroupLanes];  // the amplitude keeps its value (and its bits) all along
    alignas(16) float phase[kGroupLanes];
    alignas(16) float amp[kGroupLanes];
    alignas(16) float step[kGroupLanes];
    alignas(16) float inc[kGroupLanes];
    alignas(16) float drive[kGroupLanes];
};

// Sample-major records of the chains (row i: every lane at sample i), then
// side-major after the transposition.
struct ChainRows {
    alignas(16) float phase[kChunk][kGroupLanes];
    alignas(16) float amp[kChunk][kGroupLanes];
    alignas(16) float drive[kChunk][kGroupLanes];
};
struct ChainColumns {
    alignas(32) float phase[kGroupLanes][kChunk];
    alignas(32) float amp[kGroupLanes][kChunk];
    alignas(32) float drive[kGroupLanes][kChunk];
};

void addLane(LaneGroup& g, SideCursor& c, int sliceEnd, float inc, int chunkEnd) {
    const int l = g.count++;
    g.cursor[l] = &c;
    g.sliceEnd[l] = sliceEnd;
    g.runEnd[l] = c.stretchEnd < chunkEnd ? c.stretchEnd : chunkEnd;
    g.phase[l] = c.phase;
    g.amp[l] = c.amp;
    g.step[l] = c.ampStep;
    g.inc[l] = inc;
    g.drive[l] = c.drive;
    // A zero step still turns -0 into +0 at the first sample.
    const float next = c.amp + c.ampStep;
    g.steady[l] = c.ampStep == 0.f && std::memcmp(&next, &c.amp, sizeof next) == 0;
    g.ramps |= !g.steady[l];
    g.rings |= c.combine == 1;
}

// Unused lanes run along with nothing to stop them.
void padGroup(LaneGroup& g, int chunkEnd) {
    for (int l = g.count; l < kGroupLanes; ++l) {
        g.cursor[l] = nullptr;
        g.runEnd[l] = chunkEnd;
        g.phase[l] = g.amp[l] = g.step[l] = g.inc[l] = g.drive[l] = 0.f;
    }
}

// n samples of every lane's chains from row `row` on. A constant amplitude or
// drive is not recorded: the wave stage takes the lane's value instead.
template <bool Ramps, bool Rings>
void runChains(LaneGroup& g, ChainRows& rows, int row, int n) {
    __m128 phase[kGroupRegisters], amp[kGroupRegisters], step[kGroupRegisters],
        inc[kGroupRegisters], drive[kGroupRegisters];
    for (int r = 0; r < kGroupRegisters; ++r) {
        phase[r] = _mm_load_ps(g.phase + 4 * r);
        amp[r] = _mm_load_ps(g.amp + 4 * r);
        step[r] = _mm_load_ps(g.step + 4 * r);
        inc[r] = _mm_load_ps(g.inc + 4 * r);
        drive[r] = _mm_load_ps(g.drive + 4 * r);
    }
    for (int i = row; i < row + n; ++i) {
        for (int r = 0; r < kGroupRegisters; ++r) {
            _mm_store_ps(rows.phase[i] + 4 * r, phase[r]);
            if constexpr (Ramps) _mm_store_ps(rows.amp[i] + 4 * r, amp[r]);
            if constexpr (Rings) _mm_store_ps(rows.drive[i] + 4 * r, drive[r]);
            phase[r] = _mm_add_ps(phase[r], inc[r]);
            amp[r] = _mm_add_ps(amp[r], step[r]);
        }
    }
    for (int r = 0; r < kGroupRegisters; ++r) {
        _mm_store_ps(g.phase + 4 * r, phase[r]);
        _mm_store_ps(g.amp + 4 * r, amp[r]);
    }
}

// The lanes that stop at pos: a stretch end wraps and starts the next stretch
// (unless the chunk ends there).
void fixUpLanes(LaneGroup& g, int pos, int chunkEnd) {
    for (int l = 0; l < g.count; ++l) {
        if (g.runEnd[l] != pos) continue;
        SideCursor& c = *g.cursor[l];
        if (pos != c.stretchEnd) continue;
        c.phase = g.phase[l];
        endStretch(c);
        if (pos < chunkEnd) beginStretch(c, pos, g.sliceEnd[l], g.inc[l]);
        g.phase[l] = c.phase;
        g.drive[l] = c.drive;
        g.runEnd[l] = c.stretchEnd >= 0 && c.stretchEnd < chunkEnd ? c.stretchEnd : chunkEnd;
    }
}

void runGroupChains(LaneGroup& g, ChainRows& rows, int from, int to) {
    for (int pos = from; pos < to;) {
        int next = to;
        for (int l = 0; l < g.count; ++l) next = g.runEnd[l] < next ? g.runEnd[l] : next;
        if (g.ramps) {
            if (g.rings) runChains<true, true>(g, rows, pos - from, next - pos);
            else runChains<true, false>(g, rows, pos - from, next - pos);
        } else {
            if (g.rings) runChains<false, true>(g, rows, pos - from, next - pos);
            else runChains<false, false>(g, rows, pos - from, next - pos);
        }
        pos = next;
        fixUpLanes(g, pos, to);
    }
    for (int l = 0; l < g.count; ++l) {
        g.cursor[l]->phase = g.phase[l];
        g.cursor[l]->amp = g.amp[l];
    }
}

void transposeRows(const float (&rows)[kChunk][kGroupLanes], float (&columns)[kGroupLanes][kChunk],
                   int n) {
    for (int i = 0; i < n; i += 4) {
        for (int r = 0; r < kGroupRegisters; ++r) {
            __m128 a = _mm_load_ps(rows[i] + 4 * r), b = _mm_load_ps(rows[i + 1] + 4 * r),
                   c = _mm_load_ps(rows[i + 2] + 4 * r), d = _mm_load_ps(rows[i + 3] + 4 * r);
            _MM_TRANSPOSE4_PS(a, b, c, d);
            _mm_store_ps(columns[4 * r] + i, a);
            _mm_store_ps(columns[4 * r + 1] + i, b);
            _mm_store_ps(columns[4 * r + 2] + i, c);
            _mm_store_ps(columns[4 * r + 3] + i, d);
        }
    }
}

void transposeChains(const LaneGroup& g, ChainRows& rows, ChainColumns& columns, int n) {
    const int padded = (n + 3) & ~3;
    for (int i = n; i < padded; ++i) {  // rows past the chunk feed lanes that are thrown away
        std::memset(rows.phase[i], 0, sizeof rows.phase[i]);
        std::memset(rows.amp[i], 0, sizeof rows.amp[i]);
        std::memset(rows.drive[i], 0, sizeof rows.drive[i]);
    }
    transposeRows(rows.phase, columns.phase, padded);
    if (g.ramps) transposeRows(rows.amp, columns.amp, padded);
    if (g.rings) transposeRows(rows.drive, columns.drive, padded);
}

// ---- stage 2: one side's samples, one sample per lane ----

template <class Isa>
struct SineWave {
    const float* table;
    typename Isa::V operator()(typename Isa::V phase) const {
        return Isa::lookup(table, Isa::div(Isa::mul(phase, Isa::set1(4096.f)), Isa::set1(kTwoPi)),
                           kSineSize - 1);
    }
};
template <class Isa>
struct SawUpWave {
    typename Isa::V operator()(typename Isa::V phase) const {
        return Isa::sub(Isa::div(phase, Isa::set1(kPi)), Isa::set1(1.f));
    }
};
template <class Isa>
struct SawDownWave {
    typename Isa::V operator()(typename Isa::V phase) const {
        return Isa::sub(Isa::set1(1.f), Isa::div(phase, Isa::set1(kPi)));
    }
};
template <class Isa>
struct PulseWave {
    float threshold;
    typename Isa::V operator()(typename Isa::V phase) const {
        return Isa::select(Isa::less(phase, Isa::set1(threshold)), Isa::set1(1.f), Isa::set1(-1.f));
    }
};
template <class Isa>
struct TriangleWave {
    typename Isa::V operator()(typename Isa::V phase) const {
        const auto slope = Isa::set1(kTwoOverPi);
        const auto rising = Isa::mul(phase, slope);
        const auto falling =
            Isa::sub(Isa::set1(1.f), Isa::mul(Isa::sub(phase, Isa::set1(kHalfPi)), slope));
        const auto last = Isa::sub(Isa::mul(Isa::sub(phase, Isa::set1(kThreeHalfPi)), slope),
                                   Isa::set1(1.f));
        return Isa::select(Isa::less(phase, Isa::set1(kHalfPi)), rising,
                           Isa::select(Isa::less(phase, Isa::set1(kThreeHalfPi)), falling, last));
    }
};
template <class Isa>
struct TableWave {
    const float* frame;
    typename Isa::V operator()(typename Isa::V phase) const {
        return Isa::lookup(frame, Isa::div(Isa::mul(phase, Isa::set1(2047.f)), Isa::set1(kTwoPi)),
                           kWavetableLength - 1);
    }
};

// clip(drive * (x + wave)) * amp, or clip(drive * x * wave) * amp when
// ringing; max(-1, y) and min(1, y) keep a NaN as the scalar std::max and
// std::min do.
// One side's amplitude and drive over the chunk: recorded per sample, or one
// value for the whole chunk.
struct LaneValues {
    const float* phase;
    const float* amp;    // null: constAmp throughout
    const float* drive;  // null: constDrive throughout
    float constAmp, constDrive;
};

template <class Isa, bool Ring, bool Ramps, class Wave>
typename Isa::V combine(typename Isa::V x, const LaneValues& v, int i, Wave wave) {
    const auto w = wave(Isa::load(v.phase + i));
    const auto d = Ring ? Isa::load(v.drive + i) : Isa::set1(v.constDrive);
    const auto y = Ring ? Isa::mul(Isa::mul(d, x), w) : Isa::mul(d, Isa::add(x, w));
    const auto clipped = Isa::min(Isa::set1(1.f), Isa::max(Isa::set1(-1.f), y));
    return Isa::mul(clipped, Ramps ? Isa::load(v.amp + i) : Isa::set1(v.constAmp));
}

template <class Isa, bool Ring, bool Ramps, class Wave>
void combineSide(float* buf, const LaneValues& v, int n, Wave wave) {
    constexpr int W = Isa::kWidth;
    int i = 0;
    for (; i + W <= n; i += W)
        Isa::store(buf + i, combine<Isa, Ring, Ramps>(Isa::load(buf + i), v, i, wave));
    if (i == n) return;
    alignas(32) float tail[W] = {};
    std::memcpy(tail, buf + i, sizeof(float) * (n - i));
    Isa::store(tail, combine<Isa, Ring, Ramps>(Isa::load(tail), v, i, wave));
    std::memcpy(buf + i, tail, sizeof(float) * (n - i));
}

template <class Isa, class Wave>
void combineSideAs(const SideCursor& c, float* buf, const LaneValues& v, int n, Wave wave) {
    const bool ring = c.combine == 1, ramps = v.amp != nullptr;
    if (ring && ramps) combineSide<Isa, true, true>(buf, v, n, wave);
    else if (ring) combineSide<Isa, true, false>(buf, v, n, wave);
    else if (ramps) combineSide<Isa, false, true>(buf, v, n, wave);
    else combineSide<Isa, false, false>(buf, v, n, wave);
}

// The side's chains are done, so its cursor holds the amplitude and drive at
// the chunk end: equal to those of the whole chunk where they do not move.
template <class Isa>
void renderLane(const SideCursor& c, const LaneGroup& g, const ChainColumns& columns, int lane,
                float* buf, int n) {
    const LaneValues v{columns.phase[lane], g.steady[lane] ? nullptr : columns.amp[lane],
                       columns.drive[lane], c.amp, c.drive};
    switch (c.waveform) {
    case 1: return combineSideAs<Isa>(c, buf, v, n, SineWave<Isa>{c.table});
    case 2: return combineSideAs<Isa>(c, buf, v, n, SawUpWave<Isa>{});
    case 3: return combineSideAs<Isa>(c, buf, v, n, SawDownWave<Isa>{});
    case 4: return combineSideAs<Isa>(c, buf, v, n, PulseWave<Isa>{c.threshold});
    case 5: return combineSideAs<Isa>(c, buf, v, n, TriangleWave<Isa>{});
    default: return combineSideAs<Isa>(c, buf, v, n, TableWave<Isa>{c.table});
    }
}

// ---- a chunk: groups of sides in order ----

template <class Isa>
void renderChunk(OscillatorBlock& block, float* left, float* right, int from, int to) {
    const int sides = 2 * block.copies;
    LaneGroup group;
    ChainRows rows;
    ChainColumns columns;
    int8_t laneOf[2 * kOscillatorStates];
    for (int first = 0; first < sides;) {
        // Gather the next group: sides in order up to kGroupLanes vector sides.
        group.count = 0;
        group.ramps = group.rings = false;
        int last = first;
        for (; last < sides && group.count < kGroupLanes; ++last) {
            int sliceEnd;
            float inc;
            laneOf[last] = -1;
            if (!enterLaneRun(block.sides[last], from, sliceEnd, inc)) continue;
            laneOf[last] = static_cast<int8_t>(group.count);
            addLane(group, block.sides[last], sliceEnd, inc, to);
        }
        if (group.count > 0) {
            padGroup(group, to);
            runGroupChains(group, rows, from, to);
            transposeChains(group, rows, columns, to - from);
        }
        for (int s = first; s < last; ++s) {
            float* buf = (s & 1) ? right : left;
            if (laneOf[s] < 0) renderCursor(block.sides[s], buf, from, to);
            else renderLane<Isa>(block.sides[s], group, columns, laneOf[s], buf + from, to - from);
        }
        first = last;
    }
}

template <class Isa>
void renderRange(OscillatorBlock& block, float* left, float* right, int from, int to) {
    const bool swept = block.copies > 0 && block.sides[0].slices != 1;
    const int chunk = swept ? kSweepSliceLength : kChunk;
    while (from < to) {
        const int chunkEnd = (from / chunk + 1) * chunk;
        const int stop = chunkEnd < to ? chunkEnd : to;
        renderChunk<Isa>(block, left, right, from, stop);
        from = stop;
    }
}

}  // namespace
}  // namespace synth_a
