/*
 * Parses the text of a Scala keyboard map into a KeyboardMapping. The non-blank value lines are
 * collected first, so blank and comment lines never count toward the seven header values. Each
 * integer header line is checked against its range through a small table of field descriptions,
 * and the lines after the header become degrees, padded with x up to the map size. The first
 * failing line stops the reading, and its line number in the file goes into the error.
 */
#include "tuning/KeyboardMapping.h"

#include <cmath>
#include <string>

namespace tuning {
namespace {

// Names a header field, its allowed range and the KeyboardMapping member it is written into
// through a member pointer, so that one reader serves every integer header.
struct IntegerField {
    const char* name;
    int lowest;
    int highest;
    int KeyboardMapping::*field;
};

constexpr IntegerField kMapSize{"map size", 0, kMaxMapSize, &KeyboardMapping::mapSize};
constexpr IntegerField kNoteFields[] = {
    {"first note", 0, 127, &KeyboardMapping::firstNote},
    {"last note", 0, 127, &KeyboardMapping::lastNote},
    {"middle note", 0, 127, &KeyboardMapping::middleNote},
    {"reference note", 0, 127, &KeyboardMapping::referenceNote},
};
constexpr IntegerField kOctaveDegree{"octave degree", 0, 1 << 20, &KeyboardMapping::octaveDegree};

// Text after the number is allowed ("60 middle C"); a value out of range names the bounds, for
// example "the first note must lie in 0..127".
ScalaError readInteger(const ValueLine& line, const IntegerField& f, KeyboardMapping& mapping) {
    const std::optional<int64_t> value = leadingInteger(line.text);
    if (!value) return {line.number, std::string("the ") + f.name + " is not a whole number"};
    if (*value < f.lowest || *value > f.highest)
        return {line.number, std::string("the ") + f.name + " must lie in " + std::to_string(f.lowest) + ".." +
                                 std::to_string(f.highest)};
    mapping.*f.field = static_cast<int>(*value);
    return {};
}

ScalaError readFrequency(const ValueLine& line, KeyboardMapping& mapping) {
    const std::optional<double> hz = leadingDecimal(line.text);
    if (!hz) return {line.number, "the reference frequency is not a number"};
    // Written as a negated comparison so that zero and negative frequencies both fail.
    if (!(*hz > 0.0)) return {line.number, "the reference frequency must be above zero"};
    mapping.referenceFrequency = *hz;
    return {};
}

ScalaError readDegree(const ValueLine& line, KeyboardMapping& mapping) {
    const std::string_view text = trimmed(line.text);
    // An x counts only as a whole word: "x" or "x unused" marks a key that does not play, while
    // "xyz" falls through to the number check and fails there.
    if (!text.empty() && (text[0] == 'x' || text[0] == 'X') && (text.size() == 1 || text[1] == ' ' || text[1] == '\t')) {
        mapping.degrees.push_back(kUnmappedKey);
        return {};
    }
    const std::optional<int64_t> degree = leadingInteger(text);
    if (!degree) return {line.number, "a mapping entry is a scale degree or x"};
    if (*degree < 0 || *degree > kMaxMapSize * 1024)
        return {line.number, "a scale degree must lie in 0.." + std::to_string(kMaxMapSize * 1024)};
    mapping.degrees.push_back(static_cast<int>(*degree));
    return {};
}

}  // namespace

Reading<KeyboardMapping> readKeyboardMapping(std::string_view text) {
    std::vector<ValueLine> lines;
    for (const ValueLine& line : valueLines(text))
        if (!trimmed(line.text).empty()) lines.push_back(line);

    constexpr size_t kHeaderLines = 7;
    if (lines.size() < kHeaderLines)
        return {{}, {0, "a keyboard map needs 7 header values, found " + std::to_string(lines.size())}};
    KeyboardMapping mapping;
    ScalaError error = readInteger(lines[0], kMapSize, mapping);
    // Each read runs only while no earlier one has failed, so the error reported is the first bad
    // header line.
    for (size_t i = 0; i < 4 && error.reason.empty(); ++i) error = readInteger(lines[1 + i], kNoteFields[i], mapping);
    if (error.reason.empty()) error = readFrequency(lines[5], mapping);
    if (error.reason.empty()) error = readInteger(lines[6], kOctaveDegree, mapping);
    if (!error.reason.empty()) return {{}, error};
    // Reported on the last note's line.
    if (mapping.firstNote > mapping.lastNote) return {{}, {lines[2].number, "the last note lies below the first"}};

    const size_t entries = lines.size() - kHeaderLines;
    // Example: a map size of 12 with 14 entries reports the 13th entry, lines[7 + 12]; a map size
    // of 0 accepts no entries at all.
    if (entries > static_cast<size_t>(mapping.mapSize))
        return {{}, {lines[kHeaderLines + static_cast<size_t>(mapping.mapSize)].number,
                     "more mapping entries than the map size " + std::to_string(mapping.mapSize)}};
    for (size_t i = kHeaderLines; i < lines.size(); ++i)
        if (error = readDegree(lines[i], mapping); !error.reason.empty()) return {{}, error};
    // Missing entries at the end become x, so degrees always holds exactly mapSize entries.
    mapping.degrees.resize(static_cast<size_t>(mapping.mapSize), kUnmappedKey);
    return {std::move(mapping), {}};
}

}  // namespace tuning
