/*
 * Places each MIDI event of a parsed file on the frame nearest its time at one sample rate. The
 * render is sized to cover the file's length, the last event and the tail.
 */
#include "EventSchedule.h"

#include <algorithm>
#include <cmath>

namespace vstrender {

namespace {

// Rounds to the nearest frame: 0.5 s at 44100 Hz is frame 22050.
int64_t secondsToFrames(double seconds, int sampleRate) {
    return static_cast<int64_t>(std::llround(seconds * sampleRate));
}

}  // namespace

vst2::VstMidiEvent makeMidiEvent(const uint8_t* bytes, int size) {
    vst2::VstMidiEvent event{};
    event.type = vst2::kVstMidiType;
    event.byteSize = sizeof(vst2::VstMidiEvent);
    // Copies at most three bytes; the rest stay zero.
    for (int i = 0; i < size && i < 3; ++i) event.midiData[i] = static_cast<char>(bytes[i]);
    return event;
}

EventSchedule EventSchedule::fromMidiFile(const midi::MidiFile& file, int sampleRate, double tailSeconds) {
    EventSchedule schedule;
    schedule.sampleRate = sampleRate;
    schedule.tempoMap = &file.tempoMap();
    schedule.events.reserve(file.events().size());
    int64_t lastFrame = secondsToFrames(file.lengthSeconds(), sampleRate);
    for (const midi::MidiEvent& e : file.events()) {
        ScheduledEvent scheduled;
        scheduled.frame = secondsToFrames(e.seconds, sampleRate);
        scheduled.event = makeMidiEvent(e.bytes, e.size);
        lastFrame = std::max(lastFrame, scheduled.frame);
        schedule.events.push_back(scheduled);
    }
    // The frame of the last event is rendered too, then the tail after it.
    schedule.totalFrames = lastFrame + 1 + secondsToFrames(tailSeconds, sampleRate);
    return schedule;
}

}  // namespace vstrender
