// The three oscillators of a voice with their unison copies. Each oscillator
// reads what is already in the voice buffer and combines its own wave with it
// (add, ring-modulate or frequency-modulate), drives and clips the result and
// scales it by its amplitude; so the order of copies and oscillators shapes the
// sound. Called on the audio thread once per voice block.
#pragma once

#include <cstdint>

#include "synth_a/engine/LookupTables.h"
#include "synth_a/engine/Modulation.h"
#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/Parameters.h"

namespace synth_a {

constexpr int kOscillatorCount = 3;
constexpr int kMaxUnison = 9;
constexpr int kOscillatorStates = kOscillatorCount * kMaxUnison;  // copy u, osc k at 3u + k

struct OscillatorState {
    float leftPhase = 0.f;  // radians, carried from block to block
    float rightPhase = 0.f;
    float leftAmp = 0.f;  // amplitude reached at the end of the last block
    float rightAmp = 0.f;
    float newAmp = 0.f;     // working values of the side being rendered
    float frequency = 0.f;  // Hz, detune applied
    float threshold = 0.f;  // pulse threshold, also the wavetable frame selector
    float phase = 0.f;
};

// One oscillator's parameters, read once per voice block.
struct OscillatorSettings {
    int combine, waveform, ampLfo, ampEnv, pitchLfo, pitchEnv, octave, semitone, panLaw, panLfo,
        panEnv;
    float drive, pulseWidth, pwmRate, phaseLeft, phaseRight, fmStrength, amplitude, pitch,
        detuneLeft, detuneRight, pan, keyTracking;
};

OscillatorSettings readOscillatorSettings(const ParameterSet& parameters, int oscillator);

// What the oscillators need to know about their voice for one block.
struct OscillatorVoice {
    float frequency;  // current (gliding) note frequency, Hz
    float velocity;
    bool gate;  // key held
    const Modulation* modulation;
    const LookupTables* tables;
    int sampleRate;
    float pwmTimer[2];  // left, right
    // Pitch bend and vibrato of the block, as frequency factors at its start
    // and end; they scale the oscillators that follow the note.
    float pitchStart = 1.f;
    float pitchEnd = 1.f;
};

struct UnisonSettings {
    int count;  // 1..9
    float detune;
    float spread;
};

UnisonSettings readUnisonSettings(const ParameterSet& parameters);

// While the pitch moves (bend, vibrato) a side's block is played in this many
// slices, each at the frequency of its middle, so the pitch glides instead of
// stepping once per block.
constexpr int kSweepSlices = 8;

// One side of one oscillator copy over a block: its settings, resolved at the
// block start, and how far its loop has got, so that the block can be rendered
// in pieces of any size with the same samples. (No member initialisers: it
// lives in voice memory that is touched only when the voice plays.)
struct SideCursor {
    float phase;
    float amp;      // amplitude ramp: current value and step per sample
    float ampStep;
    float drive;    // ring modulation squares it at each wrap
    float fm;       // frequency-modulation depth
    float threshold;
    const float* table;        // sine table or wavetable frame
    float inc[kSweepSlices];   // phase step per sample in each slice
    int16_t stretchEnd;        // end of the current stretch up to a wrap, -1 = none yet
    bool stretchWraps;         // the stretch ends at a wrap (not at a slice end)
    uint8_t waveform;
    uint8_t combine;
    uint8_t slices;            // 1, or kSweepSlices while the pitch moves
    uint8_t silentSlices;      // bit j: slice j has frequency 0 (only the ramp moves)
};

// The sounding copies of a voice's oscillators over one block.
struct OscillatorBlock {
    SideCursor sides[2 * kOscillatorStates];  // left and right of each sounding copy, in order
    int8_t stateOf[kOscillatorStates];        // state index of each sounding copy
    int copies;
};

// Block start: resolves every sounding copy (frequencies, thresholds, amplitude
// ramps) and stores the amplitudes the copies reach at the block end. Returns
// the number of sides that sound.
int startOscillatorBlock(OscillatorBlock& block, OscillatorState (&states)[kOscillatorStates],
                         const OscillatorSettings (&settings)[kOscillatorCount],
                         const UnisonSettings& unison, const OscillatorVoice& voice);
// Adds samples [from, to) of the block into left/right (block buffers, indexed
// from the block start).
void renderOscillatorRange(OscillatorBlock& block, float* left, float* right, int from, int to);
// The ways of running the loop over the sides: one sample of one side at a
// time, or several sides and samples at once with SSE2 or AVX2. All give the
// same samples; renderOscillatorRange takes the fastest the processor has.
enum class OscillatorPath { Scalar, Sse2, Avx2 };
bool oscillatorPathAvailable(OscillatorPath path);
OscillatorPath fastestOscillatorPath();
void renderOscillatorRangeScalar(OscillatorBlock& block, float* left, float* right, int from,
                                 int to);
void renderOscillatorRangeOn(OscillatorPath path, OscillatorBlock& block, float* left,
                             float* right, int from, int to);
// Block end: the phases reached go back into the states.
void finishOscillatorBlock(const OscillatorBlock& block,
                           OscillatorState (&states)[kOscillatorStates]);

// Renders every active copy of every oscillator into left/right (256 samples
// each). Returns the number of sides that sound.
int renderOscillators(OscillatorState (&states)[kOscillatorStates],
                      const OscillatorSettings (&settings)[kOscillatorCount],
                      const UnisonSettings& unison, const OscillatorVoice& voice, float* left,
                      float* right);

// ---- building blocks, exposed for tests ----

// Frequency of one side before the 0.5 factor of the renderer (Hz, detune
// applied). pitchFactor (bend and vibrato) scales a note-following oscillator.
float sideFrequency(const OscillatorSettings& s, const OscillatorVoice& voice, bool rightSide,
                    double unisonDetune, float pitchFactor = 1.f);
// The note frequency an oscillator follows: "Keytr" 1 is the note itself, 0
// is middle C on every key, and larger values stretch the keyboard around
// middle C.
float keyTrackedFrequency(float noteFrequency, float keyTracking, const LookupTables& tables);
// Pan gain of one side, with unison spread.
float sideGain(const OscillatorSettings& s, const OscillatorVoice& voice, bool rightSide,
               double unisonSpread);
// Pulse threshold (also the wavetable frame selector) for a side's PWM timer.
float sideThreshold(const OscillatorSettings& s, float pwmTimer);

// Renders one side over one block. amplitude ramps from previousAmp to newAmp.
// Returns the running phase at the end.
float renderSide(const OscillatorSettings& s, const LookupTables& tables, int sampleRate,
                 float frequency, float threshold, float phase, float previousAmp, float newAmp,
                 float* buffer);

}  // namespace synth_a
