#include "synth_a/engine/effects/ArpSequencer.h"

#include <algorithm>

namespace synth_a {
namespace {

constexpr int kArpSteps = 32;
constexpr int kFullVelocity = 128;  // velocity factor 1.0

enum NoteOrder { AsPlayed = 0, Reversed = 1, HighToLow = 2, LowToHigh = 3 };

// Removes slot i; the later notes move down and the last slot empties.
void removeSlot(ArpState& s, int i) {
    for (int j = i; j < kArpHeldNotes - 1; ++j) s.held[j] = s.held[j + 1];
    s.held[kArpHeldNotes - 1] = -1;
    --s.heldCount;
}

bool stepIsOn(const ParameterSet& p, int step) {
    return step >= 0 && step < kArpSteps && p.real(param::ArpPattern1 + step) != 0.f;
}

float stepLength(const ParameterSet& p) {
    // A sixteenth note at "ArpTempo"; with "ArpTime" 0 every call is a step.
    return p.integer(param::ArpTime) != 0 ? 15.f / static_cast<float>(p.integer(param::ArpTempo))
                                          : 0.f;
}

void playStep(ArpState& s, const ParameterSet& p, int channel, const ArpVoiceControl& control) {
    // A release may have shortened the list under the position.
    if (s.position >= s.heldCount) s.position = 0;
    const int note = s.ordered[s.position];
    if (s.lastNote != 0) control.releaseNote(control.engine, channel, s.lastNote);
    control.startVoice(control.engine, s.program, channel, note, kFullVelocity);
    s.lastNote = note;
    if (++s.position >= s.heldCount) {
        s.position = 0;
        if (p.integer(param::ArpPatternReset) != 0) s.step = 0;
    }
}

}  // namespace

void sequencerOrderNotes(ArpState& s, const ParameterSet& p) {
    const int n = s.heldCount;
    std::fill(s.ordered, s.ordered + kArpHeldNotes, -1);
    std::copy(s.held, s.held + n, s.ordered);
    switch (p.integer(param::ArpNoteOrder)) {
        case Reversed:
            std::reverse(s.ordered, s.ordered + n);
            break;
        // Equal notes are indistinguishable, so an unstable sort orders them
        // the same; std::stable_sort would take a buffer from the heap on the
        // audio thread.
        case HighToLow:
            std::sort(s.ordered, s.ordered + n, [](int a, int b) { return a > b; });
            break;
        case LowToHigh:
            std::sort(s.ordered, s.ordered + n);
            break;
        default:  // as played
            break;
    }
}

void sequencerNoteOn(ArpState& s, int program, const ParameterSet& p, int note) {
    if (s.heldCount >= kArpHeldNotes) removeSlot(s, 0);
    if (s.heldCount == 0) {
        s.step = 0;
        s.position = 0;
        s.time = 0.f;
        s.pending = 1;
    }
    s.held[s.heldCount++] = note;
    sequencerOrderNotes(s, p);
    s.program = program;
}

void sequencerNoteOff(ArpState& s, const ParameterSet& p, int note) {
    bool removed = false;
    // A copy that moves down into the slot just emptied is not looked at again.
    for (int i = 0; i < s.heldCount; ++i) {
        if (s.held[i] != note) continue;
        removeSlot(s, i);
        removed = true;
    }
    if (!removed) return;
    s.pending = 1;
    sequencerOrderNotes(s, p);
    if (s.heldCount == 0) s.program = -1;
}

void sequencerAdvance(ArpState& s, const ParameterSet& p, float seconds, int channel,
                      const ArpVoiceControl& control) {
    if (s.program < 0 || s.heldCount == 0) return;
    const float length = stepLength(p);
    s.time += seconds;
    if (s.time >= length) {
        s.pending = 1;
        s.time -= length;
        if (++s.step >= p.integer(param::ArpLength)) s.step = 0;
    }
    if (s.pending == 0) return;
    if (stepIsOn(p, s.step)) playStep(s, p, channel, control);
    s.pending = 0;
}

}  // namespace synth_a
