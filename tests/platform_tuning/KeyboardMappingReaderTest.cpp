/*
 * Checks readKeyboardMapping on keyboard map texts: the commented template with its black keys
 * unmapped, a map whose entries stop early, a linear map of size zero, and a table of broken maps.
 * Good readings are checked field by field through reading.value. Broken ones go through one
 * parameterized test, which needs the reading to fail, to name the expected line and to carry the
 * listed phrase somewhere in its reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tuning/KeyboardMapping.h"

namespace {

using tuning::kUnmappedKey;
using tuning::readKeyboardMapping;

// Short name so the expected degree lists read like the map text itself, where an unmapped key is
// written as x.
constexpr int x = kUnmappedKey;

// The commented layout of the format's template, with the black keys left
// unmapped and A tuned to 432 Hz.
const char* const kWhiteKeysAt432 =
    "! Size of map. The pattern repeats every so many keys:\n12\n"
    "! First MIDI note number to retune:\n0\n"
    "! Last MIDI note number to retune:\n127\n"
    "! Middle note where the first entry of the mapping is mapped to:\n60\n"
    "! Reference note for which frequency is given:\n69\n"
    "! Frequency to tune the above note to (floating point e.g. 440.0):\n432.0\n"
    "! Scale degree to consider as formal octave:\n12\n"
    "! Mapping.\n0\nx\n2\nx\n4\n5\nx\n7\nx\n9\nx\n11\n";

TEST(KeyboardMappingReader, ReadsTheHeaderAndMapWithUnmappedKeys) {
    const auto reading = readKeyboardMapping(kWhiteKeysAt432);
    ASSERT_TRUE(reading) << reading.error.message();
    const tuning::KeyboardMapping& m = *reading.value;
    EXPECT_EQ(m.mapSize, 12);
    EXPECT_EQ(m.firstNote, 0);
    EXPECT_EQ(m.lastNote, 127);
    EXPECT_EQ(m.middleNote, 60);
    EXPECT_EQ(m.referenceNote, 69);
    EXPECT_DOUBLE_EQ(m.referenceFrequency, 432.0);
    EXPECT_EQ(m.octaveDegree, 12);
    EXPECT_EQ(m.degrees, (std::vector<int>{0, x, 2, x, 4, 5, x, 7, x, 9, x, 11}));
}

TEST(KeyboardMappingReader, MissingEntriesAtTheEndAreUnmapped) {
    // Map size 5, but only three entries follow: 0, then 1 with text after it that is skipped,
    // then an uppercase X that also counts as unmapped. The two entries never written are unmapped
    // too, giving {0, 1, x, x, x}.
    const auto reading = readKeyboardMapping("5\n10\n100\n62\n62\n300\n7\n0\n1 first\nX\n");
    ASSERT_TRUE(reading) << reading.error.message();
    EXPECT_EQ(reading.value->degrees, (std::vector<int>{0, 1, x, x, x}));
    EXPECT_DOUBLE_EQ(reading.value->referenceFrequency, 300.0);
}

TEST(KeyboardMappingReader, LinearMapHasNoEntries) {
    // Map size 0 means no mapping entries at all, so the seven header values alone make a complete
    // file.
    const auto reading = readKeyboardMapping("0\n0\n127\n60\n69\n440\n0\n");
    ASSERT_TRUE(reading) << reading.error.message();
    EXPECT_EQ(reading.value->mapSize, 0);
    EXPECT_TRUE(reading.value->degrees.empty());
}

// One broken map: its text, the line the error must name (0 when the fault shows only at the end
// of the text), and a phrase the reason must contain.
struct BadMapping {
    const char* name;
    const char* text;
    int line;
    const char* reason;
};

const BadMapping kBadMappings[] = {
    {"Empty", "", 0, "7 header values, found 0"},
    {"HeaderCutShort", "12\n0\n127\n60\n69\n", 0, "7 header values, found 5"},
    {"MapSizeNotANumber", "twelve\n0\n127\n60\n69\n440\n12\n", 1, "map size is not a whole number"},
    {"NegativeMapSize", "-1\n0\n127\n60\n69\n440\n12\n", 1, "map size must lie in"},
    {"NoteAboveTheKeyboard", "0\n0\n128\n60\n69\n440\n0\n", 3, "last note must lie in 0..127"},
    {"LastBelowFirst", "0\n100\n20\n60\n69\n440\n0\n", 3, "below the first"},
    {"ZeroFrequency", "0\n0\n127\n60\n69\n0.0\n0\n", 6, "above zero"},
    {"NegativeFrequency", "0\n0\n127\n60\n69\n-440\n0\n", 6, "above zero"},
    {"FrequencyNotANumber", "0\n0\n127\n60\n69\nA4\n0\n", 6, "not a number"},
    {"BadEntry", "2\n0\n127\n60\n69\n440\n2\n0\ny\n", 9, "scale degree or x"},
    {"NegativeDegree", "2\n0\n127\n60\n69\n440\n2\n0\n-1\n", 9, "must lie in"},
    {"MoreEntriesThanTheMapSize", "2\n0\n127\n60\n69\n440\n2\n0\n1\n! ok\n2\n", 11, "more mapping entries"},
};

class BadMappingTest : public testing::TestWithParam<BadMapping> {};

TEST_P(BadMappingTest, SaysOnWhichLineAndWhy) {
    const auto reading = readKeyboardMapping(GetParam().text);
    ASSERT_FALSE(reading);
    EXPECT_EQ(reading.error.line, GetParam().line);
    // find rather than equality, so the reason may hold more words around the listed phrase.
    EXPECT_NE(reading.error.reason.find(GetParam().reason), std::string::npos) << reading.error.reason;
}

// The lambda names each instance after its table entry, so a failure reads as
// Scala/BadMappingTest.SaysOnWhichLineAndWhy/NegativeDegree.
INSTANTIATE_TEST_SUITE_P(Scala, BadMappingTest, testing::ValuesIn(kBadMappings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
