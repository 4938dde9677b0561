// The engine's records: 128 programs, the pool of 256 voices and the sixteen
// MIDI-channel strips, with the operations that play notes and render channel
// blocks. SynthEngine wraps this for the plug-in shell; tests, benchmarks and the
// song player may use it directly.
#pragma once

#include <cstdint>

#include "synth_a/engine/Arpeggiator.h"
#include "synth_a/engine/ChannelEffects.h"
#include "synth_a/engine/ChannelExpression.h"
#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/NoteTuning.h"
#include "synth_a/engine/PendingMidi.h"
#include "synth_a/engine/Program.h"
#include "synth_a/engine/Voice.h"
#include "synth_a/engine/VoiceMemory.h"

namespace synth_a {

constexpr int kQuietPlaying = 1;   // a note is held: no silence test
constexpr int kQuietStart = 3;     // first silent segment
constexpr int kQuietAsleep = 1000;  // channel sleeps: nothing is processed

struct ChannelStrip {
    float left[kBlockSize];  // the channel's current mixed block
    float right[kBlockSize];
    int32_t position = 0;  // samples of the block already handed to the host (0-255)
    // Samples of the block rendered so far (position..256); 0 until the block
    // starts. The block is rendered as the host asks for it, so a call costs in
    // proportion to its frames.
    int32_t rendered = 0;
    int16_t blockVoices[kVoiceCount];  // the voices of the block, in index order
    int32_t blockVoiceCount = 0;
    int32_t quiet = kQuietStart;
    int32_t fxProgram = -1;  // program whose effect settings the channel uses
    ArpState arp;
    ChannelEffectState* effects = nullptr;
    ChannelExpression expression;  // bend, wheel, sustain pedal
};

struct EngineCore {
    const LookupTables* tables = nullptr;
    NoteTuning tuning;  // this instance's keyboard; replaced only between blocks
    Program programs[kProgramCount];
    Voice voices[kVoiceCount];
    VoiceMemory voiceMemory;  // the voices' render state and comb lines
    VoiceBlock voiceBlocks[kVoiceCount];  // the block under way of each voice (not initialised)
    ChannelStrip channels[kChannelCount];
    float scratchLeft[kBlockSize];  // one voice's block
    float scratchRight[kBlockSize];
    int32_t sampleRate = 44100;
    float time = 0.f;  // seconds, advanced by every render call
    int32_t openChannel = -1;  // the channel whose block is partly rendered, -1 = none
    PendingMidi pending;       // MIDI waiting for the next block start
};

// Construction: shared tables, empty programs, free voices, quiet channels.
void createEngineCore(EngineCore& engine);
void freeEngineCore(EngineCore& engine);

// Not on the audio thread while it renders: sizes the comb lines and the channel
// effects for the new rate. Rates below 1 are ignored.
void setEngineSampleRate(EngineCore& engine, int sampleRate);

// ---- notes (audio thread) ----

// Three-byte MIDI messages for the given program (0-127; others ignore the call).
// Applied at once while no channel's block is partly rendered; otherwise they
// wait, in order, for the next block start.
void engineMidiInput(EngineCore& engine, const uint8_t* bytes, int messageCount, int program);
// The shell's all notes off for a channel, in order with the MIDI.
void requestAllNotesOff(EngineCore& engine, int channel);
// Applies the waiting MIDI (only while no block is partly rendered).
void applyPendingMidi(EngineCore& engine);
// Controllers: 1 modulation wheel, 64 sustain pedal, 120 all sound off,
// 121 reset controllers, 123 and 126 all notes off; others are ignored.
void engineController(EngineCore& engine, int channel, int controller, int value);
void enginePitchBend(EngineCore& engine, int channel, int lsb, int msb);
void engineNoteOn(EngineCore& engine, int program, int channel, int note, int velocity);
void engineNoteOff(EngineCore& engine, int channel, int note);
void engineAllNotesOff(EngineCore& engine, int channel);
// Note on and note off without the arpeggiator routing (the arpeggiator's own).
void startNote(EngineCore& engine, int program, int channel, int note, int velocity);
void releaseNote(EngineCore& engine, int channel, int note);
// Starts (or steals) a voice for the note; returns its index or -1 when dropped.
int startVoice(EngineCore& engine, int program, int channel, int note, int velocity);
// Advances the channel's arpeggiator when it follows a program with "ArpMode" on.
void advanceArpeggiator(EngineCore& engine, int channel, float seconds);

// ---- rendering (audio thread) ----

// Fills (replace) or adds to left/right with frames samples of one channel.
// Each 256-sample block starts (modulation, voice and effect settings, waiting
// MIDI, arpeggiator) when its first sample is asked for, and is rendered only
// as far as the host has asked.
void renderChannel(EngineCore& engine, int channel, float* left, float* right, int frames,
                   bool replace);
// Renders the rest of a partly rendered block ahead (a switch to another
// channel, a full MIDI queue, a new sample rate), so that what follows applies
// at the next block start as it would have.
void completeOpenBlock(EngineCore& engine);
// Makes the channel's next 256-sample block at once: voices, mix, effects.
void renderChannelBlock(EngineCore& engine, int channel);

}  // namespace synth_a
