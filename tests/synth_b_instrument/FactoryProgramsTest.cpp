/*
 * Checks the built-in bank of 125 programs: names and their padding, program 0's exact values,
 * conventions every record keeps, and the range of every control after loading each program. The
 * last test reads values back from the control outputs after setting patch_change. It therefore
 * covers both the stored records and the path that loads them into the instrument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "InstrumentFixture.h"

namespace synth_b::test {
namespace {

// Centred (or, for the unison detune, set in cents around the centre) rather
// than set in 1/127 steps; the bend depth is set in semitones.
bool isOffThe127thGrid(const std::string& name) {
    // These five controls are left out of the 1/127-step check; a centred 0.5 is 63.5 steps, so it
    // would fail that check.
    return name == "master_tune" || name == "panning" || name == "unisono_detune" ||
           name == "stereo_spread" || name == "bender_dco";
}

bool isMultipleOf127th(float v) {
    // For 35/127, steps is 35 up to float rounding, and the 1e-4 tolerance absorbs that rounding.
    const float steps = v * 127.0f;
    return std::fabs(steps - std::round(steps)) < 1e-4f;
}

TEST(FactoryPrograms, NamesAreThoseOfTheBank) {
    const auto& bank = factoryPrograms();
    ASSERT_EQ(bank.size(), 125u);
    const std::pair<int, const char*> names[] = {
        {0, "Brass"},
        {13, "Celeste* (1 oct. up)"},
        {31, "Synth Bass I (unison)"},
        {57, "Drum Booms* (1 oct. down)"},
        {77, "Brass"},
        {96, "Auto Release Noise Sweep"},
        {101, "E. Piano w/Tremelo"},
        {107, "Surf's Up"},
        {124, "Owgan"},
    };
    for (const auto& [index, name] : names) EXPECT_STREQ(bank[static_cast<size_t>(index)].name, name);
    for (const ProgramRecord& p : bank) {
        SCOPED_TRACE(p.name);
        // A name must end inside its fixed array, be non-empty, and have only zero bytes after its
        // terminator.
        const size_t length = std::strlen(p.name);
        ASSERT_LT(length, sizeof p.name);
        ASSERT_GT(length, 0u);
        for (size_t i = length; i < sizeof p.name; ++i) EXPECT_EQ(p.name[i], 0);
    }
}

TEST(FactoryPrograms, ProgramZeroIsTheBrassOfThePanel) {
    const ProgramRecord& p = factoryPrograms()[0];
    // Most continuous values are whole steps of 1/127: program 0's volume is step 108.
    EXPECT_FLOAT_EQ(p.volume, 108.0f / 127.0f);
    EXPECT_EQ(p.octaveTranspose, -1.0f);
    EXPECT_FLOAT_EQ(p.lfoRate, 20.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.lfoDelay, 49.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.dcoPwm, 102.0f / 127.0f);
    EXPECT_EQ(p.dcoPwmMod, 1.0f);
    EXPECT_EQ(p.dcoSawSwitch, 1.0f);
    EXPECT_EQ(p.hpfFrq, 0.25f);
    EXPECT_FLOAT_EQ(p.vcfFrq, 35.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.vcfRes, 13.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.vcfEnv, 58.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.vcfKbd, 86.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.envAttack, 3.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.envDecay, 49.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.envSustain, 45.0f / 127.0f);
    EXPECT_FLOAT_EQ(p.envRelease, 32.0f / 127.0f);
    EXPECT_EQ(p.chorusISwitch, 1.0f);
    for (float off : {p.dcoPulseSwitch, p.dcoSubSwitch, p.vcfEnvInvert, p.vcaMode, p.chorusIISwitch, p.unisono})
        EXPECT_EQ(off, 0.0f);
    for (float zero : {p.dcoLfo, p.dcoSub, p.dcoNoise, p.vcfLfo, p.benderDco}) EXPECT_EQ(zero, 0.0f);
    EXPECT_EQ(p.unisonoDetune, 0.5f);
}

TEST(FactoryPrograms, EveryProgramKeepsTheBanksConventions) {
    for (const ProgramRecord& p : factoryPrograms()) {
        SCOPED_TRACE(p.name);
        // reserved0 and reserved1 are 1 in every record; the store test later checks that storing
        // keeps reserved0.
        EXPECT_EQ(p.reserved0, 1);
        EXPECT_EQ(p.reserved1, 1);
        for (float zero : {p.benderVcf, p.lfoTrigger, p.arpeggioSwitch, p.arpeggioMode,
                           p.arpeggioRange, p.arpeggioRate, p.lfoMode, p.phaserRate, p.phaserFeedback,
                           p.reverbWet, p.reverbRoomsize, p.reverbDamp, p.reverbWidth, p.reverbMode})
            EXPECT_EQ(zero, 0.0f);
        EXPECT_EQ(p.reverbDry, 1.0f);
        EXPECT_EQ(p.panning, 0.5f);
        EXPECT_EQ(p.stereoSpread, 0.5f);
        // Bend depths are whole semitones, at most an octave.
        const float semitones = p.benderDco * 12.0f;
        EXPECT_NEAR(semitones, std::round(semitones), 1e-4f);
        EXPECT_LE(p.benderDco, 1.0f);
        // The high-pass filter takes only four values in steps of 0.125, which is why it is also
        // exempt from the 1/127 check below.
        const float hpf = p.hpfFrq;
        EXPECT_TRUE(hpf == 0.0f || hpf == 0.125f || hpf == 0.25f || hpf == 0.375f) << hpf;
        // A name that asks for unisono gets it.
        if (std::string(p.name).find("(unison)") != std::string::npos) {
            EXPECT_EQ(p.unisono, 1.0f);
        }
        // Unison voices are spread apart so that they thicken the sound
        // rather than only make it louder.
        if (p.unisono > 0.0f) {
            // Centre 0.5 means no detune, so a program with unisono on must move off it, and one
            // without must sit on it.
            EXPECT_NE(p.unisonoDetune, 0.5f);
        } else {
            EXPECT_EQ(p.unisonoDetune, 0.5f);
        }
    }
}

TEST(FactoryPrograms, EveryProgramLoadsWithValuesInsideTheirRanges) {
    Instrument in;
    for (int program = 0; program < kProgramCount; ++program) {
        const ProgramRecord& record = factoryPrograms()[static_cast<size_t>(program)];
        SCOPED_TRACE(record.name);
        // Selecting a program by number loads its stored record into the control outputs, which
        // get then reads.
        in.set("patch_change", static_cast<float>(program));
        for (const ProgramControl& c : kProgramLoadOrder) {
            SCOPED_TRACE(c.name);
            const float v = in.get(c.name);
            // A control with no field, such as master_tune, is not stored in the record, so only
            // its range is checked.
            if (c.field) {
                EXPECT_EQ(v, record.*c.field);
            }
            const int index = in.control->findOutputIndex(c.name);
            switch (in.control->kindOf(index)) {
            case ControlKind::Switch:
                // The ranges match the kinds' host conversions: switches hold 0 or 1, three-way
                // controls -1, 0 or 1, bipolar ones -1 to 1, and continuous ones 0 to 1.
                EXPECT_TRUE(v == 0.0f || v == 1.0f) << v;
                break;
            case ControlKind::ThreeWay:
                EXPECT_TRUE(v == -1.0f || v == 0.0f || v == 1.0f) << v;
                break;
            case ControlKind::Bipolar:
                EXPECT_TRUE(v >= -1.0f && v <= 1.0f) << v;
                break;
            case ControlKind::Continuous:
                EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
                if (index != kHpfFrq && !isOffThe127thGrid(c.name)) {
                    EXPECT_TRUE(isMultipleOf127th(v)) << v;
                }
                break;
            }
        }
    }
}

}  // namespace
}  // namespace synth_b::test
