#include "synth_b/modules/ImpulseTable.h"

#include <cmath>
#include <numbers>

namespace synthb {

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
        for (int i = 0; i < kTaps; ++i) {
            double d = i - 7.5 - j / 32.0;
            double sum = 0.0;
            // Eight sub-positions per tap average the sinc over the tap's width.
            for (int s = 0; s < 8; ++s) sum += truncatedSinc(std::numbers::pi * (0.0625 + 0.125 * s + d));
            fragments_[j][i] = static_cast<float>(0.125 * sum);
        }
    }
}

}  // namespace synthb
