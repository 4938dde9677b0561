#include "synth_a/engine/BiquadChain.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace synth_a {

#if defined(__SSE2__)
namespace {

// One coefficient or memory of every filter of the chain, lane k = filter k.
__m128 lanes(BiquadState* const* f, int count, float BiquadState::*field) {
    alignas(16) float v[4] = {0.f, 0.f, 0.f, 0.f};
    for (int k = 0; k < count; ++k) v[k] = f[k]->*field;
    return _mm_load_ps(v);
}

void storeLanes(BiquadState* const* f, int count, float BiquadState::*field, __m128 x) {
    alignas(16) float v[4];
    _mm_store_ps(v, x);
    for (int k = 0; k < count; ++k) f[k]->*field = v[k];
}

struct Coefficients {
    __m128 b0, b1, b2, a1, a2;
};

// One side's filter memories, lane k = filter k; y is the last output of each
// lane, which the next lane takes as its input one step later.
struct SidePipe {
    __m128 x1, x2, y1, y2, y;

    // y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2, then flushTiny, as runBiquad.
    __m128 output(const Coefficients& c, __m128 x) const {
        __m128 out = _mm_add_ps(_mm_mul_ps(c.b0, x), _mm_mul_ps(c.b1, x1));
        out = _mm_add_ps(out, _mm_mul_ps(c.b2, x2));
        out = _mm_sub_ps(out, _mm_mul_ps(c.a1, y1));
        out = _mm_sub_ps(out, _mm_mul_ps(c.a2, y2));
        const __m128 magnitude = _mm_and_ps(out, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
        return _mm_andnot_ps(_mm_cmplt_ps(magnitude, _mm_set1_ps(1e-30f)), out);
    }
    // The chain's input for this step: the sample for filter 0, the previous
    // output of filter k - 1 for filter k.
    __m128 input(float sample) const {
        const __m128 shifted = _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(y), 4));
        return _mm_move_ss(shifted, _mm_set_ss(sample));
    }
    void step(const Coefficients& c, float sample) {
        const __m128 x = input(sample);
        y = output(c, x);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
    // A step where only the lanes in `valid` hold a sample (the pipeline
    // filling or draining): the others keep their memories.
    void maskedStep(const Coefficients& c, float sample, __m128 valid) {
        const __m128 x = input(sample);
        y = output(c, x);
        x2 = select(valid, x1, x2);
        x1 = select(valid, x, x1);
        y2 = select(valid, y1, y2);
        y1 = select(valid, y, y1);
    }
    static __m128 select(__m128 mask, __m128 a, __m128 b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    }
};

template <int Last>
float lastLane(__m128 y) {
    return _mm_cvtss_f32(_mm_shuffle_ps(y, y, _MM_SHUFFLE(Last, Last, Last, Last)));
}

SidePipe loadSide(BiquadState* const* f, int count, bool right) {
    using S = BiquadState;
    SidePipe p;
    p.x1 = lanes(f, count, right ? &S::x1R : &S::x1L);
    p.x2 = lanes(f, count, right ? &S::x2R : &S::x2L);
    p.y1 = lanes(f, count, right ? &S::y1R : &S::y1L);
    p.y2 = lanes(f, count, right ? &S::y2R : &S::y2L);
    p.y = _mm_setzero_ps();
    return p;
}

void storeSide(BiquadState* const* f, int count, bool right, const SidePipe& p) {
    using S = BiquadState;
    storeLanes(f, count, right ? &S::x1R : &S::x1L, p.x1);
    storeLanes(f, count, right ? &S::x2R : &S::x2L, p.x2);
    storeLanes(f, count, right ? &S::y1R : &S::y1L, p.y1);
    storeLanes(f, count, right ? &S::y2R : &S::y2L, p.y2);
}

// Step i feeds sample i to filter 0 and writes sample i - (Count - 1) from
// the last filter; only the first and last Count - 1 steps need masks.
template <int Count>
void runPipeline(BiquadState* const* f, float* left, float* right, int n) {
    using S = BiquadState;
    const Coefficients c{lanes(f, Count, &S::b0), lanes(f, Count, &S::b1), lanes(f, Count, &S::b2),
                         lanes(f, Count, &S::a1), lanes(f, Count, &S::a2)};
    SidePipe l = loadSide(f, Count, false), r = loadSide(f, Count, true);
    const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3);
    const int total = n + Count - 1;
    auto masked = [&](int i) {
        // lane k holds sample i - k when 0 <= i - k < n
        const __m128 valid = _mm_castsi128_ps(
            _mm_and_si128(_mm_cmpgt_epi32(_mm_set1_epi32(i + 1), laneIndex),
                          _mm_cmpgt_epi32(laneIndex, _mm_set1_epi32(i - n))));
        const bool feeding = i < n;
        l.maskedStep(c, feeding ? left[i] : 0.f, valid);
        r.maskedStep(c, feeding ? right[i] : 0.f, valid);
        if (i >= Count - 1) {
            left[i - (Count - 1)] = lastLane<Count - 1>(l.y);
            right[i - (Count - 1)] = lastLane<Count - 1>(r.y);
        }
    };
    int i = 0;
    for (; i < Count - 1; ++i) masked(i);
    for (; i < n; ++i) {
        l.step(c, left[i]);
        r.step(c, right[i]);
        left[i - (Count - 1)] = lastLane<Count - 1>(l.y);
        right[i - (Count - 1)] = lastLane<Count - 1>(r.y);
    }
    for (; i < total; ++i) masked(i);
    storeSide(f, Count, false, l);
    storeSide(f, Count, true, r);
}

}  // namespace

void runBiquadChain(BiquadState* const* filters, int count, float* left, float* right, int n) {
    if (n <= 0) return;
    switch (count) {
    case 0: return;
    case 1: return runBiquad(*filters[0], left, right, n);
    case 2: return runPipeline<2>(filters, left, right, n);
    case 3: return runPipeline<3>(filters, left, right, n);
    default: return runPipeline<4>(filters, left, right, n);
    }
}

#else

void runBiquadChain(BiquadState* const* filters, int count, float* left, float* right, int n) {
    for (int k = 0; k < count; ++k) runBiquad(*filters[k], left, right, n);
}

#endif

}  // namespace synth_a
