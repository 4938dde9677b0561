// Program 0, "Brass", on one voice of the sound graph: its filter envelope
// opens the cutoff into the range a brass patch speaks in while the envelope
// attacks, over the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VoiceRig.h"
#include "synth_b/instrument/FactoryPrograms.h"

namespace synth_b::test {
namespace {

double cutoffHz(const CorvelVoice& voice) {
    const float position = ownValue(voice.vcf, "cutoff");
    const int entry = std::min(static_cast<int>(position * 4800.0f), 4799);
    return 110.0 * std::pow(16000.0 / 110.0, entry / 4799.0);
}

void loadProgram(VoiceRig& rig, const ProgramRecord& record) {
    for (const ProgramControl& c : kProgramLoadOrder)
        rig.set(c.name, c.field ? record.*c.field : c.fixedValue);
}

TEST(BrassFilter, EnvelopeOpensTheCutoffToHundredsOfHertzWithinTheAttack) {
    // Sounding pitches (the program plays an octave up) and the band the
    // cutoff reaches at the top of the attack.
    struct Case {
        double hz, low, high;
    };
    const Case cases[] = {{261.63, 300, 700}, {523.25, 800, 1500}, {1046.5, 2500, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        VoiceRig rig;
        loadProgram(rig, factoryPrograms()[0]);
        rig.key(0, static_cast<float>(c.hz), 100.0f / 127.0f);
        const double atKeyDown = cutoffHz(rig.voice());
        // Attack 3/127 rises to the velocity in about 40 ms.
        double highest = 0.0;
        for (int control = 0; control < 64; ++control) {
            rig.run(32);
            highest = std::max(highest, cutoffHz(rig.voice()));
        }
        EXPECT_GE(highest, c.low);
        EXPECT_LE(highest, c.high);
        EXPECT_GT(highest, atKeyDown * 1.15) << "the envelope opens the filter";
        rig.run(44100);  // settles on the sustain level, below the peak
        EXPECT_LT(cutoffHz(rig.voice()), highest);
        EXPECT_GT(cutoffHz(rig.voice()), atKeyDown);
    }
}

}  // namespace
}  // namespace synth_b::test
