/*
 * Manages the life and block rendering of one pool voice. createVoice leaves render null, and a
 * voice gets its VoiceRender only on its first note, so freeVoice and resetStolenVoice, which
 * dereference render, need a voice that has played. Per block, glideVoice moves the pitch, then
 * startVoiceBlock steps the modulation and resolves oscillators, noise and filters into a
 * VoiceBlock. renderVoiceRange then adds any split of [0, kBlockSize), and finishVoiceBlock stores
 * where the oscillators got to; renderVoice runs all three for a whole block.
 */
#include "synth_a/engine/Voice.h"

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/VoiceFilters.h"

namespace synth_a {
namespace {

// frequency is not reset here: createVoice sets it, and a note start overwrites it through the
// glide set-up.
void clearNoteFields(Voice& v) {
    v.channel = 0;
    v.note = 0;
    v.velocity = 1.f;
    v.targetFrequency = 0.f;
    v.glideDistance = 0.f;
    v.glideStep = 0.f;
}

// What freeing and stealing both clear.
void clearSharedState(Voice& v, const ParameterSet* parameters) {
    VoiceRender& r = *v.render;
    for (EnvelopeState& e : r.modulation.envelope) resetEnvelope(e);
    // With null parameters the LFOs are left as they are; otherwise the program's retrigger
    // switches decide.
    if (parameters) retriggerLfos(r.modulation, *parameters);
    for (BiquadState& f : r.filters) clearBiquadMemories(f);
    clearCombState(r.comb);
    r.noise = NoiseGains{};
    // Only the right timer restarts, so pwmTimer[1] is the time since the last free or steal,
    // which voiceToSteal compares; the left timer keeps running.
    r.pwmTimer[1] = 0.f;
}

}  // namespace

void createVoice(Voice& voice) {
    voice.active = 0;
    voice.program = -1;
    voice.gate = 0;
    clearNoteFields(voice);
    voice.frequency = 440.f;
    voice.render = nullptr;
}

void freeVoice(Voice& v, const ParameterSet* parameters) {
    v.active = 0;
    v.gate = 0;
    clearNoteFields(v);
    clearSharedState(v, parameters);
    // Unlike stealing, freeing also drops the oscillator phases and amplitudes.
    for (OscillatorState& o : v.render->oscillators) o = OscillatorState{};
}

void resetStolenVoice(Voice& v, const ParameterSet& parameters) {
    v.active = 1;
    v.gate = 1;
    clearNoteFields(v);
    clearSharedState(v, &parameters);
}

void glideVoice(Voice& v) {
    // glideStep carries the sign of the distance and the clamps stop any overshoot: 440 Hz toward
    // 220 Hz with step -55 reaches 220 after four blocks and then stays.
    if (v.frequency > v.targetFrequency) {
        v.frequency += v.glideStep;
        if (v.frequency < v.targetFrequency) v.frequency = v.targetFrequency;
    } else if (v.frequency < v.targetFrequency) {
        v.frequency += v.glideStep;
        if (v.frequency > v.targetFrequency) v.frequency = v.targetFrequency;
    }
}

bool startVoiceBlock(Voice& v, VoiceBlock& b, Program& program, const LookupTables& tables,
                     int sampleRate, const VoiceExpression& expression) {
    const ParameterSet& p = program.parameters;
    VoiceRender& r = *v.render;
    stepModulation(r.modulation, p, tables, sampleRate);

    OscillatorSettings settings[kOscillatorCount];
    for (int k = 0; k < kOscillatorCount; ++k) settings[k] = readOscillatorSettings(p, k);
    const OscillatorVoice context{v.frequency,   v.velocity,
                                  v.gate != 0,   &r.modulation,
                                  &tables,       sampleRate,
                                  {r.pwmTimer[0], r.pwmTimer[1]},
                                  expression.pitchStart, expression.pitchEnd};
    int sounding =
        startOscillatorBlock(b.oscillators, r.oscillators, settings, readUnisonSettings(p), context);
    if (startNoiseBlock(b.noise, program.noise, r.noise, p, r.modulation, tables, v.velocity,
                        v.gate != 0))
        ++sounding;

    // Both timers advance by one block whether or not the voice sounds; 256 samples at 44100 Hz
    // add about 5.8 ms.
    const float blockSeconds = static_cast<float>(kBlockSize) / static_cast<float>(sampleRate);
    r.pwmTimer[0] += blockSeconds;
    r.pwmTimer[1] += blockSeconds;
    // Filters are resolved only for a sounding voice; on false, b.filters is left unset and the
    // block has nothing to render.
    if (sounding == 0) return false;

    b.filters = startVoiceFilters(r, p, sampleRate, expression.wheel);
    return true;
}

void renderVoiceRange(Voice& v, VoiceBlock& b, float* left, float* right, int from, int to) {
    renderOscillatorRange(b.oscillators, left, right, from, to);
    renderNoiseRange(b.noise, left, right, from, to);
    runVoiceFilterRange(b.filters, *v.render, left, right, from, to);
}

void finishVoiceBlock(Voice& v, const VoiceBlock& b) {
    finishOscillatorBlock(b.oscillators, v.render->oscillators);
}

bool renderVoice(Voice& v, Program& program, const LookupTables& tables, int sampleRate,
                 float* left, float* right, const VoiceExpression& expression) {
    VoiceBlock block;
    if (!startVoiceBlock(v, block, program, tables, sampleRate, expression)) return false;
    renderVoiceRange(v, block, left, right, 0, kBlockSize);
    finishVoiceBlock(v, block);
    return true;
}

}  // namespace synth_a
