// The core of vst-render: drives a started plug-in through an event schedule
// block by block and hands its output to a sink. Tests call it directly.
#pragma once

#include <string>
#include <vector>

#include "AudioSink.h"
#include "EventSchedule.h"
#include "RenderProgress.h"
#include "vst2/host/HostedPlugin.h"

namespace vstrender {

struct RenderSettings {
    int blockSize = 512;
    // Cut a block where an event falls, so that the event arrives with
    // deltaFrames 0 at the start of the next process call: for plug-ins that
    // act on events only at block starts.
    bool splitAtEvents = false;
};

class RenderLoop {
public:
    RenderLoop(vst2::HostedPlugin& plugin, const RenderSettings& settings);

    // Renders schedule.totalFrames frames. The plug-in must be started
    // (HostedPlugin::start) with at least settings.blockSize as its block size.
    bool run(const EventSchedule& schedule, AudioSink& sink, RenderProgress* progress, std::string& error);

private:
    int nextBlockLength(const EventSchedule& schedule, int64_t position, size_t nextEvent) const;
    void updateTransport(const EventSchedule& schedule, int64_t position);
    void process(int frames);

    vst2::HostedPlugin& plugin_;
    RenderSettings settings_;
    std::vector<std::vector<float>> buffers_;
    std::vector<float*> pointers_;
    std::vector<vst2::VstMidiEvent> blockEvents_;
    bool replacing_;
};

}  // namespace vstrender
