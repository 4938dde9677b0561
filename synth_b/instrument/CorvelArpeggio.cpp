#include "synth_b/instrument/CorvelArpeggio.h"

#include <cmath>
#include <string>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/instrument/CorvelVoice.h"
#include "synth_b/instrument/Truncate.h"
#include "synth_b/modules/ObjectKinds.h"

namespace synth_b {

namespace {
// Pitch factor of octave index 0, 1, 2.
constexpr std::array<float, 3> kOctaveFactors = {1.0f, 2.0f, 4.0f};
constexpr int32_t kDefaultBpm = 120;
}  // namespace

CorvelArpeggio::CorvelArpeggio(ObjectContext* ctx, int count, GravoObject* controlObject,
                               std::span<CorvelVoice* const> voiceList)
    : GravoObject(ctx, kind::Sequencer),
      control(controlObject),
      voices(voiceList.begin(), voiceList.end()),
      voiceCount(count) {
    for (ArpNote& note : pool_) freeNote(&note);
    for (int i = 0; i < count; ++i) {
        std::string name = "voice" + std::to_string(i) + "_pitch";
        pitchInputs_.push_back(addInput(name));
        pitchOutputs_.push_back(addOutput(name, nullptr, false));
    }
    for (int i = 0; i < count; ++i) {
        std::string name = "voice" + std::to_string(i) + "_pitch";
        connect(this, control, name, name);
    }
    for (int i = 0; i < count; ++i) {
        std::string name = "voice" + std::to_string(i) + "_gate";
        addInput(name, memberCallback<CorvelArpeggio, &CorvelArpeggio::onGate>, i, 1);
        gateOutputs_.push_back(addOutput(name, nullptr, false));
        connect(this, control, name, name);
    }
    addInput("arpeggio_switch", memberCallback<CorvelArpeggio, &CorvelArpeggio::onSwitch>, 0, 1);
    addInput("arpeggio_mode", memberCallback<CorvelArpeggio, &CorvelArpeggio::onMode>, 0, 1);
    addInput("arpeggio_range", memberCallback<CorvelArpeggio, &CorvelArpeggio::onRange>, 0, 1);
    addInput("arpeggio_rate", memberCallback<CorvelArpeggio, &CorvelArpeggio::onRate>, 0, 1);
    addInput("arpeggio_sync", memberCallback<CorvelArpeggio, &CorvelArpeggio::onSync>, 0, 1);
    addInput("setBPM", memberCallback<CorvelArpeggio, &CorvelArpeggio::onTempo>, 0, 1);
    addInput("unisono", memberCallback<CorvelArpeggio, &CorvelArpeggio::onUnisono>, 0, 1);
    for (const char* name : {"arpeggio_switch", "arpeggio_mode", "arpeggio_range", "arpeggio_rate",
                             "arpeggio_sync"})
        connect(this, control, name, name);
    connect(this, control, "midi_bpm", "setBPM");
    connect(this, control, "unisono", "unisono");
    markRateDependent();
}

std::vector<float> CorvelArpeggio::heldPitches() {
    std::lock_guard guard(lock);
    std::vector<float> pitches;
    for (const ArpNote* note = lowest_; note; note = note->higher) pitches.push_back(pitchOf(note));
    return pitches;
}

void CorvelArpeggio::onGate(float v, int32_t voice) { noteGate(voice, v); }

// Structural: moves every voice's pitch and triggers. Runs inside the
// control object's emission, which the plug-in keeps on the audio thread.
void CorvelArpeggio::onSwitch(float v, int32_t) {
    GravoObject* source = truncateToInt(v) != 0 ? this : control;
    for (CorvelVoice* voice : voices) voice->attachVoiceSource(source);
}

void CorvelArpeggio::onMode(float v, int32_t) {
    switch (truncateToInt(v)) {
        case 1: mode = 0; break;   // up
        case 0: mode = 2; break;   // up and down
        default: mode = 1; break;  // down
    }
}

void CorvelArpeggio::onRange(float v, int32_t) {
    switch (truncateToInt(v)) {
        case -1: octaveRange = 1; break;
        case 0: octaveRange = 2; break;
        default: octaveRange = 3; break;
    }
}

void CorvelArpeggio::onRate(float v, int32_t) {
    rate = v;
    updateStepIncrement();
}

void CorvelArpeggio::onSync(float v, int32_t) {
    tempoSync = v > 0.0f;
    if (tempoSync && bpm == 0) bpm = kDefaultBpm;
    updateStepIncrement();
}

// The shell sends the host tempo before every block; only a change costs.
void CorvelArpeggio::onTempo(float v, int32_t) {
    if (v == static_cast<float>(bpm)) return;
    bpm = truncateToInt(v);
    if (tempoSync && bpm == 0) bpm = kDefaultBpm;
    updateStepIncrement();
}

void CorvelArpeggio::onUnisono(float v, int32_t) { unisono = v > 0.0f; }

// Tempo sync: sixteenth notes per second of the tempo, divided down to
// whole, half, quarter, eighth or sixteenth notes by the rate control. Free:
// about 1.4 to 15.2 steps per second at 44.1 kHz. A context without a rate
// yet counts as 44.1 kHz, so the increment stays finite.
void CorvelArpeggio::updateStepIncrement() {
    const int32_t sampleRate = context->effectiveSampleRate();
    incrementRate_ = sampleRate;
    if (tempoSync) {
        const int32_t beats = bpm == 0 ? kDefaultBpm : bpm;
        const int32_t perSecond = 4 * beats / 60;
        const float controlRate =
            static_cast<float>(sampleRate) / static_cast<float>(context->controlPeriod);
        // Rates outside 0..1 stay on the nearest setting.
        const int shift = truncateInRange(std::floor(rate * 4.0f), 0, 4, rate > 0.0f ? 4 : 0);
        const int32_t divider = 16 >> shift;
        stepIncrement = static_cast<float>(perSecond) / controlRate / static_cast<float>(divider);
    } else {
        stepIncrement = rate / static_cast<float>(sampleRate) * 44100.0f * 0.01f + 0.001f;
    }
}

void CorvelArpeggio::noteGate(int voice, float v) {
    if (unisono && voice > 0) return;  // in unisono only slot 0 carries notes
    std::lock_guard guard(lock);
    ArpNote* handled = v == 0.0f ? releaseKey(voice) : pressKey(voice);
    if (!current && handled && lowest_ && !active) startAtFirstStep();
    // An empty list, or a released key left alone, ends the arpeggio at the
    // next tick. The lone released key need not be the one just handled: the
    // sounding key may have been let go before the others.
    if (!lowest_ || (lowest_ == highest_ && lowest_->released)) phase = 1.0f;
}

// The sounding key finishes its step; any other key goes at once. Returns the
// node that is still listed, or null.
ArpNote* CorvelArpeggio::releaseKey(int voice) {
    ArpNote* note = lowest_;
    while (note && note->voice != voice) note = note->higher;
    if (!note) return nullptr;
    if (note == current) {
        note->released = 1;
        return note;
    }
    unlink(note);
    freeNote(note);
    return nullptr;
}

// Revives a listed key of the same pitch or inserts the new key in pitch
// order. Returns the node, or null when the pool is exhausted.
ArpNote* CorvelArpeggio::pressKey(int voice) {
    const float pitch = pitchInputs_[voice]->read();
    ArpNote* position = lowest_;
    for (; position; position = position->higher) {
        const float listed = pitchOf(position);
        if (listed == pitch) {
            position->released = 0;
            return position;
        }
        if (listed > pitch) break;
    }
    ArpNote* note = allocateNote();
    if (!note) return nullptr;
    note->voice = voice;
    note->released = 0;
    insertBefore(position, note);
    return note;
}

// Down mode starts on the highest key in the top octave, the others on the
// lowest key in the bottom octave.
void CorvelArpeggio::startAtFirstStep() {
    // The context tells only listed objects of a new sample rate, and this
    // one is listed from its first start on: catch up with a rate change
    // that came before.
    if (incrementRate_ != context->effectiveSampleRate()) updateStepIncrement();
    phase = 0.0f;
    if (mode == 1) {
        current = highest_;
        direction = -1;
        octave = octaveRange - 1;
    } else {
        current = lowest_;
        direction = 1;
        octave = 0;
    }
    soundStep(current);
    start();
}

void CorvelArpeggio::controlStep() {
    phase = phase + stepIncrement;
    if (phase < 1.0f) return;
    std::lock_guard guard(lock);
    if (!current) {  // nothing to play; wait for the next key
        stop();
        return;
    }
    ArpNote* next = nextStep();
    closeStep(current);
    if (current->released) {
        ArpNote* finished = current;
        unlink(finished);
        freeNote(finished);
        if (!lowest_) {
            stop();
            current = nullptr;
            return;
        }
        if (next == finished) next = lowest_;
    }
    current = next;
    soundStep(current);
    phase = phase - std::floor(phase);
    if (!(phase >= 0.0f && phase < 1.0f)) phase = 0.0f;  // NaN or rounding at huge values
}

// The neighbour of the sounding key in the present direction, turning into
// the next octave (up mode), back at the ends (up-and-down) or into the top
// octave again (down mode) at the end of the list.
ArpNote* CorvelArpeggio::nextStep() {
    ArpNote* next = direction > 0 ? current->higher : current->lower;
    if (next) return next;
    octave = octave + direction;
    if (octave >= octaveRange) {
        if (mode == 0) {
            octave = 0;
            return lowest_;
        }
        octave = octaveRange - 1;
        direction = -1;
        if (current->lower) return current->lower;
        octave = octave - 1 < 0 ? 0 : octave - 1;
        return lowest_;
    }
    if (octave == -1) {
        if (mode == 1) {
            octave = octaveRange - 1;
            return highest_;
        }
        octave = 0;
        direction = 1;
        if (current->higher) return current->higher;
        octave = octave + 1 >= octaveRange ? 0 : octave + 1;
        return lowest_;
    }
    return direction > 0 ? lowest_ : highest_;
}

// The arpeggio ignores velocity: its gate is always 1.
void CorvelArpeggio::soundStep(const ArpNote* note) {
    const int index = octave < 0 ? 0 : (octave > 2 ? 2 : octave);
    const float factor = kOctaveFactors[static_cast<size_t>(index)];
    if (unisono) {
        for (int j = 0; j < voiceCount; ++j) setVoice(j, factor * pitchInputs_[j]->read(), 1.0f);
    } else {
        setVoice(note->voice, factor * pitchOf(note), 1.0f);
    }
}

void CorvelArpeggio::closeStep(const ArpNote* note) {
    if (unisono) {
        for (int j = 0; j < voiceCount; ++j) emit(gateOutputs_[j], 0.0f);
    } else {
        emit(gateOutputs_[note->voice], 0.0f);
    }
}

void CorvelArpeggio::setVoice(int voice, float pitch, float gate) {
    emit(pitchOutputs_[voice], pitch);
    emit(gateOutputs_[voice], gate);
}

ArpNote* CorvelArpeggio::allocateNote() {
    ArpNote* note = freeNotes_;
    if (note) freeNotes_ = note->higher;
    return note;
}

void CorvelArpeggio::freeNote(ArpNote* note) {
    note->lower = nullptr;
    note->higher = freeNotes_;
    freeNotes_ = note;
}

// Inserts before `position`, or at the top when it is null.
void CorvelArpeggio::insertBefore(ArpNote* position, ArpNote* note) {
    note->higher = position;
    note->lower = position ? position->lower : highest_;
    if (note->lower)
        note->lower->higher = note;
    else
        lowest_ = note;
    if (position)
        position->lower = note;
    else
        highest_ = note;
}

void CorvelArpeggio::unlink(ArpNote* note) {
    if (note->lower)
        note->lower->higher = note->higher;
    else
        lowest_ = note->higher;
    if (note->higher)
        note->higher->lower = note->lower;
    else
        highest_ = note->lower;
    note->lower = note->higher = nullptr;
}

}  // namespace synth_b
