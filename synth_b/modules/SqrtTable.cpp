/*
 * Fills the shared table once, on the first instance call: entry i holds sqrt(i / 65536).
 */
#include "synth_b/modules/SqrtTable.h"

#include <cmath>

namespace synth_b {

const SqrtTable& SqrtTable::instance() {
    static const SqrtTable table;
    return table;
}

SqrtTable::SqrtTable() {
    for (int i = 0; i <= kSteps; ++i)
        entries_[i] = std::sqrt(static_cast<float>(i) * (1.0f / static_cast<float>(kSteps)));
}

}  // namespace synth_b
