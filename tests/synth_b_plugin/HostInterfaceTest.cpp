// What a host sees of synth B before it plays a note: identity, capabilities,
// parameters and their conversions, programs and their names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CorvelHost.h"

namespace synth_b::test {
namespace {

TEST(CorvelHostInterface, IdentityIsThatOfTheInstrument) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->effectName(), "VstVelmo6");
    EXPECT_EQ(plugin->vendorString(), "Ostrelle");
    EXPECT_EQ(plugin->productString(), "Velmo 6");
    EXPECT_EQ(plugin->vendorVersion(), 1000);
    EXPECT_EQ(plugin->uniqueId(), vst2::fourCharCode("Vel6"));
    EXPECT_EQ(plugin->numPrograms(), 125);
    EXPECT_EQ(plugin->numParams(), 54);
    EXPECT_EQ(plugin->numInputs(), 0);
    EXPECT_EQ(plugin->numOutputs(), 2);
    EXPECT_EQ(plugin->effect()->version, 1);
    EXPECT_TRUE(plugin->isSynth());
    EXPECT_TRUE(plugin->flags() & vst2::kFlagCanReplacing);
    EXPECT_FALSE(plugin->flags() & (vst2::kFlagHasClip | vst2::kFlagHasVu | vst2::kFlagProgramChunks));
    EXPECT_EQ(plugin->program(), 0);
}

TEST(CorvelHostInterface, CanDoAnswersOnlyTheExactCapabilities) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    const struct {
        const char* text;
        int32_t answer;
    } cases[] = {
        {"receiveVstEvents", 1},     {"receiveVstMidiEvent", 1}, {"midiProgramNames", 1},
        {"receiveVstTimeInfo", 1},   {"receiveVstEvent", -1},    {"ReceiveVstEvents", -1},
        {"receiveVstEvents ", -1},   {"sendVstEvents", -1},      {"", -1},
        {"offline", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(plugin->canDo(c.text), c.answer) << '"' << c.text << '"';
}

TEST(CorvelHostInterface, ParametersAreNamedAfterTheControlsAndAllLabelledRoentgen) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    const struct {
        int32_t index;
        const char* name;
    } names[] = {
        {0, "Pitch Bender"}, {1, "DCO"},          {5, "Transpose"},       {13, "LFO Rate"},
        {26, "VCF Resoncance"}, {27, "VCF Envelope Invert"}, {36, "Chorus Off"},
        {47, "Panning"},     {49, "UniSono"},     {52, "MIDI Control Learn"}, {53, "MIDI Velocity"},
    };
    for (const auto& n : names) EXPECT_EQ(plugin->parameterName(n.index), n.name) << n.index;
    for (int32_t i = 0; i < plugin->numParams(); ++i) {
        EXPECT_FALSE(plugin->parameterName(i).empty()) << i;
        EXPECT_EQ(plugin->parameterLabel(i), "roentgen") << i;
    }
    // Outside the host's range: empty texts, 0, and setting changes nothing.
    EXPECT_EQ(plugin->parameterName(54), "");
    EXPECT_EQ(plugin->parameterLabel(-1), "");
    EXPECT_EQ(plugin->getParameter(54), 0.0f);
    EXPECT_EQ(plugin->getParameter(-3), 0.0f);
    plugin->setParameter(54, 1.0f);
    plugin->setParameter(-1, 1.0f);
    EXPECT_EQ(plugin->getParameter(54), 0.0f);
}

// Every kind of control converts the host value on the way in and back on the
// way out: switches at 0.1, three-way controls at 0.4 and 0.6, bipolar 2p - 1.
TEST(CorvelHostInterface, ParameterValuesConvertByTheControlKind) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    const struct {
        int32_t index;
        float set;
        float get;
        const char* display;
    } cases[] = {
        {20, 0.05f, 0.0f, "0.000000"},  // switch "dco_saw_switch"
        {20, 0.11f, 1.0f, "1.000000"},
        {20, 0.1f, 0.0f, "0.000000"},
        {5, 0.5f, 0.5f, "0.000000"},   // three-way "octave_transpose": 0
        {5, 0.39f, 0.0f, "-1.00000"},  // -1
        {5, 0.61f, 1.0f, "1.000000"},  // +1
        {5, 0.6f, 0.5f, "0.000000"},
        {0, 0.75f, 0.75f, "0.500000"},  // bipolar "bender": 0.5
        {0, 0.0f, 0.0f, "-1.00000"},
        {13, 0.25f, 0.25f, "0.250000"},  // continuous "lfo_rate"
        {13, 1.0f, 1.0f, "1.000000"},
    };
    for (const auto& c : cases) {
        plugin->setParameter(c.index, c.set);
        EXPECT_FLOAT_EQ(plugin->getParameter(c.index), c.get) << c.index << " := " << c.set;
        EXPECT_EQ(plugin->parameterDisplay(c.index), c.display) << c.index << " := " << c.set;
    }
}

