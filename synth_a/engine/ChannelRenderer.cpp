// Channel rendering: the voices and the effect chain work in 256-sample blocks
// whose settings are fixed at the block start, and each block is rendered in
// the pieces the host asks for, so a host call costs in proportion to its
// frames and every buffer size gives the same samples. Audio thread only.
#include <algorithm>
#include <cstring>

#include "synth_a/engine/EngineCore.h"

namespace synth_a {
namespace {

void addInto(float* out, const float* in, int n) {
    for (int i = 0; i < n; ++i) out[i] += in[i];
}

// Only positive samples above 0.01 count as sound.
bool blockSilent(const float* left, const float* right) {
    bool loud = false;
    for (int i = 0; i < kBlockSize; ++i) loud |= (left[i] > 0.01f) | (right[i] > 0.01f);
    return !loud;
}

// Once per block handed to the host, so the count of silent blocks does not
// depend on the host's buffer size.
void updateQuiet(ChannelStrip& c, bool silent) {
    if (c.quiet == kQuietPlaying) return;
    if (silent) c.quiet = c.quiet < kQuietStart ? kQuietStart : std::min(c.quiet + 1, kQuietAsleep);
    else if (c.quiet >= kQuietStart) c.quiet = kQuietStart;
}

// The block start: the channel's bend and wheel, then every active voice of the
// channel in index order (glide, modulation, oscillator, noise and filter
// settings; a voice with nothing sounding is freed), then the effect settings
// of the program the voices play.
void startBlock(EngineCore& e, int channel) {
    ChannelStrip& c = e.channels[channel];
    advanceExpressionBlock(c.expression, e.sampleRate);
    c.blockVoiceCount = 0;
    for (int i = 0; i < kVoiceCount; ++i) {
        Voice& v = e.voices[i];
        if (!v.active || v.channel != channel) continue;
        glideVoice(v);
        c.fxProgram = v.program;
        Program& program = e.programs[v.program];
        if (!startVoiceBlock(v, e.voiceBlocks[i], program, *e.tables, e.sampleRate,
                             voiceExpression(c.expression, program.parameters))) {
            freeVoice(v, &program.parameters);
            continue;
        }
        c.blockVoices[c.blockVoiceCount++] = static_cast<int16_t>(i);
    }
    if (c.fxProgram >= 0) {
        Program& fx = e.programs[c.fxProgram];
        startChannelEffects(*c.effects, *fx.effects, fx.parameters, e.sampleRate);
    }
    c.rendered = 0;
    e.openChannel = channel;
}

void finishBlock(EngineCore& e, ChannelStrip& c) {
    for (int i = 0; i < c.blockVoiceCount; ++i) {
        const int index = c.blockVoices[i];
        finishVoiceBlock(e.voices[index], e.voiceBlocks[index]);
    }
    if (c.fxProgram >= 0) finishChannelEffects(*c.effects);
    e.openChannel = -1;
}

// Renders the channel's block on to sample `to`: each voice into the scratch
// pair and mixed, then the effect chain over the mix.
void renderUpTo(EngineCore& e, int channel, int to) {
    ChannelStrip& c = e.channels[channel];
    const int from = c.rendered;
    const int n = to - from;
    if (n <= 0) return;
    std::memset(c.left + from, 0, sizeof(float) * n);
    std::memset(c.right + from, 0, sizeof(float) * n);
    for (int i = 0; i < c.blockVoiceCount; ++i) {
        std::memset(e.scratchLeft + from, 0, sizeof(float) * n);
        std::memset(e.scratchRight + from, 0, sizeof(float) * n);
        const int index = c.blockVoices[i];
        renderVoiceRange(e.voices[index], e.voiceBlocks[index], e.scratchLeft, e.scratchRight, from,
                         to);
        addInto(c.left + from, e.scratchLeft + from, n);
        addInto(c.right + from, e.scratchRight + from, n);
    }
    if (c.fxProgram >= 0) {
        Program& fx = e.programs[c.fxProgram];
        runChannelEffectsRange(*c.effects, *fx.effects, *e.tables, c.left, c.right, from, to);
    }
    c.rendered = to;
    if (to == kBlockSize) finishBlock(e, c);
}

// A new block of the channel: the MIDI that waited for it (which may wake the
// channel), then, unless the channel sleeps, the arpeggiator's step for the
// block and the block's settings. False when the channel sleeps.
bool beginBlock(EngineCore& e, int channel) {
    applyPendingMidi(e);
    if (e.channels[channel].quiet >= kQuietAsleep) return false;  // nothing is processed
    advanceArpeggiator(e, channel, static_cast<float>(kBlockSize) / static_cast<float>(e.sampleRate));
    startBlock(e, channel);
    return true;
}

}  // namespace

void completeOpenBlock(EngineCore& e) {
    if (e.openChannel >= 0) renderUpTo(e, e.openChannel, kBlockSize);
}

void renderChannelBlock(EngineCore& e, int channel) {
    startBlock(e, channel);
    renderUpTo(e, channel, kBlockSize);
}

void renderChannel(EngineCore& e, int channel, float* left, float* right, int frames,
                   bool replace) {
    if (frames <= 0) return;
    if (replace) {
        std::memset(left, 0, sizeof(float) * frames);
        std::memset(right, 0, sizeof(float) * frames);
    }
    if (channel < 0 || channel >= kChannelCount) return;
    e.time += static_cast<float>(frames) / static_cast<float>(e.sampleRate);
    if (e.openChannel != channel) {
        completeOpenBlock(e);  // another channel's block: as if it had been rendered whole
        applyPendingMidi(e);
    }
    ChannelStrip& c = e.channels[channel];

    int offset = 0;
    while (offset < frames) {
        if (c.position == 0 && c.rendered == 0 && !beginBlock(e, channel)) return;
        const int g = std::min(frames - offset, kBlockSize - c.position);
        renderUpTo(e, channel, c.position + g);
        addInto(left + offset, c.left + c.position, g);
        addInto(right + offset, c.right + c.position, g);
        c.position += g;
        offset += g;
        if (c.position == kBlockSize) {
            updateQuiet(c, blockSilent(c.left, c.right));
            c.position = 0;
            c.rendered = 0;
        }
    }
}

}  // namespace synth_a
