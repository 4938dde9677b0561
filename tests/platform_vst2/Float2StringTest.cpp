/*
 * Checks the text AudioEffect::float2string writes for a float: the fixed-width forms it yields
 * for ordinary values, "Huge!" for the two large magnitudes, and truncation to the length passed
 * in.
 */
#include <gtest/gtest.h>

#include "vst2/AudioEffect.h"

TEST(Float2String, FillsEightCharactersAndTruncates) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.f, "0.000000"},      {0.5f, "0.500000"},     {1.f, "1.000000"},
        {440.f, "440.0000"},    {-0.25f, "-0.25000"},   {12345678.f, "12345678."},
        {1234567.5f, "1234567."}, {0.123456789f, "0.123456"}, {1e9f, "Huge!"},
        {-1e8f, "Huge!"},
    };
    for (const Case& c : cases) {
        char text[32];
        vst2::AudioEffect::float2string(c.value, text, 24);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    char shortText[9];
    // With a limit of 4 the same text that fills "440.0000" above is cut to its first four
    // characters.
    vst2::AudioEffect::float2string(440.f, shortText, 4);
    EXPECT_STREQ(shortText, "440.");
}
