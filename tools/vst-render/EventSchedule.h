// What one render plays: the MIDI file's channel messages placed on frames at
// one sample rate, and how many frames the render lasts.
#pragma once

#include <cstdint>
#include <vector>

#include "MidiFile.h"
#include "vst2/Vst2Abi.h"

namespace vstrender {

struct ScheduledEvent {
    int64_t frame = 0;  // from the start of the render
    vst2::VstMidiEvent event{};  // deltaFrames is filled per block by the render loop
};

struct EventSchedule {
    std::vector<ScheduledEvent> events;  // in playing order
    int64_t totalFrames = 0;
    int sampleRate = 44100;
    const midi::TempoMap* tempoMap = nullptr;  // for the host transport; may be null

    // The file's events at this rate; the render lasts until the later of the
    // last event and the end of the longest track, plus the tail.
    static EventSchedule fromMidiFile(const midi::MidiFile& file, int sampleRate, double tailSeconds);
};

vst2::VstMidiEvent makeMidiEvent(const uint8_t* bytes, int size);

}  // namespace vstrender
