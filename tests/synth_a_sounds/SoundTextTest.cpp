// The program source format on its own: what it accepts, what it refuses, and
// that any bank (such as one the editor's "store all" wrote) survives the trip
// through text unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "synth_a/core/ProgramStore.h"
#include "SoundText.h"

namespace synth_a::sounds {
namespace {

// A parse failure adds a failed expectation with the error text, but the programs are still
// returned.
BankPrograms read(const std::string& text) {
    BankPrograms programs;
    std::string error;
    EXPECT_TRUE(readSoundText(text, "test", programs, error)) << error;
    return programs;
}

// Derives the expected norm through a reset ParameterSet, so the test does not restate the
// real-to-norm conversion.
float expectedNorm(int index, float real) {
    ParameterSet set;
    resetParameterSet(set);
    set.setReal(index, real);
    return set.norm(index);
}

TEST(SoundText, SetsNamedParametersFromRealValuesAndLeavesTheRestAtDefaults) {
    // The text covers whole-line and trailing comments, escaped quotes, plain keys, "O1:" keys and
    // a "#238" index key.
    const BankPrograms programs = read(
        "# a comment\n"
        "program \"PD Slow Glass\" {\n"
        "  \"UniS_Cnt\" = 5; \"LPCutoff\" = 40;  # 1600 Hz\n"
        "  \"O1:PLFO\" = 2; \"O1:PanLFO\" = 3; \"#238\" = 0.25; \"Gain\" = -3.5;\n"
        "}\n"
        "program \"KB \\\"Quoted\\\"\" { }\n");
    EXPECT_STREQ(programs[0].name, "PD Slow Glass");
    EXPECT_STREQ(programs[1].name, "KB \"Quoted\"");
    // Programs not in the text get a default name built from their index.
    EXPECT_STREQ(programs[2].name, "<default 2>");
    EXPECT_EQ(programs[0].norms[param::UnisonCount], expectedNorm(param::UnisonCount, 5));
    // With LPCutoff ranging 4 to 100, the value 40 gives (40 - 4) / 96 = 0.375.
    EXPECT_EQ(programs[0].norms[param::LowPassCutoff], 0.375f);
    EXPECT_EQ(programs[0].norms[30], 0.5f);  // pitch LFO selector
    EXPECT_EQ(programs[0].norms[38], 0.75f);  // pan LFO selector of the same oscillator
    // A "#" key sets the norm directly, without conversion.
    EXPECT_EQ(programs[0].norms[238], 0.25f);
    EXPECT_EQ(programs[0].norms[param::Gain], expectedNorm(param::Gain, -3.5f));
    BankRecord defaults;
    defaultBankRecord(0, defaults);
    // Unset parameters take program 0's defaults, and a program with an empty body equals them
    // entirely.
    EXPECT_EQ(programs[0].norms[param::LowPassOn], defaults.norms[param::LowPassOn]);
    EXPECT_EQ(std::memcmp(programs[1].norms, defaults.norms, sizeof defaults.norms), 0);
}

TEST(SoundText, RefusesMistakesWithTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"program \"A\" {\n \"Cutoff\" = 1; }", "test:2: unknown parameter \"Cutoff\""},
        {"program \"A\" {\n\n \"LPCutoff\" = 1800; }", "test:3: the value of \"LPCutoff\" is outside its range 4 to 100"},
        {"program \"A\" { \"Gain\" = 1; \"Gain\" = 2; }", "\"Gain\" is set twice"},
        {"program \"A name of twenty-four ch\" { }", "longer than 23 characters"},
        {"program \"A\" { \"Gain\" = 1 }", "expected ';'"},
        {"program \"A\" { \"Gain\" = loud; }", "expected a number"},
        {"program \"A\" { \"Gain\" = 1;", "has no closing '}'"},
        {"programme \"A\" { }", "expected 'program'"},
    };
    for (const auto& c : cases) {
        BankPrograms programs;
        std::string error;
        EXPECT_FALSE(readSoundText(c.text, "test", programs, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string tooMany;
    for (int p = 0; p <= kBankProgramCount; ++p) tooMany += "program \"P\" { }\n";
    BankPrograms programs;
    std::string error;
    EXPECT_FALSE(readSoundText(tooMany, "test", programs, error));
    EXPECT_NE(error.find("test:129: more than 128 programs"), std::string::npos) << error;
}

// Knob positions from the editor are arbitrary floats, and hosts may store
// values outside 0..1: the text must bring back every stored value exactly.
TEST(SoundText, AnyBankComesBackFromItsTextBitForBit) {
    BankPrograms bank = defaultPrograms();
    // The fixed seed gives the same bank on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> norm(0.f, 1.f);
    std::uniform_int_distribution<int> index(0, kParameterCount - 1);
    for (int p = 0; p < kBankProgramCount; ++p) {
        // A backslash and quotes in the names make the writer escape them.
        std::snprintf(bank[p].name, sizeof bank[p].name, "Sound %d \\ \"x\"", p);
        // Forty random writes per program; an index may be hit more than once.
        for (int n = 0; n < 40; ++n) bank[p].norms[index(random)] = norm(random);
    }
    // Values outside 0..1 and the next float above 0.5 check that the text neither clamps nor
    // rounds.
    bank[3].norms[0] = 1.7f;
    bank[3].norms[18] = -0.3f;
    bank[4].norms[param::LowPassCutoff] = std::nextafter(0.5f, 1.f);
    const std::string text = writeSoundText(bank);
    const BankPrograms back = read(text);
    for (int p = 0; p < kBankProgramCount; ++p) {
        EXPECT_STREQ(back[p].name, bank[p].name);
        EXPECT_EQ(std::memcmp(back[p].norms, bank[p].norms, sizeof bank[p].norms), 0) << "program " << p;
    }
    // Writing the read-back bank gives the same text again, so the writer's output is stable.
    EXPECT_EQ(writeSoundText(back), text);
}

TEST(SoundText, EveryParameterHasAUniqueKey) {
    // Each index survives key and back; "#249" and an unknown name both give -1.
    for (int i = 0; i < kParameterCount; ++i) EXPECT_EQ(parameterIndexForKey(parameterKey(i)), i) << i;
    EXPECT_EQ(parameterIndexForKey("#249"), -1);
    EXPECT_EQ(parameterIndexForKey("nothing"), -1);
}

}  // namespace
}  // namespace synth_a::sounds
