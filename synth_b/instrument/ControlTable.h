#pragma once

#include <array>

#include "synth_b/instrument/ControlKind.h"

namespace synth_b {

// Indices of the control object's outputs. For 0..53 the index is also the
// host parameter index; for every output it is the editor's tag.
enum ControlIndex : int {
    kBender = 0,
    kBenderDco,
    kBenderVcf,
    kLfoTrigger,
    kVolume,
    kOctaveTranspose,
    kMasterTune,
    kTransposeSwitch,
    kHoldSwitch,
    kArpeggioSwitch,
    kArpeggioMode,
    kArpeggioRange,
    kArpeggioRate,
    kLfoRate,
    kLfoDelay,
    kLfoMode,
    kDcoLfo,
    kDcoPwm,
    kDcoPwmMod,
    kDcoPulseSwitch,
    kDcoSawSwitch,
    kDcoSubSwitch,
    kDcoSub,
    kDcoNoise,
    kHpfFrq,
    kVcfFrq,
    kVcfRes,
    kVcfEnvInvert,
    kVcfEnv,
    kVcfLfo,
    kVcfKbd,
    kVcaMode,
    kEnvAttack,
    kEnvDecay,
    kEnvSustain,
    kEnvRelease,
    kChorusOffSwitch,
    kChorusISwitch,
    kChorusIISwitch,
    kPhaserRate,
    kPhaserFeedback,
    kReverbWet,
    kReverbRoomsize,
    kReverbDry,
    kReverbDamp,
    kReverbWidth,
    kReverbMode,
    kPanning,
    kStereoSwitch,
    kUnisono,
    kUnisonoDetune,
    kStereoSpread,
    kMidiLearn,
    kMidiVelocity,
    kArpeggioSync,
    // Message outputs: no label, not stored in programs.
    kPatchChange,
    kPatchStore,
    kKeypress,
    kKeyrelease,
    kMidiBpm,
    kImportCc,
    kExportCc,
    // Per-voice "voice%d_pitch", "voice%d_gate", "voice%d_pan" start here,
    // followed by the 128 controller outputs "control%d_change".
    kFirstVoiceOutput,
};

// Controls with a label and a kind: 0..54.
inline constexpr int kLabelledControlCount = kArpeggioSync + 1;
// Controls a MIDI controller can be taught: "bender" .. "unisono".
inline constexpr int kLearnableControlCount = kUnisono + 1;
// Outputs before the per-voice block.
inline constexpr int kFixedOutputCount = kFirstVoiceOutput;
inline constexpr int kMidiControllerCount = 128;

struct ControlInfo {
    const char* name;
    const char* label;
    ControlKind kind;
};

// Rows 0..54: name, host/editor label and kind, in index order.
extern const std::array<ControlInfo, kLabelledControlCount> kControlTable;
// Names of the message outputs 55..61, in index order.
extern const std::array<const char*, kFixedOutputCount - kLabelledControlCount> kMessageOutputNames;

}  // namespace synth_b
