// Note on, note off and all notes off: which voice plays a note, stealing,
// glide set-up, and the arpeggiator routing.
#include <cmath>

#include "synth_a/engine/BlockSize.h"
#include "synth_a/engine/EngineCore.h"

namespace synth_a {
namespace {

// Turns the phase parameters' real values into radians for the start phases.
constexpr float kTwoPi = 6.2831855f;

bool validChannel(int channel) { return channel >= 0 && channel < kChannelCount; }
bool validProgram(int program) { return program >= 0 && program < kProgramCount; }

bool arpeggiatorOn(const Program& p) { return p.parameters.integer(param::ArpMode) != 0; }

// The count compared with MaxPoly: active voices of this program on this channel only.
int countVoices(const EngineCore& e, int program, int channel) {
    int count = 0;
    for (const Voice& v : e.voices)
        if (v.active && v.program == program && v.channel == channel) ++count;
    return count;
}

// Searches the whole pool, whatever the program or channel; -1 when all 256 voices are active.
int lowestFreeVoice(const EngineCore& e) {
    for (int i = 0; i < kVoiceCount; ++i)
        if (!e.voices[i].active) return i;
    return -1;
}

// The longest-running voice of the program on the channel (time since its last
// reset), the lowest index on ties.
int voiceToSteal(const EngineCore& e, int program, int channel) {
    int best = -1;
    for (int i = 0; i < kVoiceCount; ++i) {
        const Voice& v = e.voices[i];
        if (!v.active || v.program != program || v.channel != channel) continue;
        // Only active voices are read here, and each has played, so render is set.
        if (best < 0 || v.render->pwmTimer[1] > e.voices[best].render->pwmTimer[1]) best = i;
    }
    return best;
}

void setGlide(EngineCore& e, Voice& v, Program& p, int channel, int note) {
    v.channel = channel;
    v.note = static_cast<uint8_t>(note);
    v.targetFrequency = e.tuning.frequency[note];
    float& last = p.lastFrequency[channel];
    // -1 marks no earlier note on this channel for this program: the voice starts at its target,
    // so the first note does not glide.
    if (last == -1.f) last = v.targetFrequency;
    v.frequency = last;
    v.glideDistance = v.targetFrequency - v.frequency;
    // The memory moves to the new target at once, so the next note glides from this target even if
    // this glide has not finished.
    last = v.targetFrequency;
    const float glide = wheelGlideSeconds(e.channels[channel].expression, p.parameters);
    // Zero glide time makes the step the whole distance, so the first glideVoice lands on target;
    // otherwise the step is distance per block: 220 Hz over 0.1 s at 44100 Hz is about 17.2
    // blocks, about 12.8 Hz each.
    v.glideStep = glide == 0.f ? v.glideDistance
                               : v.glideDistance / (glide * static_cast<float>(e.sampleRate) / static_cast<float>(kBlockSize));
}

void setStartPhases(Voice& v, const ParameterSet& p) {
    for (int k = 0; k < kOscillatorCount; ++k) {
        OscillatorState& s = v.render->oscillators[k];
        s.leftPhase = kTwoPi * p.real(param::osc(k, param::OscPhaseLeft));
        s.rightPhase = kTwoPi * p.real(param::osc(k, param::OscPhaseRight));
        s.leftAmp = s.rightAmp = 0.f;
    }
}

void voiceStartNote(EngineCore& e, Voice& v, int program, int channel, int note, int velocity) {
    Program& p = e.programs[program];
    // Only the low byte counts; velocity 127 gives about 0.99.
    v.velocity = static_cast<float>(velocity & 0xFF) / 128.f;
    // Only a voice changing program restarts its LFO times and envelope state; a voice reused by
    // the same program keeps its LFO times.
    if (v.program != program) {
        Modulation& m = v.render->modulation;
        for (float& t : m.lfoTime) t = 0.f;
        for (EnvelopeState& env : m.envelope) resetEnvelope(env);
        v.program = program;
    }
    setGlide(e, v, p, channel, note);
    // Every envelope restarts for each note, whether the voice is fresh or stolen.
    for (EnvelopeState& env : v.render->modulation.envelope) startEnvelope(env);
}

// The arpeggiator's callbacks route back through startNote and releaseNote, so arpeggiated notes
// get the same allocation and quiet marking as played ones.
ArpVoiceControl arpControl(EngineCore& e) {
    return {&e,
            [](void* engine, int program, int channel, int note, int velocity) {
                startNote(*static_cast<EngineCore*>(engine), program, channel, note, velocity);
            },
            [](void* engine, int channel, int note) {
                releaseNote(*static_cast<EngineCore*>(engine), channel, note);
            }};
}

}  // namespace

int startVoice(EngineCore& e, int program, int channel, int note, int velocity) {
    if (!validProgram(program) || !validChannel(channel)) return -1;
    // Masking keeps the tuning lookups below within 0..127.
    note &= 0x7F;
    if (!e.tuning.plays[note]) return -1;  // a key the tuning leaves out is silent
    const ParameterSet& params = e.programs[program].parameters;
    const int count = countVoices(e, program, channel);
    // A free voice is sought only while this program has fewer voices on the channel than MaxPoly:
    // MaxPoly 4 with 4 playing goes straight to stealing, and so does a full pool.
    int index = params.real(param::MaxPoly) > static_cast<float>(count) ? lowestFreeVoice(e) : -1;
    const bool fromPool = index >= 0;
    if (!fromPool) {
        index = voiceToSteal(e, program, channel);
        if (index < 0) return -1;  // nothing of this program on this channel: dropped
        resetStolenVoice(e.voices[index], params);
    }
    Voice& v = e.voices[index];
    // prepareVoice must run before voiceStartNote, which reads render.
    if (!v.render) prepareVoice(e.voiceMemory, v, index);  // its first note
    voiceStartNote(e, v, program, channel, note, velocity);
    // Only pool voices get start phases and zero amplitudes; a stolen voice keeps its phases so
    // the new note ramps from the old level, and resetStolenVoice already made it active and
    // gated.
    if (fromPool) {
        v.active = 1;
        v.gate = 1;
        setStartPhases(v, params);
    }
    return index;
}

void startNote(EngineCore& e, int program, int channel, int note, int velocity) {
    if (!validChannel(channel)) return;
    // The channel is marked playing even when startVoice drops the note.
    e.channels[channel].quiet = kQuietPlaying;
    startVoice(e, program, channel, note, velocity);
}

void releaseNote(EngineCore& e, int channel, int note) {
    if (!validChannel(channel)) return;
    e.channels[channel].quiet = 0;
    for (Voice& v : e.voices) {
        // Voices of any program are released; ones already released are skipped, so a repeated
        // note off changes nothing, and released voices stay active.
        if (!v.active || v.channel != channel || v.note != note || v.gate != 1) continue;
        v.gate = 0;
        for (EnvelopeState& env : v.render->modulation.envelope) releaseEnvelope(env);
    }
}

void engineNoteOn(EngineCore& e, int program, int channel, int note, int velocity) {
    if (!validProgram(program) || !validChannel(channel)) return;
    note &= 0x7F;
    // The key holds the note again: lifting the pedal must not end it.
    e.channels[channel].expression.heldByPedal.reset(static_cast<size_t>(note));
    Program& p = e.programs[program];
    // With the arpeggiator on, the key goes to the channel's arp state instead of a voice; the
    // arpeggiator later starts voices through arpControl.
    if (arpeggiatorOn(p)) {
        e.channels[channel].quiet = kQuietPlaying;
        arpNoteOn(e.channels[channel].arp, program, p.parameters, note);
        return;
    }
    startNote(e, program, channel, note, velocity);
}

void engineNoteOff(EngineCore& e, int channel, int note) {
    if (!validChannel(channel)) return;
    note &= 0x7F;
    ChannelExpression& expression = e.channels[channel].expression;
    // While the pedal is down the note is only marked in heldByPedal and keeps sounding;
    // engineNoteOn clears the mark if the key is struck again.
    if (expression.pedalDown) {
        expression.heldByPedal.set(static_cast<size_t>(note));
        return;
    }
    releaseNote(e, channel, note);
    ArpState& arp = e.channels[channel].arp;
    // The arp hears of the release only when its recorded program is valid and still has the
    // arpeggiator on.
    if (validProgram(arp.program) && arpeggiatorOn(e.programs[arp.program]))
        arpNoteOff(arp, e.programs[arp.program].parameters, note);
}

void engineAllNotesOff(EngineCore& e, int channel) {
    if (!validChannel(channel)) return;
    // Clears the arp, the pedal holds and every voice on the channel whatever its program; a voice
    // with an out-of-range program index is freed without LFO retrigger.
    arpReset(e.channels[channel].arp);
    e.channels[channel].expression.heldByPedal.reset();
    for (Voice& v : e.voices) {
        if (!v.active || v.channel != channel) continue;
        freeVoice(v, validProgram(v.program) ? &e.programs[v.program].parameters : nullptr);
    }
    // Resets the engine-wide clock that SynthEngine::time reports, whichever channel was cleared.
    e.time = 0.f;
}

void advanceArpeggiator(EngineCore& e, int channel, float seconds) {
    ArpState& arp = e.channels[channel].arp;
    // Nothing advances until the arp has a valid program whose arpeggiator is on.
    if (!validProgram(arp.program) || !arpeggiatorOn(e.programs[arp.program])) return;
    arpAdvance(arp, e.programs[arp.program].parameters, seconds, channel, arpControl(e));
}

}  // namespace synth_a