// Hosts promise 0..1; anything else is limited to that range, and a value
// that is not a number is ignored rather than sent into the filters.
TEST(CorvelHostInterface, HostValuesOutsideTheRangeAreLimitedOrIgnored) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    plugin->setParameter(13, 0.25f);
    plugin->setParameter(13, std::nanf(""));
    EXPECT_FLOAT_EQ(plugin->getParameter(13), 0.25f);
    plugin->setParameter(13, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(plugin->getParameter(13), 0.25f);
    plugin->setParameter(13, 7.0f);
    EXPECT_FLOAT_EQ(plugin->getParameter(13), 1.0f);
    plugin->setParameter(0, -3.0f);
    EXPECT_FLOAT_EQ(plugin->getParameter(0), 0.0f);
}

// "Chorus Off" is the panel's momentary button: at rest (0) it changes
// nothing, a press releases chorus I and II and the button springs back, so
// the parameters a host reads always say whether the chorus runs.
TEST(CorvelHostInterface, ChorusOffIsAMomentaryButton) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    constexpr int32_t kChorusOff = 36;
    plugin->setParameter(kChorusIIParam, 1.0f);
    plugin->setParameter(kChorusOff, 0.0f);
    EXPECT_EQ(plugin->getParameter(kChorusIParam), 1.0f);
    EXPECT_EQ(plugin->getParameter(kChorusIIParam), 1.0f);
    plugin->setParameter(kChorusOff, 1.0f);
    EXPECT_EQ(plugin->getParameter(kChorusOff), 0.0f);
    EXPECT_EQ(plugin->getParameter(kChorusIParam), 0.0f);
    EXPECT_EQ(plugin->getParameter(kChorusIIParam), 0.0f);
}

TEST(CorvelHostInterface, ProgramZeroIsLoadedAtStart) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->programName(0), "Brass");
    EXPECT_FLOAT_EQ(plugin->getParameter(4), 108.0f / 127.0f);       // volume
    EXPECT_FLOAT_EQ(plugin->getParameter(5), 0.0f);                  // octave_transpose -1
    EXPECT_FLOAT_EQ(plugin->getParameter(6), 0.5f);                  // master tune re-centred
    EXPECT_FLOAT_EQ(plugin->getParameter(37), 1.0f);                 // chorus I
    EXPECT_EQ(plugin->parameterDisplay(4), "0.850393");
}

TEST(CorvelHostInterface, ProgramNamesComeFromTheStoreAndCanBeRenamed) {
    auto plugin = loadCorvel();
    ASSERT_TRUE(plugin);
    const struct {
        int32_t index;
        const char* name;
    } names[] = {{0, "Brass"},   {13, "Celeste* (1 oct. up)"}, {77, "Brass"},
                 {96, "Auto Release Noise Sweep"}, {124, "Owgan"}};
    for (const auto& n : names) EXPECT_EQ(plugin->programName(n.index), n.name) << n.index;

    char text[256] = "unchanged";
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgramNameIndexed, 125, 0, text), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgramNameIndexed, -1, 0, text), 0);
    EXPECT_STREQ(text, "unchanged");

    // Longer names than the host's program-name room are cut, never overrun.
    plugin->setProgram(16);
    plugin->dispatch(vst2::effGetProgramName, 0, 0, text);
    EXPECT_EQ(std::string(text), std::string("Clock Chimes* (1 oct. up)").substr(0, vst2::kMaxProgNameLen));

    char rename[] = "My Own Brass Sound With A Very Long Name That Goes On";
    plugin->setProgram(3);
    plugin->dispatch(vst2::effSetProgramName, 0, 0, rename);
    EXPECT_EQ(plugin->programName(3), std::string(rename).substr(0, vst2::kMaxProgNameLen));
    EXPECT_EQ(plugin->programName(2), "Trumpet");
    EXPECT_EQ(plugin->dispatch(vst2::effCopyProgram, 0, 5), 0);
}

}  // namespace
}  // namespace synth_b::test
