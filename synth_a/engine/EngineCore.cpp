/*
 * Builds, tears down and re-rates an EngineCore. Creation acquires the shared tables before
 * anything derived from them, sizes voice memory and channel effects for the current sample rate,
 * and leaves every channel quiet with no open block or waiting MIDI. Freeing releases the channels
 * first and the tables last. A rate change first finishes the open block.
 */
#include "synth_a/engine/EngineCore.h"

#include <cstring>

#include "os/ZeroedPages.h"

namespace synth_a {

void createEngineCore(EngineCore& e) {
    e.tables = acquireLookupTables();
    // Tuning comes from the tables, so the tables are acquired first.
    e.tuning = standardNoteTuning(*e.tables);
    for (Program& p : e.programs) createProgram(p);
    for (Voice& v : e.voices) createVoice(v);
    createVoiceMemory(e.voiceMemory, e.sampleRate);
    os::mapPagesIn(e.voiceBlocks, sizeof(VoiceBlock) * kFirstChordVoices);
    for (ChannelStrip& c : e.channels) {
        std::memset(c.left, 0, sizeof c.left);
        std::memset(c.right, 0, sizeof c.right);
        c.position = 0;
        c.rendered = 0;
        c.blockVoiceCount = 0;
        c.quiet = kQuietStart;
        c.fxProgram = -1;
        arpReset(c.arp);
        c.effects = createChannelEffectState();
        prepareChannelEffects(*c.effects, e.sampleRate);
    }
    std::memset(e.scratchLeft, 0, sizeof e.scratchLeft);
    std::memset(e.scratchRight, 0, sizeof e.scratchRight);
    e.time = 0.f;
    e.openChannel = -1;
    e.pending.count = 0;
}

void freeEngineCore(EngineCore& e) {
    for (ChannelStrip& c : e.channels) {
        freeChannelEffectState(c.effects);
        c.effects = nullptr;
    }
    // Render pointers are cleared before the voice memory, which holds the voices' render state,
    // is released.
    for (Voice& v : e.voices) v.render = nullptr;
    freeVoiceMemory(e.voiceMemory);
    for (Program& p : e.programs) freeProgram(p);
    // Tables are released only if they were acquired, and the pointer is reset, so a second free
    // releases nothing.
    if (e.tables) releaseLookupTables();
    e.tables = nullptr;
}

void setEngineSampleRate(EngineCore& e, int sampleRate) {
    if (sampleRate < 1) return;  // a zero rate would divide by zero everywhere
    completeOpenBlock(e);  // the block under way keeps the rate it started with
    e.sampleRate = sampleRate;
    growVoiceCombLines(e.voiceMemory, e.voices, sampleRate);
    for (ChannelStrip& c : e.channels) prepareChannelEffects(*c.effects, sampleRate);
}

}  // namespace synth_a
