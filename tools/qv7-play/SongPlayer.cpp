/*
 * Plays a song through the synth engine into a sink of audio chunks. playSong checks the song's
 * length and loads each used channel's settings into a fresh engine. render then turns the song's
 * events into frame times, rendering audio up to each event's frame before feeding it to the
 * engine. After the last event it keeps rendering until the output has been quiet long enough or a
 * maximum tail is reached. The sink can stop playback at any chunk by returning false.
 */
#include "SongPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "synth_a/engine/SynthEngine.h"

namespace qv7play {
namespace {

using synth_a::SynthEngine;

struct TimedMessage {
    uint64_t frame;
    int channel;
    uint8_t bytes[3];
};

constexpr int kChunk = 256;
constexpr float kSilence = 1e-4f;

std::vector<TimedMessage> scheduleNotes(const synth_a::Song& song, int sampleRate) {
    std::vector<TimedMessage> messages;
    for (int k = 0; k < synth_a::kSongChannels; ++k) {
        for (const synth_a::SongEvent& e : song.channels[k]) {
            // Ticks become frames through milliseconds, in 64-bit integers with the division last.
            // For example, tick 100 with a 10 ms tick at 48000 Hz gives 100 * 10 * 48000 / 1000 =
            // 48000 frames.
            uint64_t frame = static_cast<uint64_t>(e.tick) * synth_a::kMillisecondsPerTick *
                             static_cast<uint64_t>(sampleRate) / 1000u;
            // The channel number goes into the low nibble of the status byte.
            messages.push_back({frame, k, {static_cast<uint8_t>(e.command | k), e.note, e.velocity}});
        }
    }
    // The stable sort keeps events at the same frame in channel order, and within a channel in
    // song order.
    std::stable_sort(messages.begin(), messages.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.frame < b.frame; });
    return messages;
}

// Renders the used channels chunk by chunk into the sink.
class Mixer {
public:
    // Keeps references to engine, used and sink, so all three must outlive the mixer.
    Mixer(SynthEngine& engine, const bool (&used)[synth_a::kSongChannels], const ChunkSink& sink)
        : engine_(engine), used_(used), sink_(sink) {}

    // Renders up to frame end; false when the sink gave up.
    bool renderTo(uint64_t end) {
        // Nothing is rendered when end is not past rendered_, so messages sharing a frame are sent
        // back to back.
        while (rendered_ < end) {
            // Chunks hold at most kChunk frames, so 600 frames from 0 go out as 256, 256 and 88.
            int frames = static_cast<int>(std::min<uint64_t>(kChunk, end - rendered_));
            // The buffers are cleared because the engine adds each channel into them.
            std::fill_n(left_, frames, 0.f);
            std::fill_n(right_, frames, 0.f);
            for (int k = 0; k < synth_a::kSongChannels; ++k)
                if (used_[k]) engine_.render(k, left_, right_, frames, synth_a::RenderMode::Add);
            // The largest absolute sample of the latest chunk, which render uses to detect
            // silence.
            lastPeak_ = 0.f;
            for (int i = 0; i < frames; ++i) lastPeak_ = std::max({lastPeak_, std::fabs(left_[i]), std::fabs(right_[i])});
            if (!sink_(left_, right_, frames)) return false;
            // rendered_ advances only after the sink has accepted the chunk.
            rendered_ += static_cast<uint64_t>(frames);
        }
        return true;
    }
    uint64_t rendered() const { return rendered_; }
    float lastPeak() const { return lastPeak_; }

private:
    SynthEngine& engine_;
    const bool (&used_)[synth_a::kSongChannels];
    const ChunkSink& sink_;
    uint64_t rendered_ = 0;
    float lastPeak_ = 0.f;
    float left_[kChunk];
    float right_[kChunk];
};

bool loadSettings(SynthEngine& engine, const synth_a::Song& song,
                  const std::vector<synth_a::InstanceSettings>& settings, bool (&used)[synth_a::kSongChannels],
                  std::string& error) {
    for (int k = 0; k < synth_a::kSongChannels; ++k) {
        // A channel counts as used only if it has events; unused channels get no settings and are
        // not rendered.
        used[k] = !song.channels[k].empty();
        if (!used[k]) continue;
        // Settings are indexed by channel, so a used channel needs a record at its own position.
        if (static_cast<std::size_t>(k) >= settings.size()) {
            error = "song channel " + std::to_string(k) + " has notes but the settings file holds only " +
                    std::to_string(settings.size()) + " records";
            return false;
        }
        for (int i = 0; i < synth_a::kParameterCount; ++i) engine.setParameter(k, i, settings[k].norms[i]);
    }
    return true;
}

bool render(SynthEngine& engine, const synth_a::Song& song, const bool (&used)[synth_a::kSongChannels],
            const PlayOptions& options, const ChunkSink& sink) {
    Mixer mixer(engine, used, sink);
    for (const TimedMessage& m : scheduleNotes(song, options.sampleRate)) {
        if (!mixer.renderTo(m.frame)) return false;
        // Sent with a count of 1 on its own channel once the audio before its frame is out, so it
        // takes effect from that frame on.
        engine.midiInput(m.bytes, 1, m.channel);
    }
    const uint64_t lastEvent = mixer.rendered();
    const auto maxTail = static_cast<uint64_t>(options.maxTailSeconds * options.sampleRate);
    const auto silenceToStop = static_cast<uint64_t>(options.silenceToStopSeconds * options.sampleRate);
    uint64_t silentSince = lastEvent;
    // The tail stops at whichever limit comes first: maxTail frames after the last event, or
    // silenceToStop frames since the last chunk peaking above kSilence. With a silenceToStop of
    // zero, no tail is rendered.
    while (mixer.rendered() < lastEvent + maxTail && mixer.rendered() - silentSince < silenceToStop) {
        // Tail chunks are whole kChunk frames, so the tail may overrun either limit by up to one
        // chunk.
        if (!mixer.renderTo(mixer.rendered() + kChunk)) return false;
        if (mixer.lastPeak() > kSilence) silentSince = mixer.rendered();
    }
    return true;
}

double songSeconds(const synth_a::Song& song) {
    uint32_t last = 0;
    for (const auto& channel : song.channels)
        if (!channel.empty()) last = std::max(last, channel.back().tick);
    // Uses the last event of each channel as that channel's end and converts the latest such tick
    // to seconds.
    return last * (synth_a::kMillisecondsPerTick / 1000.0);
}

}  // namespace

bool playSong(const synth_a::Song& song, const std::vector<synth_a::InstanceSettings>& settings,
              const PlayOptions& options, const ChunkSink& sink, std::string& error) {
    // Checked before any engine is created, so an over-long song costs no rendering.
    if (songSeconds(song) > options.maxSongSeconds) {
        error = "song lasts " + std::to_string(static_cast<long>(songSeconds(song))) + " s, more than the " +
                std::to_string(static_cast<long>(options.maxSongSeconds)) + " s a recording can hold";
        return false;
    }
    SynthEngine* engine = SynthEngine::create();
    engine->setSampleRate(options.sampleRate);
    bool used[synth_a::kSongChannels] = {};
    bool ok = loadSettings(*engine, song, settings, used, error);
    // render is skipped when loading settings failed, which keeps that error; a render failure
    // means the sink returned false.
    if (ok && !render(*engine, song, used, options, sink)) {
        error = "writing the audio failed";
        ok = false;
    }
    // Freed on both the success and the failure path once the engine has been created.
    SynthEngine::free(engine);
    return ok;
}

}  // namespace qv7play
