#pragma once

#include <array>

#include "synth_b/instrument/ProgramRecord.h"

namespace synth_b {

// What kind of instrument a factory program plays; its level and brightness
// are judged against programs of the same family.
enum class SoundFamily { Brass, Strings, Pad, Organ, Keys, Pluck, Bell, Wind, Lead, Bass, Drum, Noise, Effect };

// The 125 programs an instance starts with; the plug-in copies them into its
// program store at construction. Built once per process on first use.
const std::array<ProgramRecord, kProgramCount>& factoryPrograms();

// The family of factory program `program` (0 ... 124).
SoundFamily factoryFamily(int program);

}  // namespace synth_b
