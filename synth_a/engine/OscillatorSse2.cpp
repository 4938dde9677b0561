// The oscillator loop with SSE2: four samples per vector. Table waves load
// their four samples one by one (SSE2 has no gather).
#include "synth_a/engine/OscillatorLanes.h"

#if defined(__SSE2__)
#include "synth_a/engine/OscillatorVector.h"

namespace synth_a {
namespace {

struct Sse2 {
    using V = __m128;
    static constexpr int kWidth = 4;
    static V load(const float* p) { return _mm_loadu_ps(p); }
    static void store(float* p, V x) { _mm_storeu_ps(p, x); }
    static V set1(float x) { return _mm_set1_ps(x); }
    static V add(V a, V b) { return _mm_add_ps(a, b); }
    static V sub(V a, V b) { return _mm_sub_ps(a, b); }
    static V mul(V a, V b) { return _mm_mul_ps(a, b); }
    static V div(V a, V b) { return _mm_div_ps(a, b); }
    // The second operand wins unless the comparison holds, so a NaN there
    // comes through.
    static V min(V a, V b) { return _mm_min_ps(a, b); }
    static V max(V a, V b) { return _mm_max_ps(a, b); }
    static V less(V a, V b) { return _mm_cmplt_ps(a, b); }
    static V select(V mask, V a, V b) {
        return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
    }
    // table[int(position) & mask], truncating as static_cast<int> does.
    static V lookup(const float* table, V position, int mask) {
        alignas(16) int32_t index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index),
                        _mm_and_si128(_mm_cvttps_epi32(position), _mm_set1_epi32(mask)));
        return _mm_setr_ps(table[index[0]], table[index[1]], table[index[2]], table[index[3]]);
    }
};

}  // namespace

void renderOscillatorRangeSse2(OscillatorBlock& block, float* left, float* right, int from,
                               int to) {
    renderRange<Sse2>(block, left, right, from, to);
}

}  // namespace synth_a

#else

namespace synth_a {

void renderOscillatorRangeSse2(OscillatorBlock& block, float* left, float* right, int from,
                               int to) {
    renderOscillatorRangeScalar(block, left, right, from, to);
}

}  // namespace synth_a

#endif
