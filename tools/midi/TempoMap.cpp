/*
 * Builds the tick-to-seconds map of a MIDI file. Tempo and time-signature changes are collected in
 * any order; finish() sorts them, keeps one tempo per tick and stamps each change with its time in
 * seconds. The lookups then binary-search those sorted lists. A file with SMPTE timing skips the
 * tempo list entirely and scales ticks by one fixed tick length. Apart from the SMPTE case, every
 * lookup relies on finish() having run, because they read the seconds it fills in.
 */
#include "TempoMap.h"

#include <algorithm>

namespace midi {

void TempoMap::setSmpte(double framesPerSecond, int ticksPerFrame) {
    // Example: 25 frames per second at 40 ticks per frame gives 1/1000 s per tick. A non-zero
    // value here is what switches secondsAt and tempoAt to SMPTE time.
    smpteTickSeconds_ = 1.0 / (framesPerSecond * ticksPerFrame);
}

void TempoMap::addTempo(int64_t tick, uint32_t microsPerQuarter) {
    if (microsPerQuarter == 0) return;  // a zero tempo would stop time; keep the one in force
    changes_.push_back({tick, microsPerQuarter, 0.0});
}

void TempoMap::addTimeSignature(int64_t tick, int numerator, int denominator) {
    if (numerator <= 0 || denominator <= 0) return;
    signatures_.push_back({tick, numerator, denominator, 0.0});
}

void TempoMap::finish() {
    auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
    // A stable sort keeps file order among changes at equal ticks, which the merge below relies on
    // so that the last one wins.
    std::stable_sort(changes_.begin(), changes_.end(), byTick);
    std::stable_sort(signatures_.begin(), signatures_.end(), byTick);
    // Of several tempo changes at one tick the last one in file order holds.
    std::vector<Change> merged;
    for (const Change& c : changes_) {
        if (!merged.empty() && merged.back().tick == c.tick)
            merged.back() = c;
        else
            merged.push_back(c);
    }
    changes_ = std::move(merged);
    // Each change's time follows from the one before it.
    double seconds = 0.0;
    int64_t previousTick = 0;
    uint32_t tempo = kDefaultMicrosPerQuarter;
    for (Change& c : changes_) {
        // Each stretch is timed with the tempo in force before this change. Example: at 480 ticks
        // per quarter, a first change at tick 960 under the default 500000 µs lands at 960 *
        // 500000e-6 / 480 = 1 s.
        seconds += ticksToSeconds(c.tick - previousTick, tempo);
        c.seconds = seconds;
        previousTick = c.tick;
        tempo = c.microsPerQuarter;
    }
    // Signatures are timed only after every tempo change has its seconds, since secondsAt reads
    // them.
    for (TimeSignature& s : signatures_) s.seconds = secondsAt(s.tick);
}

double TempoMap::ticksToSeconds(int64_t ticks, uint32_t microsPerQuarter) const {
    return static_cast<double>(ticks) * microsPerQuarter * 1e-6 / ticksPerQuarter_;
}

double TempoMap::secondsAt(int64_t tick) const {
    // In SMPTE time tempo changes are not consulted at all.
    if (smpteTickSeconds_ > 0.0) return static_cast<double>(tick) * smpteTickSeconds_;
    // upper_bound finds the first change strictly after tick, so a change exactly at tick is the
    // one in force.
    auto after = std::upper_bound(changes_.begin(), changes_.end(), tick,
                                  [](int64_t t, const Change& c) { return t < c.tick; });
    // Before the first change, the default tempo runs from tick 0.
    if (after == changes_.begin()) return ticksToSeconds(tick, kDefaultMicrosPerQuarter);
    const Change& inForce = *(after - 1);
    return inForce.seconds + ticksToSeconds(tick - inForce.tick, inForce.microsPerQuarter);
}

double TempoMap::tempoAt(double seconds) const {
    if (smpteTickSeconds_ > 0.0) return 60e6 / kDefaultMicrosPerQuarter;
    auto after = std::upper_bound(changes_.begin(), changes_.end(), seconds,
                                  [](double s, const Change& c) { return s < c.seconds; });
    // Searches by the seconds finish() stored, so it gives the default tempo until finish() has
    // run.
    uint32_t tempo = after == changes_.begin() ? kDefaultMicrosPerQuarter : (after - 1)->microsPerQuarter;
    return 60e6 / tempo;
}

TempoMap::TimeSignature TempoMap::timeSignatureAt(double seconds) const {
    auto after = std::upper_bound(signatures_.begin(), signatures_.end(), seconds,
                                  [](double s, const TimeSignature& t) { return s < t.seconds; });
    // Before any signature, or with none at all, 4/4 is assumed, with tick and seconds 0.
    return after == signatures_.begin() ? TimeSignature{0, 4, 4, 0.0} : *(after - 1);
}

}  // namespace midi
