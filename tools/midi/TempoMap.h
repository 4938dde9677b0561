// Tempo and time-signature changes of a MIDI file and the conversion of ticks
// to seconds. Ticks per quarter note come from the file header; SMPTE files
// (negative division) have a fixed tick length and ignore tempo events.
#pragma once

#include <cstdint>
#include <vector>

namespace midi {

class TempoMap {
public:
    static constexpr uint32_t kDefaultMicrosPerQuarter = 500000;  // 120 beats per minute

    struct Change {
        int64_t tick;
        uint32_t microsPerQuarter;
        double seconds;  // time of the change, filled by finish()
    };
    struct TimeSignature {
        int64_t tick;
        int numerator;
        int denominator;
        double seconds;  // filled by finish()
    };

    void setTicksPerQuarter(int ticks) { ticksPerQuarter_ = ticks; smpteTickSeconds_ = 0.0; }
    void setSmpte(double framesPerSecond, int ticksPerFrame);
    void addTempo(int64_t tick, uint32_t microsPerQuarter);
    void addTimeSignature(int64_t tick, int numerator, int denominator);
    // Sorts the changes (a later change at the same tick wins) and computes the
    // time of each; call once after the last add.
    void finish();

    double secondsAt(int64_t tick) const;
    // Valid after finish(). Tempo in beats per minute and time signature in
    // force at a time.
    double tempoAt(double seconds) const;
    TimeSignature timeSignatureAt(double seconds) const;
    const std::vector<Change>& changes() const { return changes_; }

private:
    double ticksToSeconds(int64_t ticks, uint32_t microsPerQuarter) const;

    int ticksPerQuarter_ = 480;
    double smpteTickSeconds_ = 0.0;  // non-zero for SMPTE time
    std::vector<Change> changes_;
    std::vector<TimeSignature> signatures_;
};

}  // namespace midi
