// Picks the oscillator loop for the processor once, when the library is
// loaded, so the audio thread only follows a pointer.
#include "synth_a/engine/OscillatorLanes.h"

namespace synth_a {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// Gates kSse2 below: SSE2 counts as available only on x86 targets, even where __SSE2__ is defined.
constexpr bool kX86 = true;
#else
constexpr bool kX86 = false;
#endif

// True only when built for x86 with SYNTH_A_AVX2_PATH defined and the running processor reports
// AVX2; every other build answers false, so the AVX2 renderer is never picked there.
bool processorHasAvx2() {
#if (defined(__x86_64__) || defined(__i386__)) && defined(SYNTH_A_AVX2_PATH)
    __builtin_cpu_init();  // this may run before the runtime's own constructors
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

#if defined(__SSE2__)
constexpr bool kSse2 = kX86;
#else
constexpr bool kSse2 = false;
#endif

using RangeRenderer = void (*)(OscillatorBlock&, float*, float*, int, int);

RangeRenderer rendererOf(OscillatorPath path) {
    switch (path) {
    case OscillatorPath::Avx2: return renderOscillatorRangeAvx2;
    case OscillatorPath::Sse2: return renderOscillatorRangeSse2;
    default: return renderOscillatorRangeScalar;
    }
}

// kAvx2 must stay above kFastest: both are set in this order when the library loads, and
// fastestOscillatorPath reads kAvx2, which would still be false if kFastest were set first.
const bool kAvx2 = processorHasAvx2();
const RangeRenderer kFastest = rendererOf(fastestOscillatorPath());

}  // namespace

bool oscillatorPathAvailable(OscillatorPath path) {
    switch (path) {
    case OscillatorPath::Avx2: return kAvx2;
    case OscillatorPath::Sse2: return kSse2;
    default: return true;
    }
}

OscillatorPath fastestOscillatorPath() {
    if (oscillatorPathAvailable(OscillatorPath::Avx2)) return OscillatorPath::Avx2;
    if (oscillatorPathAvailable(OscillatorPath::Sse2)) return OscillatorPath::Sse2;
    return OscillatorPath::Scalar;
}

void renderOscillatorRange(OscillatorBlock& block, float* left, float* right, int from, int to) {
    kFastest(block, left, right, from, to);
}

// A path the build or processor lacks is run as scalar, so any path may be requested on any
// machine.
void renderOscillatorRangeOn(OscillatorPath path, OscillatorBlock& block, float* left,
                             float* right, int from, int to) {
    if (!oscillatorPathAvailable(path)) path = OscillatorPath::Scalar;
    rendererOf(path)(block, left, right, from, to);
}

}  // namespace synth_a
