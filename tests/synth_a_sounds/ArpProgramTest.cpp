// An arpeggiated factory program, through the plug-in: two held keys play one
// after the other in the program's note order, on the steps its pattern
// switches on, one sixteenth of its tempo apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "synth_a/engine/Parameters.h"
#include "ProgramRender.h"

namespace synth_a::soundtest {
namespace {

constexpr const char* kProgram = "AR Classic Up";

int findProgram(vst2::HostedPlugin& plugin, const std::string& name) {
    for (int p = 0; p < plugin.numPrograms(); ++p)
        if (plugin.programName(p) == name) return p;
    return -1;
}

// A parameter of the current program as the engine reads it.
float realParameter(vst2::HostedPlugin& plugin, int index) {
    ParameterSet set;
    resetParameterSet(set);
    set.setNorm(index, plugin.getParameter(index));
    return set.real(index);
}
int integerParameter(vst2::HostedPlugin& plugin, int index) {
    ParameterSet set;
    resetParameterSet(set);
    set.setNorm(index, plugin.getParameter(index));
    return set.integer(index);
}

// Note sounding during each step when keys are held in arrival order `held`:
// the pattern advances every step, the note list only on steps that play.
std::vector<int> expectedNotes(vst2::HostedPlugin& plugin, std::vector<int> held, int steps) {
    const int order = integerParameter(plugin, param::ArpNoteOrder);
    if (order == 1) std::reverse(held.begin(), held.end());
    if (order == 2) std::sort(held.rbegin(), held.rend());
    if (order == 3) std::sort(held.begin(), held.end());
    const int length = integerParameter(plugin, param::ArpLength);
    const bool reset = integerParameter(plugin, param::ArpPatternReset) != 0;
    std::vector<int> notes;
    int step = 0, position = 0, sounding = -1;
    for (int i = 0; i < steps; ++i) {
        if (realParameter(plugin, param::ArpPattern1 + step) != 0.f) {
            sounding = held[position];
            if (++position == static_cast<int>(held.size())) {
                position = 0;
                if (reset) step = -1;
            }
        }
        notes.push_back(sounding);
        step = (step + 1) % length;
    }
    return notes;
}

double noteFrequency(int note) { return 16.35 * std::pow(2.0, note / 12.0) * 0.5; }

// Normalised autocorrelation of the left channel at one period of frequency.
double periodicity(const Stereo& audio, size_t from, size_t to, double frequency) {
    const size_t lag = static_cast<size_t>(std::lround(kRate / frequency));
    double product = 0.0, energy = 0.0;
    for (size_t i = from; i + lag < to; ++i) {
        product += double(audio.left[i]) * audio.left[i + lag];
        energy += double(audio.left[i]) * audio.left[i];
    }
    return energy > 0.0 ? product / energy : 0.0;
}

TEST(ArpeggiatedProgram, PlaysItsPatternInItsNoteOrderAtItsTempo) {
    PluginWithBank bank;
    auto probe = bank.open(0);
    const int program = findProgram(*probe, kProgram);
    ASSERT_GE(program, 0) << kProgram << " is not in the factory bank";
    auto plugin = bank.open(program);
    ASSERT_NE(integerParameter(*plugin, param::ArpMode), 0);
    ASSERT_NE(integerParameter(*plugin, param::ArpTime), 0);

    const int high = 64, low = 57;  // pressed high first: the order shows whether it is followed
    const int steps = 24;
    const double stepSeconds = 15.0 / integerParameter(*plugin, param::ArpTempo);
    const Stereo audio = play(*plugin, {{0.0, 0x90, high, 100}, {0.0, 0x90, low, 100},
                                        {steps * stepSeconds, 0x80, high, 0}, {steps * stepSeconds, 0x80, low, 0}},
                              steps * stepSeconds + 0.5);
    const std::vector<int> expected = expectedNotes(*plugin, {high, low}, steps);
    for (int k = 0; k < steps; ++k) {
        if (expected[k] < 0) continue;  // nothing has played yet
        // A window inside the step, clear of the block-sized jitter at its edges.
        const size_t from = static_cast<size_t>((k * stepSeconds + 0.03) * kRate);
        const size_t to = static_cast<size_t>(((k + 1) * stepSeconds - 0.01) * kRate);
        const int other = expected[k] == high ? low : high;
        EXPECT_GT(periodicity(audio, from, to, noteFrequency(expected[k])),
                  periodicity(audio, from, to, noteFrequency(other)) + 0.3)
            << "step " << k << " should sound note " << expected[k];
    }
}

}  // namespace
}  // namespace synth_a::soundtest
