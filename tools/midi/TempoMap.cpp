#include "TempoMap.h"

#include <algorithm>

namespace midi {

void TempoMap::setSmpte(int framesPerSecond, int ticksPerFrame) {
    smpteTickSeconds_ = 1.0 / (static_cast<double>(framesPerSecond) * ticksPerFrame);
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
    for (Change& c : changes_) c.seconds = secondsAt(c.tick);
    for (TimeSignature& s : signatures_) s.seconds = secondsAt(s.tick);
}

double TempoMap::secondsAt(int64_t tick) const {
    if (smpteTickSeconds_ > 0.0) return static_cast<double>(tick) * smpteTickSeconds_;
    // Walk the segments; the changes before finish() has filled their seconds
    // are never consulted for anything but their ticks and tempi.
    double seconds = 0.0;
    int64_t segmentStart = 0;
    uint32_t tempo = kDefaultMicrosPerQuarter;
    const double perTickScale = 1e-6 / ticksPerQuarter_;
    for (const Change& c : changes_) {
        if (c.tick >= tick) break;
        seconds += static_cast<double>(c.tick - segmentStart) * tempo * perTickScale;
        segmentStart = c.tick;
        tempo = c.microsPerQuarter;
    }
    return seconds + static_cast<double>(tick - segmentStart) * tempo * perTickScale;
}

double TempoMap::tempoAt(double seconds) const {
    uint32_t tempo = kDefaultMicrosPerQuarter;
    if (smpteTickSeconds_ <= 0.0) {
        for (const Change& c : changes_) {
            if (c.seconds > seconds) break;
            tempo = c.microsPerQuarter;
        }
    }
    return 60e6 / tempo;
}

TempoMap::TimeSignature TempoMap::timeSignatureAt(double seconds) const {
    TimeSignature current{0, 4, 4, 0.0};
    for (const TimeSignature& s : signatures_) {
        if (s.seconds > seconds) break;
        current = s;
    }
    return current;
}

}  // namespace midi
