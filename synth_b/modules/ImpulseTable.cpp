#include "synth_b/modules/ImpulseTable.h"

#include <cmath>
#include <numbers>

namespace synth_b {

const ImpulseTable& ImpulseTable::instance() {
    static const ImpulseTable table;
    return table;
}

namespace {
// sin(x)/x limited to 7.5 zero crossings either side.
double truncatedSinc(double x) {
    if (std::fabs(x) > 23.561944901923447) return 0.0;
    if (std::fabs(x) < 0.00005) return 1.0;
    return std::sin(x) / x;
}
}  // namespace

ImpulseTable::ImpulseTable() {
    for (int j = 0; j < kFragments; ++j) {
        double taps[kTaps];
        double total = 0.0;
        for (int i = 0; i < kTaps; ++i) {
            double d = i - 7.5 - j / 32.0;
            double sum = 0.0;
            // Eight sub-positions per tap average the sinc over the tap's width.
            for (int s = 0; s < 8; ++s)
                sum += truncatedSinc(std::numbers::pi * (0.0625 + 0.125 * s + d));
            taps[i] = 0.125 * sum;
            total += taps[i];
        }
        // The truncated sinc sums to slightly less than 1. The saw integrates
        // one fragment per cycle against its mean rate, so that shortfall would
        // pull its integrator down by a few units within seconds of a high
        // note; scaling each fragment to a sum of exactly 1 keeps it in place.
        for (int i = 0; i < kTaps; ++i) fragments_[j][i] = static_cast<float>(taps[i] / total);
    }
}

}  // namespace synth_b
