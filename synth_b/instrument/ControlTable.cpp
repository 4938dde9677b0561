/*
 * Defines one row per labelled control, in `ControlIndex` order, and the names of the message
 * outputs that follow them. A row's position in the array is its index. A row moved or inserted
 * here therefore shifts the host parameter and editor tag of every later control, unless the enum
 * changes with it. The array has exactly `kLabelledControlCount` (55) elements. An extra row fails
 * to compile, but a missing row is value-initialized, leaving null name and label pointers and the
 * `Continuous` kind.
 */
#include "synth_b/instrument/ControlTable.h"

namespace synth_b {

namespace {
// One-letter aliases keep each row on one line. They sit in an anonymous namespace, so they do not
// leak out of this file.
constexpr ControlKind C = ControlKind::Continuous;
constexpr ControlKind S = ControlKind::Switch;
constexpr ControlKind T = ControlKind::ThreeWay;
constexpr ControlKind B = ControlKind::Bipolar;
}  // namespace

// The labels are what hosts show as parameter names; they are kept exactly as
// the panel has always shown them, spelling included.
const std::array<ControlInfo, kLabelledControlCount> kControlTable = {{
    {"bender", "Pitch Bender", B},
    {"bender_dco", "DCO", C},
    {"bender_vcf", "VCF", C},
    {"lfo_trigger", "LFO Button", C},
    {"volume", "Volume", C},
    {"octave_transpose", "Transpose", T},
    {"master_tune", "Tune", C},
    {"transpose_switch", "Transpose SW", S},
    {"hold_switch", "Hold", S},
    {"arpeggio_switch", "Arpeggio On", S},
    {"arpeggio_mode", "Arpeggio Mode", T},
    {"arpeggio_range", "Arpeggio Range", T},
    {"arpeggio_rate", "Arpeggio Rate", C},
    {"lfo_rate", "LFO Rate", C},
    {"lfo_delay", "LFO Delay", C},
    {"lfo_mode", "LFO Mode", S},
    {"dco_lfo", "DCO LFO", C},
    {"dco_pwm", "DCO PWM", C},
    {"dco_pwm_mod", "DCO PWM Mode", T},
    {"dco_pulse_switch", "Pulse", S},
    {"dco_saw_switch", "Sawtooth", S},
    {"dco_sub_switch", "DCO Sub Switch", S},
    {"dco_sub", "DCO Sub", C},
    {"dco_noise", "Noise", C},
    {"hpf_frq", "HPF Frequency", C},
    {"vcf_frq", "VCF Frequency", C},
    {"vcf_res", "VCF Resoncance", C},
    {"vcf_env_invert", "VCF Envelope Invert", S},
    {"vcf_env", "VCF Envelope", C},
    {"vcf_lfo", "VCF LFO", C},
    {"vcf_kbd", "VCF Keyboard", C},
    {"vca_mode", "VCA Mode", S},
    {"env_attack", "Attack", C},
    {"env_decay", "Decay", C},
    {"env_sustain", "Sustain", C},
    {"env_release", "Release", C},
    {"chorus_off_switch", "Chorus Off", S},
    {"chorus_I_switch", "Chorus I", S},
    {"chorus_II_switch", "Chorus II", S},
    {"phaser_rate", "Phaser Rate", C},
    {"phaser_feedback", "Phaser Feedback", C},
    {"reverb_wet", "Reverb Wet", C},
    {"reverb_roomsize", "Reverb Roomsize", C},
    {"reverb_dry", "Reverb Dry", C},
    {"reverb_damp", "Reverb Damp", C},
    {"reverb_width", "Reverb Width", C},
    {"reverb_mode", "Reverb Mode", C},
    {"panning", "Panning", C},
    {"stereo_switch", "Stereo Mode", S},
    {"unisono", "UniSono", S},
    {"unisono_detune", "UniSono Detune", C},
    {"stereo_spread", "Stereo Spreading", C},
    {"midi_learn", "MIDI Control Learn", S},
    {"midi_velocity", "MIDI Velocity", S},
    {"arpeggio_sync", "Arpeggio Sync", S},
}};

// Seven names, 62 minus 55, for indices 55 to 61. They must stay in the order of `kPatchChange`
// through `kExportCc` in the enum.
const std::array<const char*, kFixedOutputCount - kLabelledControlCount> kMessageOutputNames = {
    "patch_change", "patch_store", "keypress", "keyrelease", "midi_bpm", "import_cc", "export_cc",
};

}  // namespace synth_b
