// A Scala scale file (.scl): a description line, the number of notes, then
// one pitch per note above the implicit 1/1, in cents ("701.955", a value
// with a period) or as a ratio ("3/2", or "2" for 2/1). Lines starting with
// '!' are comments; text after a pitch value is ignored. The last pitch is
// the scale's period (usually the octave, 2/1): the scale repeats from there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tuning/ScalaText.h"

namespace tuning {

// Scales with more notes than this are refused (the format lets a reader set
// a limit); a keyboard has 128 keys.
constexpr int kMaxScaleNotes = 1024;

struct Scale {
    std::string description;
    std::vector<double> cents;  // degrees 1..n above the 1/1; the last is the period

    int size() const { return static_cast<int>(cents.size()); }
    double period() const { return cents.back(); }
    // Cents of any degree counted from the 1/1 (degree 0), through as many
    // periods up or down as it takes.
    double degreeCents(int degree) const;
};

Reading<Scale> readScale(std::string_view text);

}  // namespace tuning
