#include "synth_b/instrument/CorvelKeyboard.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "synth_b/framework/ObjectContext.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/instrument/MidiInput.h"
#include "synth_b/instrument/NoteFrequencyTable.h"
#include "synth_b/instrument/Truncate.h"

namespace synth_b {

namespace {

float semitoneFactor(double semitones) { return static_cast<float>(std::pow(2.0, semitones / 12.0)); }

template <void (CorvelKeyboard::*Method)(float, int32_t)>
constexpr InputCallback callback() {
    return memberCallback<CorvelKeyboard, Method>;
}

}  // namespace

CorvelKeyboard::CorvelKeyboard(ObjectContext* ctx, CorvelControl* ctl, MidiInput* midi,
                               std::span<ProgramRecord> store, int voices)
    : GravoObject(ctx, ObjectKind::Passive), control(ctl), midiInput(midi), programStore(store),
      voiceCount(voices), programCount(static_cast<int>(store.size())),
      detuneOffsets(static_cast<size_t>(voices), 0.0f) {
    for (int v = 0; v < voiceCount; ++v) {
        pitchOutputs.push_back(control->voicePitchOutput(v));
        gateOutputs.push_back(control->voiceGateOutput(v));
        panOutputs.push_back(control->voicePanOutput(v));
    }
    for (const ProgramControl& stored : kProgramLoadOrder)
        storedOutputs_.push_back({control->findOutput(stored.name), stored.field, stored.fixedValue});

    for (int v = 0; v < voiceCount; ++v) declareVoiceInputs(v);

    // All declared, then connected in the same order; connecting runs each
    // callback once, which only "unisono" heeds before construction ends.
    const struct {
        const char* name;
        InputCallback callback;
    } controlInputs[] = {
        {"octave_transpose", callback<&CorvelKeyboard::onOctave>()},
        {"transpose_switch", callback<&CorvelKeyboard::onTransposeSwitch>()},
        {"master_tune", callback<&CorvelKeyboard::onMasterTune>()},
        {"patch_change", callback<&CorvelKeyboard::onPatchChange>()},
        {"patch_store", callback<&CorvelKeyboard::onPatchStore>()},
        {"unisono_detune", callback<&CorvelKeyboard::onDetune>()},
        {"unisono", callback<&CorvelKeyboard::onUnisono>()},
        {"stereo_spread", callback<&CorvelKeyboard::onSpread>()},
        {"stereo_switch", callback<&CorvelKeyboard::onStereo>()},
    };
    for (const auto& input : controlInputs) addInput(input.name, input.callback, 0, 1);
    for (const auto& input : controlInputs) connect(this, control, input.name, input.name);
    constructed = true;
}

void CorvelKeyboard::declareVoiceInputs(int v) {
    const std::string index = std::to_string(v);
    addInput("voice" + index + "_pitch", nullptr, 0, 1);
    emit(pitchOutputs[v], 0.0f);
    connect(this, midiInput, "sig" + index, "voice" + index + "_pitch");
    addInput("voice" + index + "_gate", callback<&CorvelKeyboard::gateChanged>(), v, 1);
    emit(gateOutputs[v], 0.0f);
    connect(this, midiInput, "amp" + index, "voice" + index + "_gate");
    emit(panOutputs[v], kCentrePan);
}

tuning::StandardKeyboard CorvelKeyboard::standardKeyboard() { return {kNoteFrequencies.data(), 1.0}; }

float CorvelKeyboard::tunedPitch(int note, int voice, bool withDetune) const {
    // Transposition moves the key's nearest table entry in semitones; the
    // tuning's ratio stays. Far-off transpositions are limited to the
    // table's ends. A ratio of 1 keeps the table's value bit for bit.
    const tuning::TunedKey& key = keys_[static_cast<size_t>(std::clamp(note, 0, tuning::kKeyCount - 1))];
    const float frequency =
        static_cast<float>(key.ratio * noteFrequency(key.standardKey + transposeKey - 12 * octaveShift));
    float factor = semitoneFactor(masterTune);
    if (withDetune) factor = semitoneFactor(detuneOffsets[voice]) * factor;
    return factor * frequency / context->nyquist;
}

void CorvelKeyboard::gateChanged(float value, int32_t slot) {
    if (!constructed || slot < 0 || slot >= voiceCount) return;
    if (value > 0.0f)
        keyDown(slot, value);
    else
        emit(gateOutputs[slot], 0.0f);
}

// The slot carries a frequency, not a note: the note is recovered from it.
int CorvelKeyboard::recoverNote(int slot) const {
    const long double p = getInput(2 * slot)->read();
    const long double ratio = static_cast<long double>(context->nyquist) * p / 8.176L;
    if (!(ratio > 0.0L) || !std::isfinite(ratio)) return -1;
    long double n = std::floor(12.0L * std::log2(ratio) + 0.5L);
    if (n < 0.0L) n = 0.0L;
    if (n > 127.0L) n = 127.0L;
    return static_cast<int>(n);
}

void CorvelKeyboard::keyDown(int slot, float gate) {
    const int n = recoverNote(slot);
    if (n < 0) return;  // a gate without a pitch: nothing to play
    if (transposeMode) {
        // In transpose mode a key only sets the transposition: its pitch
        // class counted from C, applied to everything sounding.
        const int key = ((n - 36) % 12 + 12) % 12;
        retuneAll(semitoneFactor(key - transposeKey));
        transposeKey = key;
        return;
    }
    if (!keys_[static_cast<size_t>(n)].plays) return;  // a key the tuning leaves out is silent
    if (!unisono) {
        emit(pitchOutputs[slot], tunedPitch(n, slot, false));
        emit(gateOutputs[slot], gate);
        return;
    }
    for (int v = 0; v < voiceCount; ++v) {
        emit(pitchOutputs[v], tunedPitch(n, v, true));
        emit(gateOutputs[v], gate);
    }
}

void CorvelKeyboard::retuneAll(float factor) {
    for (OutputPort* pitch : pitchOutputs) emit(pitch, pitch->value * factor);
}

// +1 plays an octave lower, -1 an octave higher; sounding notes follow.
void CorvelKeyboard::onOctave(float v, int32_t) {
    if (!constructed) return;
    const int32_t old = octaveShift;
    octaveShift = truncateToInt(v);
    retuneAll(static_cast<float>(std::ldexp(1.0, old - octaveShift)));
}

void CorvelKeyboard::onTransposeSwitch(float v, int32_t) {
    if (!constructed) return;
    transposeMode = truncateToInt(v) != 0;
}

// 0..1 maps to -1..+1 semitone.
void CorvelKeyboard::onMasterTune(float v, int32_t) {
    if (!constructed) return;
    const float tune = 2.0f * v - 1.0f;
    const float factor = semitoneFactor(tune - masterTune);
    masterTune = tune;
    retuneAll(factor);
}

void CorvelKeyboard::onPatchChange(float v, int32_t) {
    loadProgram(truncateInRange(v, 0, programCount - 1, -1));
}

void CorvelKeyboard::onPatchStore(float v, int32_t) {
    storeProgram(truncateInRange(v, 0, programCount - 1, -1));
}

// Voice i is detuned by i quarter semitones, alternating up and down; the
// control's centre leaves every voice in tune.
void CorvelKeyboard::onDetune(float v, int32_t) {
    if (!constructed) return;
    for (int i = 0; i < voiceCount; ++i) {
        const float a = ((i % 2 == 1) ? v : 1.0f - v) * 2.0f - 1.0f;
        const float offset = static_cast<float>(i) * a * 0.25f;
        float& current = detuneOffsets[i];
        if (unisono) {
            OutputPort* pitch = pitchOutputs[i];
            emit(pitch, pitch->value * semitoneFactor(offset - current));
        }
        current = offset;
    }
}

void CorvelKeyboard::onUnisono(float v, int32_t) { unisono = v > 0.0f; }

void CorvelKeyboard::onSpread(float v, int32_t) {
    if (!constructed) return;
    stereoSpread = v;
    if (stereo) placeVoices();
}

void CorvelKeyboard::onStereo(float v, int32_t) {
    if (!constructed) return;
    stereo = v > 0.0f;
    placeVoices();
}

// Stereo: odd voices at the spread, even ones mirrored. Mono: every voice in
// the centre, where a new instance has them, so that switching stereo on and
// off again (or a host writing back the mono setting it read) leaves the level
// as it was; the output feeds the mixer's left side to both channels.
void CorvelKeyboard::placeVoices() {
    for (int i = 0; i < voiceCount; ++i) {
        float pan = kCentrePan;
        if (stereo) pan = (i % 2 == 1) ? stereoSpread : 1.0f - stereoSpread;
        emit(panOutputs[i], pan);
    }
}

void CorvelKeyboard::storeProgram(int p) {
    if (!constructed || p < 0 || p >= programCount) return;
    ProgramRecord& record = programStore[p];
    for (const StoredOutput& stored : storedOutputs_)
        if (stored.field) std::atomic_ref(record.*stored.field).store(stored.output->value, std::memory_order_relaxed);
}

void CorvelKeyboard::loadProgram(int p) {
    if (!constructed || p < 0 || p >= programCount) return;
    const ProgramRecord& record = programStore[p];
    for (const StoredOutput& stored : storedOutputs_)
        emit(stored.output, stored.field ? record.*stored.field : stored.fixedValue);
}

}  // namespace synth_b
