#include "RenderLoop.h"

#include <algorithm>
#include <cstring>

namespace vstrender {

RenderLoop::RenderLoop(vst2::HostedPlugin& plugin, const RenderSettings& settings)
    : plugin_(plugin), settings_(settings) {
    settings_.blockSize = std::max(1, settings_.blockSize);
    size_t outputs = static_cast<size_t>(std::max(0, plugin_.numOutputs()));
    buffers_.assign(outputs, std::vector<float>(static_cast<size_t>(settings_.blockSize), 0.f));
    for (auto& buffer : buffers_) pointers_.push_back(buffer.data());
    blockEvents_.reserve(256);
    // Plug-ins from before processReplacing only offer the accumulating call;
    // it adds to zeroed buffers and so gives the same result.
    replacing_ = (plugin_.flags() & vst2::kFlagCanReplacing) != 0 && plugin_.effect()->processReplacing;
}

// Blocks follow a fixed grid of blockSize frames; with splitAtEvents a block is
// cut short where an event falls inside it.
int RenderLoop::nextBlockLength(const EventSchedule& schedule, int64_t position, size_t nextEvent) const {
    int64_t length = std::min<int64_t>(settings_.blockSize - position % settings_.blockSize,
                                       schedule.totalFrames - position);
    if (settings_.splitAtEvents) {
        // Events on this very frame go with this block; the cut is at the next later one.
        while (nextEvent < schedule.events.size() && schedule.events[nextEvent].frame <= position) ++nextEvent;
        if (nextEvent < schedule.events.size())
            length = std::min(length, schedule.events[nextEvent].frame - position);
    }
    return static_cast<int>(length);
}

void RenderLoop::updateTransport(const EventSchedule& schedule, int64_t position) {
    if (!schedule.tempoMap) return;
    double seconds = static_cast<double>(position) / schedule.sampleRate;
    vst2::HostTransport& transport = plugin_.transport();
    transport.tempo = schedule.tempoMap->tempoAt(seconds);
    midi::TempoMap::TimeSignature signature = schedule.tempoMap->timeSignatureAt(seconds);
    transport.timeSigNumerator = signature.numerator;
    transport.timeSigDenominator = signature.denominator;
}

void RenderLoop::process(int frames) {
    if (replacing_) {
        plugin_.processReplacing(pointers_.data(), frames);
        return;
    }
    for (auto& buffer : buffers_) std::fill(buffer.begin(), buffer.begin() + frames, 0.f);
    plugin_.processAccumulating(pointers_.data(), frames);
}

bool RenderLoop::run(const EventSchedule& schedule, AudioSink& sink, RenderProgress* progress, std::string& error) {
    size_t nextEvent = 0;
    int64_t position = 0;
    const int channels = static_cast<int>(buffers_.size());
    while (position < schedule.totalFrames) {
        int frames = nextBlockLength(schedule, position, nextEvent);
        blockEvents_.clear();
        while (nextEvent < schedule.events.size() && schedule.events[nextEvent].frame < position + frames) {
            vst2::VstMidiEvent event = schedule.events[nextEvent].event;
            // An event before the start (none in a schedule built from a file)
            // is played at once rather than dropped.
            event.deltaFrames = static_cast<int32_t>(std::max<int64_t>(0, schedule.events[nextEvent].frame - position));
            blockEvents_.push_back(event);
            ++nextEvent;
        }
        updateTransport(schedule, position);
        if (!blockEvents_.empty()) plugin_.sendEvents(blockEvents_);
        process(frames);
        if (!sink.write(pointers_.data(), channels, frames, error)) return false;
        position += frames;
        if (progress) progress->update(position, schedule.totalFrames);
    }
    if (progress) progress->finish();
    return true;
}

}  // namespace vstrender
