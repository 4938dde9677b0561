// libFuzzer target for the Scala readers: any bytes, split at the first NUL
// into a scale text and a keyboard-map text, either give a key table whose
// playing keys all sound at a finite, audible frequency, or an error with a
// reason and a line inside the text.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tuning/KeyboardTuning.h"

namespace {

std::array<float, tuning::kKeyCount> equalTempered() {
    std::array<float, tuning::kKeyCount> table{};
    for (int k = 0; k < tuning::kKeyCount; ++k)
        table[static_cast<size_t>(k)] = static_cast<float>(440.0 * std::exp2((k - 69) / 12.0));
    return table;
}

const std::array<float, tuning::kKeyCount> kTable = equalTempered();

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = std::min(input.find('\0'), input.size());
    const tuning::TuningTexts texts{std::string(input.substr(0, split)),
                                    std::string(split < input.size() ? input.substr(split + 1) : "")};
    const int lines = static_cast<int>(std::count(input.begin(), input.end(), '\n') +
                                       std::count(input.begin(), input.end(), '\r')) + 1;
    for (double unitsPerHertz : {1.0, 2.0}) {
        const auto reading = tuning::readTuning(texts, {kTable.data(), unitsPerHertz});
        if (!reading) {
            check(!reading.error.reason.empty() && reading.error.line >= 0 && reading.error.line <= lines);
            continue;
        }
        for (const tuning::TunedKey& key : *reading.value) {
            if (!key.plays) continue;
            check(key.standardKey >= 0 && key.standardKey < tuning::kKeyCount);
            const double hz = key.ratio * kTable[static_cast<size_t>(key.standardKey)] / unitsPerHertz;
            check(std::isfinite(hz) && hz >= tuning::kLowestKeyHz && hz <= tuning::kHighestKeyHz);
        }
    }
    return 0;
}
