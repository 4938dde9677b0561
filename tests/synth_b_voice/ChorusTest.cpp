#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoiceRig.h"

namespace synth_b::test {
namespace {

float rateHz(CorvelChorus& chorus, const char* line = "A") {
    Chorus& c = std::string(line) == "A" ? chorus.chorusA : chorus.chorusB;
    return ownValue(c, "frq") * chorus.context->nyquist;
}
float effectLevel(const CorvelChorus& chorus) { return ownValue(chorus.chorusMix, "amp1"); }

TEST(ChorusButtons, RatesAndMixFollowTheButtons) {
    struct Step {
        const char* button;
        float value;
        float rate;   // Hz, both lines, both sides
        float level;  // of the two delay lines in the mix
    };
    const std::vector<std::vector<Step>> sequences = {
        {{"chorus_I_switch", 1, 0.55f, 1}, {"chorus_II_switch", 1, 10, 1},
         {"chorus_I_switch", 0, 1.5f, 1}, {"chorus_II_switch", 0, 1.5f, 0}},
        {{"chorus_II_switch", 1, 1.5f, 1}, {"chorus_I_switch", 1, 10, 1},
         {"chorus_II_switch", 0, 0.55f, 1}, {"chorus_I_switch", 0, 0.55f, 0}},
        // Only a press of the off button switches off (the button at rest
        // changes nothing); the rate stays.
        {{"chorus_I_switch", 1, 0.55f, 1}, {"chorus_off_switch", 0, 0.55f, 1},
         {"chorus_off_switch", 1, 0.55f, 0}, {"chorus_II_switch", 1, 1.5f, 1},
         {"chorus_off_switch", 1, 1.5f, 0}},
    };
    for (const auto& sequence : sequences) {
        VoiceRig rig;
        EXPECT_EQ(effectLevel(*rig.chorusLeft), 0.0f);  // off at construction
        for (const Step& step : sequence) {
            SCOPED_TRACE(std::string(step.button) + " " + std::to_string(step.value));
            rig.set(step.button, step.value);
            for (CorvelChorus* side : {rig.chorusLeft.get(), rig.chorusRight.get()}) {
                EXPECT_FLOAT_EQ(rateHz(*side, "A"), step.rate);
                EXPECT_FLOAT_EQ(rateHz(*side, "B"), step.rate);
                EXPECT_EQ(effectLevel(*side), step.level);
                EXPECT_EQ(ownValue(side->chorusMix, "amp2"), step.level);
                EXPECT_EQ(ownValue(side->chorusMix, "amp0"), 1.0f);
            }
        }
    }
}

TEST(ChorusButtons, SidesModulateWithOppositeSigns) {
    VoiceRig rig;
    EXPECT_EQ(ownValue(rig.chorusLeft->chorusA, "amp"), 0.025f);
    EXPECT_EQ(ownValue(rig.chorusLeft->chorusB, "amp"), 0.025f);
    EXPECT_EQ(ownValue(rig.chorusRight->chorusA, "amp"), -0.025f);
    EXPECT_EQ(ownValue(rig.chorusRight->chorusB, "amp"), -0.025f);
    for (CorvelChorus* side : {rig.chorusLeft.get(), rig.chorusRight.get()}) {
        EXPECT_EQ(ownValue(side->chorusA, "zro"), 0.5f);
        EXPECT_EQ(ownValue(side->chorusB, "zro"), 0.45f);
        EXPECT_EQ(side->findOutput("sigleft"), side->chorusMix.findOutput("sigleft"));
    }
}

// A steady input comes out of each full delay line unchanged, so the mix is
// the dry level alone with the effect off and three times it with it on.
TEST(ChorusSound, MixesDryAndBothLines) {
    ProcessContext context;
    context.setSampleRate(44100);
    struct Dry : GravoObject {
        explicit Dry(ProcessContext* ctx) : GravoObject(ctx, ObjectKind::Passive) {
            addOutput("sig", nullptr, true)->value = 0.5f;
        }
        const char* getTypeName() const override { return "Dry"; }
    } dry(&context);
    CorvelChorus chorus(&dry, 0);
    const float* out = &chorus.findOutput("sigleft")->value;
    context.process(2000);
    EXPECT_EQ(*out, 0.5f);
    chorus.setInput("I", 1.0f);
    context.process(2000);
    EXPECT_FLOAT_EQ(*out, 1.5f);
    chorus.setInput("off", 1.0f);
    context.process(1);
    EXPECT_EQ(*out, 0.5f);
}

}  // namespace
}  // namespace synth_b::test
