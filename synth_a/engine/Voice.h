// One voice of the shared pool: the note it plays, its glide, and its render
// state (modulation, oscillators, noise gains, filters and comb).
#pragma once

#include <cstdint>

#include "synth_a/engine/Biquad.h"
#include "synth_a/engine/ChannelExpression.h"
#include "synth_a/engine/CombFilter.h"
#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Modulation.h"
#include "synth_a/engine/NoiseSource.h"
#include "synth_a/engine/Oscillator.h"
#include "synth_a/engine/Program.h"
#include "synth_a/engine/VoiceFilterSettings.h"

namespace synth_a {

constexpr int kVoiceCount = 256;

// Everything a voice's block needs after its start: the block is rendered in
// pieces from this, so changes to the program's parameters reach the voice at
// its next block start only. Kept beside the voice pool (EngineCore), not in
// the voice, so that the records of voices that never play take no memory.
struct VoiceBlock {
    OscillatorBlock oscillators;
    NoiseBlock noise;
    VoiceFilterSettings filters;
};

struct VoiceRender {
    Modulation modulation;
    OscillatorState oscillators[kOscillatorStates];
    BiquadState filters[kFilterCount];
    CombState comb;
    NoiseGains noise;
    float pwmTimer[2] = {};  // seconds; left never reset, right = time since the last reset
    // Not initialised, written before they are read:
    float parallelLeft[kBlockSize];  // scratch pair of the parallel filter routing
    float parallelRight[kBlockSize];
};

struct Voice {
    int32_t active = 0;
    int32_t program = -1;  // index of the program the voice was started with, -1 = none
    int32_t channel = 0;
    uint8_t gate = 0;
    uint8_t note = 0;
    float frequency = 440.f;  // current (gliding) frequency, Hz
    float velocity = 1.f;
    float targetFrequency = 0.f;
    float glideDistance = 0.f;
    float glideStep = 0.f;  // Hz per block
    // In the engine's voice memory (VoiceMemory.h), set up when the voice
    // first plays; null until then. A voice that never plays keeps only the
    // fields above.
    VoiceRender* render = nullptr;
};

// A free voice that has never played (no render state yet).
void createVoice(Voice& voice);

// Back to free: clears everything a new note must not inherit. parameters are
// those of the voice's program (for the LFO retrigger switches), or null.
// This and resetStolenVoice take a voice that has played (as every active one has).
void freeVoice(Voice& voice, const ParameterSet* parameters);
// Taken over for a new note: like freeing, but the oscillator phases and
// amplitudes stay so the new note ramps from the old level.
void resetStolenVoice(Voice& voice, const ParameterSet& parameters);

// Once per block before rendering: moves the frequency toward the target.
void glideVoice(Voice& voice);

// A block in pieces. startVoiceBlock steps the modulation and resolves the
// oscillators, noise and filters; it returns false when nothing sounds (the
// voice should then be freed and has nothing in the block). renderVoiceRange
// adds samples [from, to) into the block buffers left/right (cleared by the
// caller); finishVoiceBlock stores where the oscillators got to.
bool startVoiceBlock(Voice& voice, VoiceBlock& block, Program& program, const LookupTables& tables,
                     int sampleRate, const VoiceExpression& expression = {});
void renderVoiceRange(Voice& voice, VoiceBlock& block, float* left, float* right, int from, int to);
void finishVoiceBlock(Voice& voice, const VoiceBlock& block);

// Renders one whole block into left/right (cleared by the caller). Returns false
// when nothing sounded: the voice should then be freed and the block discarded.
// expression carries the channel's bend, vibrato and wheel for this block.
bool renderVoice(Voice& voice, Program& program, const LookupTables& tables, int sampleRate,
                 float* left, float* right, const VoiceExpression& expression = {});

}  // namespace synth_a
