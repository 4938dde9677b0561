/*
 * Reads a Scala scale text into its pitches in cents and gives the cents of any degree from them.
 * readScale takes the first value line as the description, drops the blank lines after it and
 * checks the note count. It then hands each pitch line to pitchCents, which looks at the first
 * word to choose between a cents value and a ratio. degreeCents needs at least one pitch, and
 * readScale only returns scales that have one.
 */
#include "tuning/Scale.h"

#include <cmath>
#include <cstdint>

namespace tuning {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits at the start of text as an unsigned number (at most 2^53, so it
// stays exact in a double); advances past them. Empty when the number is
// larger; text must start with a digit.
std::optional<uint64_t> takeDigits(std::string_view& text) {
    size_t i = 0;
    uint64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        // 2^53 bounds the range in which every integer is exact in a double; checking after each
        // digit also keeps the uint64 from overflowing.
        if (value > (uint64_t{1} << 53)) return std::nullopt;
    }
    text.remove_prefix(i);
    return value;
}

bool startsWithDigit(std::string_view text) { return !text.empty() && isDigit(text[0]); }

// "3/2", "2" (2/1) or "-3/2" (refused) at the start of text.
Reading<double> ratioCents(std::string_view text, int line) {
    // Checked before the plus sign is removed, so "-3/2" is refused while "+3/2" reads as 3/2.
    if (!text.empty() && text[0] == '-') return {{}, {line, "a ratio cannot be negative"}};
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    if (!startsWithDigit(text)) return {{}, {line, "no pitch value (cents need a period, a ratio is like 3/2)"}};
    const std::optional<uint64_t> numerator = takeDigits(text);
    uint64_t denominator = 1;
    bool tooLarge = !numerator;
    if (!tooLarge && !text.empty() && text[0] == '/') {
        text.remove_prefix(1);
        // Example: "3/" and "3/x" both stop here.
        if (!startsWithDigit(text)) return {{}, {line, "the ratio has no denominator after '/'"}};
        const std::optional<uint64_t> below = takeDigits(text);
        tooLarge = !below;
        denominator = below.value_or(1);
    }
    if (tooLarge) return {{}, {line, "the ratio's numbers are too large"}};
    // A zero numerator or a zero denominator would give an infinite number of cents.
    if (*numerator == 0 || denominator == 0) return {{}, {line, "a ratio must be above zero"}};
    // Example: 3/2 gives 1200 × log2(1.5), about 701.955 cents, and "2" gives 1200.
    return {1200.0 * std::log2(static_cast<double>(*numerator) / static_cast<double>(denominator)), {}};
}

// One pitch line: cents when the number has a period, otherwise a ratio.
Reading<double> pitchCents(std::string_view lineText, int line) {
    const std::string_view value = trimmed(lineText);
    size_t end = 0;
    while (end < value.size() && value[end] != ' ' && value[end] != '\t') ++end;
    const std::string_view word = value.substr(0, end);
    const size_t period = word.find('.');
    const size_t slash = word.find('/');
    // A period means cents only when it comes before any slash in the first word, so "701.955" is
    // read as cents while "3/2." stays a ratio.
    if (period != std::string_view::npos && (slash == std::string_view::npos || period < slash)) {
        // Only the first word is read, so text after a cents value is ignored; negative cents are
        // accepted.
        const std::optional<double> cents = leadingDecimal(word);
        if (!cents) return {{}, {line, "unreadable cents value"}};
        return {*cents, {}};
    }
    // Given the whole trimmed line; ratioCents reads only the leading digits and ignores what
    // follows them.
    return ratioCents(value, line);
}

}  // namespace

double Scale::degreeCents(int degree) const {
    const int n = size();
    // Example with 12 notes: degree -1 gives step 11 and periods -1, so one period down plus
    // cents[10]; degree 12 gives step 0 and exactly one period.
    const int step = ((degree % n) + n) % n;
    const int periods = (degree - step) / n;
    return periods * period() + (step == 0 ? 0.0 : cents[static_cast<size_t>(step - 1)]);
}

Reading<Scale> readScale(std::string_view text) {
    const std::vector<ValueLine> lines = valueLines(text);
    if (lines.empty()) return {{}, {0, "no description line"}};
    Scale scale;
    // The description is the first line that is not a comment, even when it is blank.
    scale.description = std::string(trimmed(lines[0].text));

    // After the description, blank lines carry nothing.
    std::vector<ValueLine> values;
    for (size_t i = 1; i < lines.size(); ++i)
        if (!trimmed(lines[i].text).empty()) values.push_back(lines[i]);
    if (values.empty()) return {{}, {0, "no note count after the description"}};
    const std::optional<int64_t> count = leadingInteger(values[0].text);
    if (!count) return {{}, {values[0].number, "the note count is not a whole number"}};
    // The count is limited to 1..kMaxScaleNotes before it is used as announced.
    if (*count < 1) return {{}, {values[0].number, "a scale needs at least one note (its period)"}};
    if (*count > kMaxScaleNotes)
        return {{}, {values[0].number, "more than " + std::to_string(kMaxScaleNotes) + " notes"}};

    const size_t announced = static_cast<size_t>(*count);
    for (size_t i = 1; i < values.size(); ++i) {
        // The error points at the first pitch beyond the announced count.
        if (i > announced)
            return {{}, {values[i].number, "more pitches than the " + std::to_string(announced) + " announced"}};
        const Reading<double> pitch = pitchCents(values[i].text, values[i].number);
        if (!pitch) return {{}, pitch.error};
        scale.cents.push_back(*pitch.value);
    }
    if (scale.cents.size() < announced)
        return {{}, {0, std::to_string(announced) + " pitches announced, " + std::to_string(scale.cents.size()) +
                            " found"}};
    return {std::move(scale), {}};
}

}  // namespace tuning
