/*
 * Checks readScale on scale texts made of a description line, a note count, then one pitch per
 * line, with lines that start with ! skipped. A pitch with a period is in cents; anything else is
 * a ratio or a whole number. Good scales are compared in cents within 1e-6, and bad ones must fail
 * with the expected line and a phrase in the reason. degreeCents must repeat the scale by its last
 * pitch in both directions, and the example files must read cleanly from SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tuning/Scale.h"

namespace {

using tuning::readScale;

struct GoodScale {
    const char* name;
    const char* text;
    std::vector<double> cents;
};

const GoodScale kGoodScales[] = {
    {"CentsAndRatiosWithComments",
     "! a comment before the description\nmixed\n! between\n 4\n!\n100.0\n3/2\n 5/4\n2\n",
     {100.0, 701.955000865, 386.313713865, 1200.0}},
    {"TextAfterValuesIsIgnored", "trailing\n3 notes\n150.5 cents up\n3/2 fifth\n2/1\toctave\n",
     {150.5, 701.955000865, 1200.0}},
    {"EmptyDescriptionAndBlankLines", "\n\n2\n\n-5.0\n+1200.\n\n", {-5.0, 1200.0}},
    {"WindowsLineEnds", "crlf\r\n2\r\n.5\r\n2\r\n", {0.5, 1200.0}},
    {"NoLineEndAtTheEnd", "last\n1\n1200.0", {1200.0}},
    {"LargeNumeratorsAndDenominators", "big\n1\n2147483647/1073741824\n", {1199.999999194}},
    // The example on the format's own page: quarter-comma meantone.
    {"PublishedMeantoneExample",
     "! meanquar.scl\n!\n1/4-comma meantone scale. Pietro Aaron's temperament (1523)\n 12\n!\n 76.04900\n"
     " 193.15686\n 310.26471\n 5/4\n 503.42157\n 579.47057\n 696.57843\n 25/16\n 889.73529\n"
     " 1006.84314\n 1082.89214\n 2/1\n",
     {76.049, 193.15686, 310.26471, 386.313713865, 503.42157, 579.47057, 696.57843, 772.62742773,
      889.73529, 1006.84314, 1082.89214, 1200.0}},
};

class GoodScaleTest : public testing::TestWithParam<GoodScale> {};

TEST_P(GoodScaleTest, ReadsEveryPitchInCents) {
    const auto reading = readScale(GetParam().text);
    ASSERT_TRUE(reading) << reading.error.message();
    const std::vector<double>& cents = reading.value->cents;
    ASSERT_EQ(cents.size(), GetParam().cents.size());
    // 1e-6 cents covers both the rounding of the listed values and that of converting ratios with
    // log2.
    for (size_t i = 0; i < cents.size(); ++i) EXPECT_NEAR(cents[i], GetParam().cents[i], 1e-6) << "degree " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Scala, GoodScaleTest, testing::ValuesIn(kGoodScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleReader, KeepsTheDescriptionAndRepeatsThroughPeriods) {
    // Spaces around the description are trimmed.
    const auto reading = readScale("  quarter tones  \n2\n50.0\n3/2\n");
    ASSERT_TRUE(reading);
    const tuning::Scale& scale = *reading.value;
    EXPECT_EQ(scale.description, "quarter tones");
    // Degree 0 is the root at 0 cents, and the last pitch, 3/2, is the period.
    EXPECT_DOUBLE_EQ(scale.degreeCents(0), 0.0);
    EXPECT_DOUBLE_EQ(scale.degreeCents(1), 50.0);
    // Degree 5 is two whole periods plus degree 1: 2 * 701.955 + 50. Degree -1 is degree 1 one
    // period down, and -2 is degree 0 one period down.
    EXPECT_NEAR(scale.degreeCents(5), 2 * 701.955000865 + 50.0, 1e-6);
    EXPECT_NEAR(scale.degreeCents(-1), 50.0 - 701.955000865, 1e-6);
    EXPECT_NEAR(scale.degreeCents(-2), -701.955000865, 1e-6);
}

struct BadScale {
    const char* name;
    const char* text;
    int line;
    const char* reason;  // a part of the reason
};

const BadScale kBadScales[] = {
    {"Empty", "", 0, "no description"},
    {"OnlyComments", "! nothing\n! here\n", 0, "no description"},
    {"MissingNoteCount", "description only\n", 0, "no note count"},
    {"NoteCountNotANumber", "d\ntwelve\n100.0\n", 2, "not a whole number"},
    {"NoteCountWithFraction", "d\n1.5\n100.0\n", 2, "not a whole number"},
    {"NoNotes", "d\n0\n", 2, "at least one note"},
    {"TooManyNotes", "d\n100000\n", 2, "more than 1024"},
    {"ZeroRatio", "d\n2\n0/1\n2/1\n", 3, "above zero"},
    {"ZeroDenominator", "d\n1\n3/0\n", 3, "above zero"},
    {"NegativeRatio", "d\n2\n3/2\n-2/1\n", 4, "negative"},
    {"RatioWithoutDenominator", "d\n1\n3/\n", 3, "no denominator"},
    {"NotAPitch", "d\n1\nfifth\n", 3, "no pitch value"},
    {"PeriodWithoutDigits", "d\n1\n.\n", 3, "unreadable cents"},
    {"HugeRatio", "d\n1\n99999999999999999999/1\n", 3, "too large"},
    {"MoreLinesThanAnnounced", "d\n2\n100.0\n200.0\n! fine\n300.0\n", 6, "more pitches than the 2"},
    {"FewerLinesThanAnnounced", "d\n3\n100.0\n200.0\n", 0, "3 pitches announced, 2 found"},
};

class BadScaleTest : public testing::TestWithParam<BadScale> {};

TEST_P(BadScaleTest, SaysOnWhichLineAndWhy) {
    const auto reading = readScale(GetParam().text);
    ASSERT_FALSE(reading);
    EXPECT_EQ(reading.error.line, GetParam().line);
    EXPECT_NE(reading.error.reason.find(GetParam().reason), std::string::npos) << reading.error.reason;
}

INSTANTIATE_TEST_SUITE_P(Scala, BadScaleTest, testing::ValuesIn(kBadScales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleReader, ErrorMessageNamesTheLine) {
    const auto reading = readScale("d\n1\n-3/2\n");
    // message() puts the line number in front of the reason.
    EXPECT_EQ(reading.error.message(), "line 3: a ratio cannot be negative");
}

}  // namespace

namespace {

// Reads the whole example file from SOURCE_DIR/examples, or from ./examples when the variable is
// unset. A file that cannot be opened yields an empty string, which readScale refuses.
std::string exampleText(const char* name) {
    const char* source = std::getenv("SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/examples/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The scales the README and the demo offer.
TEST(ScaleReader, ExampleScalesRead) {
    const auto edo = tuning::readScale(exampleText("19-edo.scl"));
    ASSERT_TRUE(edo) << edo.error.message();
    EXPECT_EQ(edo.value->size(), 19);
    // Degree 19 is the period itself, so the loop also checks the full 1200 cents.
    for (int d = 1; d <= 19; ++d) EXPECT_NEAR(edo.value->degreeCents(d), d * 1200.0 / 19.0, 1e-4);
    const auto just = tuning::readScale(exampleText("just-12.scl"));
    ASSERT_TRUE(just) << just.error.message();
    EXPECT_EQ(just.value->size(), 12);
    EXPECT_NEAR(just.value->degreeCents(4), 386.313713865, 1e-6);  // 5/4
    EXPECT_NEAR(just.value->degreeCents(7), 701.955000865, 1e-6);  // 3/2
}

}  // namespace
