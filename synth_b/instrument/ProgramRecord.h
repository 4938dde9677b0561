#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace synth_b {

// One stored program: the values of the stored controls as the control object
// holds them (switches 0/1, three-way -1/0/+1, the rest 0..1) at fixed offsets,
// and a 40-byte zero-terminated name. 232 bytes, little-endian; the program
// store is the records back to back.
struct ProgramRecord {
    int32_t reserved0 = 1;  // 1 in every factory program; never read or written
    int32_t reserved1 = 1;
    float benderDco = 0;
    float benderVcf = 0;
    float lfoTrigger = 0;
    float volume = 0;
    float octaveTranspose = 0;
    float arpeggioSwitch = 0;
    float arpeggioMode = 0;
    float arpeggioRange = 0;
    float arpeggioRate = 0;
    float lfoRate = 0;
    float lfoDelay = 0;
    float lfoMode = 0;
    float dcoLfo = 0;
    float dcoPwm = 0;
    float dcoPwmMod = 0;
    float dcoPulseSwitch = 0;
    float dcoSawSwitch = 0;
    float dcoSubSwitch = 0;
    float dcoSub = 0;
    float dcoNoise = 0;
    float hpfFrq = 0;
    float vcfFrq = 0;
    float vcfRes = 0;
    float vcfEnvInvert = 0;
    float vcfEnv = 0;
    float vcfLfo = 0;
    float vcfKbd = 0;
    float vcaMode = 0;
    float envAttack = 0;
    float envDecay = 0;
    float envSustain = 0;
    float envRelease = 0;
    float chorusISwitch = 0;
    float chorusIISwitch = 0;
    float panning = 0;
    float unisono = 0;
    float phaserRate = 0;
    float phaserFeedback = 0;
    float reverbWet = 0;
    float reverbRoomsize = 0;
    float reverbDry = 0;
    float reverbDamp = 0;
    float reverbWidth = 0;
    float reverbMode = 0;
    float unisonoDetune = 0;
    float stereoSpread = 0;
    char name[40] = {};
};

static_assert(sizeof(ProgramRecord) == 232);
static_assert(offsetof(ProgramRecord, benderDco) == 8);
static_assert(offsetof(ProgramRecord, hpfFrq) == 88);
static_assert(offsetof(ProgramRecord, chorusISwitch) == 136);
static_assert(offsetof(ProgramRecord, panning) == 144);
static_assert(offsetof(ProgramRecord, phaserRate) == 152);
static_assert(offsetof(ProgramRecord, stereoSpread) == 188);
static_assert(offsetof(ProgramRecord, name) == 192);

inline constexpr int kProgramCount = 125;
inline constexpr int kStoredControlCount = 46;

// A control a program load sets: its name and the record field it comes
// from; no field means the fixed value (the master tune is re-centred).
struct ProgramControl {
    const char* name;
    float ProgramRecord::*field;
    float fixedValue;
};

// Every control a load sets, in the order the load emits them. It holds each
// stored control exactly once, so a store walks the same list.
extern const std::array<ProgramControl, kStoredControlCount + 1> kProgramLoadOrder;

// Copies `name` into the record's name field, cut to 39 characters and
// zero-filled.
void setProgramName(ProgramRecord& record, const char* name);

}  // namespace synth_b
