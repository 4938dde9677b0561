/*
 * Renders one note of a sound through a freshly loaded plug-in at a chosen rate and holds each
 * measured quantity against its value at 44.1 kHz. renderNote yields a NoteRender whose buffers
 * start at note on; expectSameSoundAtEveryRate renders the reference and every listed rate per
 * case, then applies each check's measure to each render, prints a table row, and expects the
 * value within that check's tolerance.
 */
#include "RateRendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace hosttest {
namespace {

constexpr int32_t kHostBlock = 512;
constexpr int kReferenceRate = 44100;
constexpr double kSettleSeconds = 0.1;

int32_t framesOf(double seconds, int sampleRate) {
    // Rounded to whole frames: 0.1 s at 88.2 kHz is 8820 frames.
    return static_cast<int32_t>(std::lround(seconds * sampleRate));
}

bool withinTolerance(const RateCheck& check, double reference, double value, int sampleRate) {
    switch (check.kind) {
    case RateCheck::Tolerance::Relative:
        // A fraction of the reference: 0.02 of 0.5 s allows 0.49 to 0.51 s.
        return std::fabs(value - reference) <= check.tolerance * std::fabs(reference);
    case RateCheck::Tolerance::Decibels: return std::fabs(value - reference) <= check.tolerance;
    case RateCheck::Tolerance::Samples: {
        const double expected = check.expected ? check.expected(sampleRate)
                                               : reference * sampleRate / kReferenceRate;
        return std::fabs(value - expected) <= check.tolerance;
    }
    }
    return false;
}

}  // namespace

NoteRender renderNote(Synth synth, int sampleRate, int program, const std::vector<ParameterValue>& sound,
                      int note, double holdSeconds, double tailSeconds) {
    // Each render loads its own copy in its own folder, so nothing carries over between rates or
    // cases.
    ScratchFolder folder;
    auto plugin = loadPlugin(copyPlugin(synth, folder.path()));
    plugin->start(sampleRate, kHostBlock);
    plugin->setProgram(program);
    for (const ParameterValue& p : sound) {
        const int32_t index = plugin->findParameter(p.name);
        // An unknown name stops the case instead of playing a different sound unnoticed.
        if (index < 0) throw std::runtime_error(std::string("no parameter ") + p.name);
        plugin->setParameter(index, p.norm);
    }
    NoteRender r;
    r.sampleRate = sampleRate;
    // The settings arrive with the first block; glides they start run for the
    // same time at every rate before the note.
    render(*plugin, framesOf(kSettleSeconds, sampleRate), kHostBlock, r.left, r.right);
    // The settling frames are dropped, so sample 0 of the render is the note on and noteOffSeconds
    // counts from it.
    r.left.clear();
    r.right.clear();
    plugin->sendEvents(chordOn({note}));
    render(*plugin, framesOf(holdSeconds, sampleRate), kHostBlock, r.left, r.right);
    // Held frames over the rate: 0.8 s at 48 kHz is 38400 frames, so 0.8 s.
    r.noteOffSeconds = static_cast<double>(r.left.size()) / sampleRate;
    plugin->sendEvents(chordOff({note}));
    render(*plugin, framesOf(tailSeconds, sampleRate), kHostBlock, r.left, r.right);
    return r;
}

void expectSameSoundAtEveryRate(Synth synth, const std::vector<RateCase>& cases,
                                const std::vector<int>& rates) {
    std::printf("%-44s %10s", "measure", "44100");
    for (int rate : rates) std::printf(" %10d", rate);
    std::printf("\n");
    for (const RateCase& c : cases) {
        std::map<int, NoteRender> renders;
        renders[kReferenceRate] = renderNote(synth, kReferenceRate, c.program, c.parameters, c.note,
                                             c.holdSeconds, c.tailSeconds);
        for (int rate : rates)
            renders[rate] = renderNote(synth, rate, c.program, c.parameters, c.note, c.holdSeconds, c.tailSeconds);
        for (const RateCheck& check : c.checks) {
            // Every value is measured and printed before any expectation, so the table is complete
            // even when a check fails.
            const double reference = check.measure(renders[kReferenceRate]);
            std::vector<double> values;
            for (int rate : rates) values.push_back(check.measure(renders[rate]));
            std::printf("%-44s %10.4f", (std::string(c.sound) + ": " + check.what).c_str(), reference);
            for (double value : values) std::printf(" %10.4f", value);
            std::printf("\n");
            for (size_t i = 0; i < rates.size(); ++i)
                EXPECT_TRUE(withinTolerance(check, reference, values[i], rates[i]))
                    << c.sound << ", " << check.what << " at " << rates[i] << " Hz: " << values[i]
                    << " against " << reference << " at 44100 Hz";
        }
    }
}

}  // namespace hosttest
