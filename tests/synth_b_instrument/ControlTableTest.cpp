/*
 * Checks how host parameter values and control values convert for each ControlKind, in both
 * directions. Also checks the fixed layout of CorvelControl's 208 outputs: their names, labels and
 * kinds, and lookup by index and by name. The case tables double as worked examples of each
 * conversion's thresholds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InstrumentFixture.h"
#include "synth_b/instrument/ControlKind.h"

namespace synth_b::test {
namespace {

TEST(ControlKind, HostValueConvertsByKindInBothDirections) {
    struct Case {
        ControlKind kind;
        float host;
        float control;  // host -> control
        float back;     // control -> host
    };
    // Switch turns on only above 0.1. ThreeWay gives -1 below 0.4, 0 from 0.4 to 0.6, and 1 above.
    // Bipolar maps h to 2h-1. Going back, -1, 0 and 1 become 0, 0.5 and 1, so a Bipolar 0.75 goes
    // to 0.5 and back to 0.75.
    const Case cases[] = {
        {ControlKind::Continuous, 0.0f, 0.0f, 0.0f},
        {ControlKind::Continuous, 0.37f, 0.37f, 0.37f},
        {ControlKind::Switch, 0.05f, 0.0f, 0.0f},
        {ControlKind::Switch, 0.1f, 0.0f, 0.0f},
        {ControlKind::Switch, 0.11f, 1.0f, 1.0f},
        {ControlKind::ThreeWay, 0.0f, -1.0f, 0.0f},
        {ControlKind::ThreeWay, 0.39f, -1.0f, 0.0f},
        {ControlKind::ThreeWay, 0.4f, 0.0f, 0.5f},
        {ControlKind::ThreeWay, 0.5f, 0.0f, 0.5f},
        {ControlKind::ThreeWay, 0.6f, 0.0f, 0.5f},
        {ControlKind::ThreeWay, 0.61f, 1.0f, 1.0f},
        {ControlKind::Bipolar, 0.0f, -1.0f, 0.0f},
        {ControlKind::Bipolar, 0.5f, 0.0f, 0.5f},
        {ControlKind::Bipolar, 0.75f, 0.5f, 0.75f},
        {ControlKind::Bipolar, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " host " << c.host);
        const float v = controlValueFromHost(c.kind, c.host);
        EXPECT_FLOAT_EQ(v, c.control);
        // The return trip starts from the converted value, so a Switch host value of 0.05 comes
        // back as 0, not 0.05.
        EXPECT_FLOAT_EQ(hostValueFromControl(c.kind, v), c.back);
    }
}

TEST(CorvelControl, DeclaresEveryOutputInIndexOrder) {
    ProcessContext context;
    CorvelControl control(&context, 6);
    // Labelled controls 0 to 54, unlabelled outputs 55 to 61, three per voice from 62 to 79, and
    // one per MIDI controller from 80 to 207: 55 + 7 + 18 + 128.
    ASSERT_EQ(control.outputCount(), 208);
    EXPECT_STREQ(control.getTypeName(), "CorvelControl");

    struct Named {
        int index;
        const char* name;
        const char* label;
        ControlKind kind;
    };
    const Named spots[] = {
        {0, "bender", "Pitch Bender", ControlKind::Bipolar},
        {5, "octave_transpose", "Transpose", ControlKind::ThreeWay},
        {25, "vcf_frq", "VCF Frequency", ControlKind::Continuous},
        {26, "vcf_res", "VCF Resoncance", ControlKind::Continuous},
        {31, "vca_mode", "VCA Mode", ControlKind::Switch},
        {49, "unisono", "UniSono", ControlKind::Switch},
        {53, "midi_velocity", "MIDI Velocity", ControlKind::Switch},
        {54, "arpeggio_sync", "Arpeggio Sync", ControlKind::Switch},
        {55, "patch_change", nullptr, ControlKind::Continuous},
        {61, "export_cc", nullptr, ControlKind::Continuous},
        {62, "voice0_pitch", nullptr, ControlKind::Continuous},
        {63, "voice0_gate", nullptr, ControlKind::Continuous},
        {79, "voice5_pan", nullptr, ControlKind::Continuous},
        {80, "control0_change", nullptr, ControlKind::Continuous},
        {207, "control127_change", nullptr, ControlKind::Continuous},
    };
    for (const Named& s : spots) {
        SCOPED_TRACE(s.name);
        const OutputPort* out = control.getOutput(s.index);
        EXPECT_EQ(out->name, s.name);
        if (s.label)
            EXPECT_STREQ(out->label, s.label);
        else
            EXPECT_EQ(out->label, nullptr);
        EXPECT_EQ(control.kindOf(s.index), s.kind);
        EXPECT_FALSE(out->signal);
    }
    // Every labelled control is found by its own name at its own index.
    for (int i = 0; i < kLabelledControlCount; ++i)
        EXPECT_EQ(control.findOutputIndex(kControlTable[static_cast<size_t>(i)].name), i);
    // Controller n sits at output 80 + n, so controller 74 is output 154.
    EXPECT_EQ(control.controllerOutput(74), control.getOutput(154));
    EXPECT_EQ(control.voicePanOutput(2)->name, "voice2_pan");
}

TEST(CorvelControl, ConvertsHostValuesByTheOutputsKind) {
    ProcessContext context;
    CorvelControl control(&context, 6);
    // Each result follows the output's kind. The three-way transpose maps 0.5 to 0, the bipolar
    // bender maps 0.25 to -0.5, and the saw switch turns on at 0.11.
    EXPECT_FLOAT_EQ(control.fromHostValue(kOctaveTranspose, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(control.fromHostValue(kBender, 0.25f), -0.5f);
    EXPECT_FLOAT_EQ(control.fromHostValue(kDcoSawSwitch, 0.11f), 1.0f);
    EXPECT_FLOAT_EQ(control.fromHostValue(kVcfFrq, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(control.fromHostValue(100, 0.3f), 0.3f);  // controller outputs are continuous
    // -1 on a three-way control converts back to host value 0.
    control.setControl(kOctaveTranspose, -1.0f);
    EXPECT_FLOAT_EQ(control.toHostValue(kOctaveTranspose), 0.0f);
    // These calls carry no expectation; the test only requires that an index outside 0 to 207, or
    // a negative one, is ignored without fault.
    control.setControl(1000, 1.0f);  // outside the output list: ignored
    control.setControl(-1, 1.0f);
}

}  // namespace
}  // namespace synth_b::test
