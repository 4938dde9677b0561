/*
 * Builds a scratch plug-in copy with the bank named by FACTORY_BANK beside it, opens instances on
 * a chosen program, renders timed MIDI phrases through them block by block, and measures the
 * stereo result. play sends each block's due events with their frame offset before processing that
 * block, and appends the output. peakOf, rmsOf and lastAbove then read frame ranges of what play
 * returned.
 */
#include "ProgramRender.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "MidiTestEvents.h"

namespace synth_a::soundtest {

namespace fs = std::filesystem;

PluginWithBank::PluginWithBank() {
    const char* bank = std::getenv("FACTORY_BANK");
    // PLUGIN_DIR is only tested for presence here; the bank is copied beside the plug-in copy as
    // default.qv7ps.
    if (!std::getenv("PLUGIN_DIR") || !bank) throw std::runtime_error("PLUGIN_DIR and FACTORY_BANK must be set");
    plugin_ = testsupport::copyPlugin("vst_qv7.so", folder_.path());
    fs::copy_file(bank, folder_.file("default.qv7ps"));
}

PluginWithBank::~PluginWithBank() = default;

std::unique_ptr<vst2::HostedPlugin> PluginWithBank::open(int program) const {
    auto plugin = testsupport::loadPlugin(plugin_);
    // The program is set before start, so the instance begins processing already on it.
    plugin->setProgram(program);
    plugin->start(kRate, kBlock);
    return plugin;
}

// The chord sounds from 0 s to kPhraseEnd; the seven melody notes start every 0.25 s from 0.25 s
// and each lasts 0.2 s.
std::vector<PhraseEvent> standardPhrase() {
    std::vector<PhraseEvent> events;
    for (int note : {48, 52, 55}) {
        events.push_back({0.0, 0x90, note, 100});
        events.push_back({kPhraseEnd, 0x80, note, 0});
    }
    const int melody[] = {67, 72, 76, 74, 72, 79, 76};
    for (int i = 0; i < 7; ++i) {
        // For i = 6 the note starts at 1.75 s and is released at 1.95 s.
        const double start = 0.25 + 0.25 * i;
        events.push_back({start, 0x90, melody[i], 100});
        events.push_back({start + 0.2, 0x80, melody[i], 0});
    }
    // play walks events in order, so they must be sorted by time; the stable sort keeps same-time
    // events in push order, so the note-ons at 0 s stay 48, 52, 55.
    std::stable_sort(events.begin(), events.end(),
                     [](const PhraseEvent& a, const PhraseEvent& b) { return a.seconds < b.seconds; });
    return events;
}

std::vector<PhraseEvent> loudChord() {
    std::vector<PhraseEvent> events;
    for (int note : {48, 52, 55, 60, 64, 67}) events.push_back({0.0, 0x90, note, 127});
    for (int note : {48, 52, 55, 60, 64, 67}) events.push_back({2.0, 0x80, note, 0});
    return events;
}

// events must not be empty and must be sorted by seconds, since the last event's time bounds the
// render.
Stereo play(vst2::HostedPlugin& plugin, const std::vector<PhraseEvent>& events, double maxSeconds,
            float silence, double quietSeconds) {
    Stereo out;
    std::vector<float> l(kBlock), r(kBlock);
    float* outputs[2] = {l.data(), r.data()};
    // Rendering runs in whole blocks, so output can pass maxFrames: 6 s gives 264600 frames and
    // 1034 blocks, 264704 frames.
    const size_t maxFrames = static_cast<size_t>(maxSeconds * kRate);
    const size_t quietFrames = static_cast<size_t>(quietSeconds * kRate);
    const size_t lastEvent = static_cast<size_t>(events.back().seconds * kRate);
    size_t next = 0, lastLoud = 0;
    while (out.size() < maxFrames) {
        const size_t start = out.size();
        std::vector<vst2::VstMidiEvent> block;
        // An event at 0.25 s is frame 11025; it falls in the block starting at 11008 and is sent
        // with offset 17.
        for (; next < events.size() && static_cast<size_t>(events[next].seconds * kRate) < start + kBlock; ++next) {
            const auto offset = static_cast<int32_t>(static_cast<size_t>(events[next].seconds * kRate) - start);
            block.push_back(testsupport::midiEvent(events[next].status, events[next].note, events[next].velocity,
                                                   offset));
        }
        if (!block.empty()) plugin.sendEvents(block);
        plugin.processReplacing(outputs, kBlock);
        out.left.insert(out.left.end(), l.begin(), l.end());
        out.right.insert(out.right.end(), r.begin(), r.end());
        // Non-finite samples count as loud, so broken output does not end the render early.
        for (int i = 0; i < kBlock; ++i)
            if (std::fabs(l[i]) > silence || std::fabs(r[i]) > silence || !std::isfinite(l[i] + r[i]))
                lastLoud = start + i;
        // For the standard phrase the last event is frame 132300; if the sound has died by then, a
        // 1 s quiet time stops once the output passes 176400 frames, after 690 blocks.
        if (next == events.size() && start > lastEvent && out.size() > std::max(lastLoud, lastEvent) + quietFrames)
            break;
    }
    return out;
}

// to is clamped to the audio length, so the defaults cover all of it.
float peakOf(const Stereo& audio, size_t from, size_t to) {
    float p = 0.f;
    for (size_t i = from; i < std::min(to, audio.size()); ++i)
        p = std::max({p, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
    return p;
}

float rmsOf(const Stereo& audio, size_t from, size_t to) {
    double sum = 0.0;
    to = std::min(to, audio.size());
    for (size_t i = from; i < to; ++i)
        sum += double(audio.left[i]) * audio.left[i] + double(audio.right[i]) * audio.right[i];
    // Both channels are averaged together, hence the factor 2; an empty or inverted range gives 0.
    return to > from ? static_cast<float>(std::sqrt(sum / (2.0 * double(to - from)))) : 0.f;
}

// A loud sample only at from, or none at all, gives 0; the last loud frame at from + 44100 gives
// 1.0.
double lastAbove(const Stereo& audio, float level, size_t from) {
    size_t last = from;
    for (size_t i = from; i < audio.size(); ++i)
        if (std::fabs(audio.left[i]) > level || std::fabs(audio.right[i]) > level) last = i;
    return double(last - from) / kRate;
}

}  // namespace synth_a::soundtest
