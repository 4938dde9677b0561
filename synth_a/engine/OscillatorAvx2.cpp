// The oscillator loop with AVX2: eight samples per vector. Built with -mavx2
// alone (no FMA: a fused multiply-add would round once where the scalar loop
// rounds twice), and called only when the processor has AVX2.
#include "synth_a/engine/OscillatorLanes.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "synth_a/engine/OscillatorVector.h"

namespace synth_a {
namespace {

struct Avx2 {
    using V = __m256;
    static constexpr int kWidth = 8;
    static V load(const float* p) { return _mm256_loadu_ps(p); }
    static void store(float* p, V x) { _mm256_storeu_ps(p, x); }
    static V set1(float x) { return _mm256_set1_ps(x); }
    static V add(V a, V b) { return _mm256_add_ps(a, b); }
    static V sub(V a, V b) { return _mm256_sub_ps(a, b); }
    static V mul(V a, V b) { return _mm256_mul_ps(a, b); }
    static V div(V a, V b) { return _mm256_div_ps(a, b); }
    // As with SSE2: the second operand wins unless the comparison holds.
    static V min(V a, V b) { return _mm256_min_ps(a, b); }
    static V max(V a, V b) { return _mm256_max_ps(a, b); }
    static V less(V a, V b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
    static V select(V mask, V a, V b) { return _mm256_blendv_ps(b, a, mask); }
    // table[int(position) & mask], truncating as static_cast<int> does. Eight
    // plain loads: the gather instruction measured a third slower on AMD.
    static V lookup(const float* table, V position, int mask) {
        alignas(32) int32_t index[8];
        const __m256i masked =
            _mm256_and_si256(_mm256_cvttps_epi32(position), _mm256_set1_epi32(mask));
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), masked);
        return _mm256_setr_ps(table[index[0]], table[index[1]], table[index[2]], table[index[3]],
                              table[index[4]], table[index[5]], table[index[6]], table[index[7]]);
    }
};

}  // namespace

void renderOscillatorRangeAvx2(OscillatorBlock& block, float* left, float* right, int from,
                               int to) {
    renderRange<Avx2>(block, left, right, from, to);
}

}  // namespace synth_a

#else

namespace synth_a {

void renderOscillatorRangeAvx2(OscillatorBlock& block, float* left, float* right, int from,
                               int to) {
    renderOscillatorRangeScalar(block, left, right, from, to);
}

}  // namespace synth_a

#endif
