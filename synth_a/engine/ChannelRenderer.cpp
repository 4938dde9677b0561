// Channel rendering: voices are rendered and mixed in fixed 256-sample blocks,
// then the effect chain runs, and the block is handed to the host in whatever
// sizes it asks for. Audio thread only.
#include <algorithm>
#include <cstring>

#include "EngineCore.h"

namespace synth_a {
namespace {

void addInto(float* out, const float* in, int n) {
    for (int i = 0; i < n; ++i) out[i] += in[i];
}

// Only positive samples above 0.01 count as sound.
bool segmentSilent(const float* left, const float* right, int n) {
    bool loud = false;
    for (int i = 0; i < n; ++i) loud |= (left[i] > 0.01f) | (right[i] > 0.01f);
    return !loud;
}

void updateQuiet(ChannelStrip& c, bool silent) {
    if (c.quiet == kQuietPlaying) return;
    // The count stops at asleep: a render call that spans several segments must
    // not step past it, or the channel would never be seen asleep.
    if (silent) c.quiet = c.quiet < kQuietStart ? kQuietStart : std::min(c.quiet + 1, kQuietAsleep);
    else if (c.quiet >= kQuietStart) c.quiet = kQuietStart;
}

}  // namespace

void renderChannelBlock(EngineCore& e, int channel) {
    ChannelStrip& c = e.channels[channel];
    std::memset(c.left, 0, sizeof c.left);
    std::memset(c.right, 0, sizeof c.right);
    advanceExpressionBlock(c.expression, e.sampleRate);
    for (Voice& v : e.voices) {
        if (!v.active || v.channel != channel) continue;
        glideVoice(v);
        std::memset(e.scratchLeft, 0, sizeof e.scratchLeft);
        std::memset(e.scratchRight, 0, sizeof e.scratchRight);
        c.fxProgram = v.program;
        Program& program = e.programs[v.program];
        if (!renderVoice(v, program, *e.tables, e.sampleRate, e.scratchLeft, e.scratchRight,
                         voiceExpression(c.expression, program.parameters))) {
            freeVoice(v, &program.parameters);
            continue;
        }
        addInto(c.left, e.scratchLeft, kBlockSize);
        addInto(c.right, e.scratchRight, kBlockSize);
    }
    if (c.fxProgram >= 0) {
        Program& fx = e.programs[c.fxProgram];
        runChannelEffects(*c.effects, *fx.effects, fx.parameters, *e.tables, e.sampleRate, c.left,
                          c.right);
    }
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
    ChannelStrip& c = e.channels[channel];
    if (c.quiet >= kQuietAsleep) return;
    advanceArpeggiator(e, channel, static_cast<float>(frames) / static_cast<float>(e.sampleRate));

    int offset = 0;
    while (offset < frames) {
        if (c.position == 0) renderChannelBlock(e, channel);
        const int g = std::min(frames - offset, kBlockSize - c.position);
        addInto(left + offset, c.left + c.position, g);
        addInto(right + offset, c.right + c.position, g);
        updateQuiet(c, segmentSilent(c.left + c.position, c.right + c.position, g));
        c.position += g;
        if (c.position == kBlockSize) c.position = 0;
        offset += g;
    }
}

}  // namespace synth_a
