/*
 * Holds the table a program load walks to set each control from a ProgramRecord, and the helper
 * that fills a record's name. Each entry pairs a control name with a member pointer into the
 * record. Only master_tune has no field; it is set to its fixed 0.5. The entries follow load
 * order, not the record's field order, so an entry's position says nothing about its field's
 * offset. The two reserved words and the name are not in the table.
 */
#include "synth_b/instrument/ProgramRecord.h"

#include <algorithm>
#include <cstring>

namespace synth_b {

using P = ProgramRecord;

// "unisono_detune" comes before "unisono", so a load that switches unisono on
// records the detune offsets without retuning notes already sounding.
const std::array<ProgramControl, kStoredControlCount + 1> kProgramLoadOrder = {{
    {"bender_dco", &P::benderDco, 0},
    {"bender_vcf", &P::benderVcf, 0},
    {"lfo_trigger", &P::lfoTrigger, 0},
    {"volume", &P::volume, 0},
    {"octave_transpose", &P::octaveTranspose, 0},
    {"master_tune", nullptr, 0.5f},
    {"unisono_detune", &P::unisonoDetune, 0},
    {"stereo_spread", &P::stereoSpread, 0},
    {"arpeggio_switch", &P::arpeggioSwitch, 0},
    {"arpeggio_mode", &P::arpeggioMode, 0},
    {"arpeggio_range", &P::arpeggioRange, 0},
    {"arpeggio_rate", &P::arpeggioRate, 0},
    {"lfo_rate", &P::lfoRate, 0},
    {"lfo_delay", &P::lfoDelay, 0},
    {"lfo_mode", &P::lfoMode, 0},
    {"dco_lfo", &P::dcoLfo, 0},
    {"dco_pwm", &P::dcoPwm, 0},
    {"dco_pwm_mod", &P::dcoPwmMod, 0},
    {"dco_pulse_switch", &P::dcoPulseSwitch, 0},
    {"dco_saw_switch", &P::dcoSawSwitch, 0},
    {"dco_sub_switch", &P::dcoSubSwitch, 0},
    {"dco_sub", &P::dcoSub, 0},
    {"dco_noise", &P::dcoNoise, 0},
    {"hpf_frq", &P::hpfFrq, 0},
    {"vcf_frq", &P::vcfFrq, 0},
    {"vcf_res", &P::vcfRes, 0},
    {"vcf_env_invert", &P::vcfEnvInvert, 0},
    {"vcf_env", &P::vcfEnv, 0},
    {"vcf_lfo", &P::vcfLfo, 0},
    {"vcf_kbd", &P::vcfKbd, 0},
    {"vca_mode", &P::vcaMode, 0},
    {"env_attack", &P::envAttack, 0},
    {"env_decay", &P::envDecay, 0},
    {"env_sustain", &P::envSustain, 0},
    {"env_release", &P::envRelease, 0},
    {"chorus_I_switch", &P::chorusISwitch, 0},
    {"chorus_II_switch", &P::chorusIISwitch, 0},
    {"panning", &P::panning, 0},
    {"unisono", &P::unisono, 0},
    {"phaser_rate", &P::phaserRate, 0},
    {"phaser_feedback", &P::phaserFeedback, 0},
    {"reverb_wet", &P::reverbWet, 0},
    {"reverb_roomsize", &P::reverbRoomsize, 0},
    {"reverb_dry", &P::reverbDry, 0},
    {"reverb_damp", &P::reverbDamp, 0},
    {"reverb_width", &P::reverbWidth, 0},
    {"reverb_mode", &P::reverbMode, 0},
}};

void setProgramName(ProgramRecord& record, const char* name) {
    // Clearing all 40 bytes first leaves every byte after the copied text at 0, so the stored name
    // is always terminated.
    std::memset(record.name, 0, sizeof record.name);
    // At most 39 bytes are copied: a 50-character name keeps its first 39, and a 10-character one
    // keeps all 10.
    const size_t length = std::min(std::strlen(name), sizeof record.name - 1);
    std::memcpy(record.name, name, length);
}

}  // namespace synth_b
