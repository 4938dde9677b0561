/*
 * Checks readTuning, which joins a scale text and an optional keyboard map text into one TunedKey
 * per key, measured against a synth's own frequency table. Each TunedKey names a key of that table
 * and a ratio to apply on top of it. hz rebuilds the sounding pitch by multiplying the table entry
 * by that ratio and dividing by the keyboard's units per hertz. The tests cover the 12-tone
 * identity, 19 equal steps, a 432 Hz map with silent keys, a repeating two-key pattern, keys
 * pushed out of hearing, and which file an error is blamed on.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "tuning/KeyboardTuning.h"

namespace {

using namespace tuning;

// A synth's keyboard in the style of synth B's: equal-tempered, A4 = 440 Hz,
// rounded to three decimals as such a table is.
std::array<float, kKeyCount> makeStandardTable() {
    // Rounds in whole thousandths of a hertz. Key 69 gives exp2(0) = 1, so 440000 / 1000 = 440.0;
    // key 81 gives 880.0.
    std::array<float, kKeyCount> table{};
    for (int k = 0; k < kKeyCount; ++k)
        table[static_cast<size_t>(k)] = static_cast<float>(std::round(440000.0 * std::exp2((k - 69) / 12.0)) / 1000.0);
    return table;
}

const std::array<float, kKeyCount> kTable = makeStandardTable();
// unitsPerHertz 1.0: the table entries are plain hertz. The octave-up keyboards below reuse the
// same table with 2.0.
const StandardKeyboard kKeyboard{kTable.data(), 1.0};

// Undoes the keyboard's scaling: with unitsPerHertz 2.0, a table entry of 440 at ratio 1 gives 220
// Hz.
double hz(const TunedKey& key, const StandardKeyboard& keyboard = kKeyboard) {
    return key.ratio * keyboard.frequencies[key.standardKey] / keyboard.unitsPerHertz;
}

// 1200 times the log2 of the ratio: 864 against 432 gives 1200, and 300 against 200 gives about
// 702.
double centsBetween(double a, double b) { return 1200.0 * std::log2(a / b); }

// An empty mapping text stands for no map. A failed reading is reported through EXPECT_TRUE and
// replaced by a default KeyboardTuning, so the calling test still runs its own checks.
KeyboardTuning tune(const char* scale, const char* mapping = "", const StandardKeyboard& keyboard = kKeyboard) {
    const auto reading = readTuning({scale, mapping}, keyboard);
    EXPECT_TRUE(reading) << reading.error.message();
    return reading ? *reading.value : KeyboardTuning{};
}

const char* const kTwelveInCents =
    "12-TET\n12\n100.0\n200.0\n300.0\n400.0\n500.0\n600.0\n700.0\n800.0\n900.0\n1000.0\n1100.0\n2/1\n";

TEST(KeyboardTuning, TwelveToneScaleGivesEveryKeyItsOwnStandardFrequency) {
    const StandardKeyboard octaveUp{kTable.data(), 2.0};  // a synth computing an octave up
    for (const StandardKeyboard& keyboard : {kKeyboard, octaveUp}) {
        const KeyboardTuning keys = tune(kTwelveInCents, "", keyboard);
        for (int k = 0; k < kKeyCount; ++k) {
            const TunedKey& key = keys[static_cast<size_t>(k)];
            EXPECT_TRUE(key.plays);
            EXPECT_EQ(key.standardKey, k);
            EXPECT_EQ(key.ratio, 1.0) << "key " << k;  // exactly: renders stay bit for bit
        }
    }
}

TEST(KeyboardTuning, NineteenEqualPutsTheRootOnMiddleCAndStepsByNineteenths) {
    std::string scale = "19-EDO\n19\n";
    // std::to_string prints six decimals, so each degree is already rounded before the reader sees
    // it; degree 1 arrives as 63.157895.
    for (int d = 1; d < 19; ++d) scale += std::to_string(d * 1200.0 / 19.0) + "\n";
    scale += "2/1\n";
    const KeyboardTuning keys = tune(scale.c_str());
    // Within the rounding of the synth's own table, which the tuned keys are
    // measured against (three decimals: up to 0.05 cent at the lowest keys).
    for (int k = 0; k < kKeyCount; ++k) {
        // Key 60 carries the root at the table's own key 60. Each key away adds a nineteenth of an
        // octave, so key 79 lies one octave above key 60.
        const double expected = kTable[60] * std::exp2((k - 60) / 19.0);
        EXPECT_NEAR(centsBetween(hz(keys[static_cast<size_t>(k)]), expected), 0.0, 0.1) << "key " << k;
    }
}

TEST(KeyboardTuning, MapMovesTheReferenceAndSilencesUnmappedKeys) {
    const char* map = "12\n0\n127\n60\n69\n432.0\n12\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";
    const StandardKeyboard octaveUp{kTable.data(), 2.0};
    for (const StandardKeyboard& keyboard : {kKeyboard, octaveUp}) {
        const KeyboardTuning keys = tune(kTwelveInCents, map, keyboard);
        // The map header sets key 69 to 432 Hz, whatever the keyboard's units. Key 81 is one
        // 12-entry pattern further on, which adds the octave degree 12 (the scale's 2/1), so it
        // sounds at 864.
        EXPECT_NEAR(hz(keys[69], keyboard), 432.0, 1e-9);
        EXPECT_NEAR(hz(keys[81], keyboard), 864.0, 1e-9);
        // Key 60 is the map's middle note and plays degree 0. That is nine 100-cent degrees below
        // the reference's degree 9.
        EXPECT_NEAR(centsBetween(hz(keys[60], keyboard), 432.0), -900.0, 1e-9);
        // These keys land on x entries: 61 is entry 1, 70 is entry 10, and 126 is 66 keys past 60,
        // which is entry 6. Key 1 is 59 keys below 60, which is entry 1 again.
        for (int k : {1, 61, 63, 66, 68, 70, 126})
            EXPECT_FALSE(keys[static_cast<size_t>(k)].plays) << "key " << k;
        for (int k : {0, 60, 62, 64, 65, 67, 69, 71, 72, 127})
            EXPECT_TRUE(keys[static_cast<size_t>(k)].plays) << "key " << k;
    }
}

TEST(KeyboardTuning, MapPatternsRepeatByTheOctaveDegreeAndKeepToTheKeyRange) {
    // Two keys per pattern on a 12-note scale: degree 0 and 7, the pattern
    // advancing by the fifth (degree 7); only keys 50..70 play.
    const KeyboardTuning keys = tune(kTwelveInCents, "2\n50\n70\n60\n60\n200\n7\n0\n7\n");
    // Middle and reference are both 60 at 200 Hz. Key 61 takes entry 1 (degree 7). Key 62 starts
    // the next pattern: degree 0 plus the octave degree 7. Key 63 gives 7 + 7 = 14 degrees, or
    // 1400 cents. Key 59 is entry 1 one pattern down: 7 - 7 = 0. Key 58 gives -7.
    EXPECT_NEAR(hz(keys[60]), 200.0, 1e-9);
    EXPECT_NEAR(centsBetween(hz(keys[61]), 200.0), 700.0, 1e-9);
    EXPECT_NEAR(centsBetween(hz(keys[62]), 200.0), 700.0, 1e-9);
    EXPECT_NEAR(centsBetween(hz(keys[63]), 200.0), 1400.0, 1e-9);
    EXPECT_NEAR(centsBetween(hz(keys[59]), 200.0), 0.0, 1e-9);
    EXPECT_NEAR(centsBetween(hz(keys[58]), 200.0), -700.0, 1e-9);
    EXPECT_FALSE(keys[49].plays);
    EXPECT_FALSE(keys[71].plays);
    EXPECT_TRUE(keys[50].plays);
    EXPECT_TRUE(keys[70].plays);
}

TEST(KeyboardTuning, KeysBeyondHearingDoNotPlay) {
    // Two octaves per key: only a few keys around middle C stay audible.
    const KeyboardTuning keys = tune("wide\n1\n2400.0\n");
    EXPECT_TRUE(keys[60].plays);
    // Key 63 is three steps of 2400 cents, six octaves up, so 2^6 = 64 times key 60.
    EXPECT_NEAR(hz(keys[63]), kTable[60] * 64.0, 1e-6);
    // Key 127 would lie 67 steps, or 134 octaves, up, and key 0 would lie 120 octaves down.
    EXPECT_FALSE(keys[127].plays);
    EXPECT_FALSE(keys[0].plays);
    for (const TunedKey& key : keys) {
        if (!key.plays) continue;
        // Every key that still plays stays within kLowestKeyHz and kHighestKeyHz.
        EXPECT_TRUE(hz(key) >= kLowestKeyHz && hz(key) <= kHighestKeyHz);
    }
}

// Each message names its file. A line of 0 reads as end of file, and the blank line closing the
// map text does not count as a header value.
TEST(KeyboardTuning, ReportsWhichFileIsWrong) {
    const auto badScale = readTuning({"d\n1\n0/1\n", ""}, kKeyboard);
    EXPECT_EQ(badScale.error.message(), "scale, line 3: a ratio must be above zero");
    const auto badMap = readTuning({kTwelveInCents, "1\n0\n127\n60\n69\n\n"}, kKeyboard);
    EXPECT_EQ(badMap.error.message(), "keyboard map, end of file: a keyboard map needs 7 header values, found 5");
    // Map size 2 with entries 0 and x. The reference 69 lies 9 keys past the middle note 60, and 9
    // mod 2 = 1 picks the x entry, so the reference has no degree to be tuned from.
    const auto unmappedReference = readTuning({kTwelveInCents, "2\n0\n127\n60\n69\n440\n12\n0\nx\n"}, kKeyboard);
    EXPECT_EQ(unmappedReference.error.message(),
              "keyboard map, end of file: the reference note 69 has no scale degree");
}

}  // namespace
