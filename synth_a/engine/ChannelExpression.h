// What a player's hands do to one MIDI channel besides the keys: the pitch-bend
// wheel, the modulation wheel and the sustain pedal, and the fixed-rate vibrato
// that the modulation wheel fades in. One record per channel strip; MIDI input
// changes it between render calls, the channel's block renderer reads it once
// per 256-sample block. Audio thread only.
#pragma once

#include <bitset>
#include <cstdint>

#include "synth_a/engine/Parameters.h"

namespace synth_a {

// Full wheel with "MOD:Vibr" 1 swings the pitch this far above and below.
constexpr float kWheelVibratoSemitones = 0.5f;
constexpr float kWheelVibratoHz = 5.5f;
// Full wheel with a "MOD:*Fr" amount of 1 raises a filter's frequency this far.
constexpr float kWheelCutoffOctaves = 3.f;
// Full wheel with a resonance or Q amount of 1 adds this to the resonance.
constexpr float kWheelResonance = 0.5f;
// Full wheel with "MOD:Glid" 1 lengthens the glide by this many seconds.
constexpr float kWheelGlideSeconds = 0.5f;

struct ChannelExpression {
    float bend = 0.f;   // -1 .. +8191/8192, from the latest 14-bit pitch-bend message
    float wheel = 0.f;  // 0 .. 1, controller 1
    bool pedalDown = false;
    std::bitset<128> heldByPedal;  // keys released while the pedal was down

    // The values of the block being rendered, at its start and its end; voices
    // sweep between them so that neither bend nor vibrato steps per block.
    float bendStart = 0.f, bendEnd = 0.f;
    float vibratoStart = 0.f, vibratoEnd = 0.f;  // wheel x vibrato wave, -1..1
    float vibratoPhase = 0.f;                     // cycles, 0..1
};

// Centre is 8192 (lsb 0, msb 64); 0 is the lowest bend, 16383 the highest.
void setPitchBend(ChannelExpression& expression, int lsb, int msb);
void setModWheel(ChannelExpression& expression, int value);

// Once per channel block, before any voice of the channel renders.
void advanceExpressionBlock(ChannelExpression& expression, int sampleRate);

// What one voice of a program takes from its channel for one block.
struct VoiceExpression {
    float pitchStart = 1.f;  // frequency factor at the block start (bend and vibrato)
    float pitchEnd = 1.f;    // ... and at its end
    float wheel = 0.f;       // for the filters' wheel amounts
};

VoiceExpression voiceExpression(const ChannelExpression& expression,
                                const ParameterSet& parameters);

// Glide time in seconds: "Glide" lengthened by the wheel times "MOD:Glid".
float wheelGlideSeconds(const ChannelExpression& expression, const ParameterSet& parameters);

}  // namespace synth_a
