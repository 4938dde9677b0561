#pragma once

#include <array>

#include "synth_b/instrument/ProgramRecord.h"

namespace synthb {

// The 125 programs an instance starts with; the plug-in copies them into its
// program store at construction. Built once per process on first use.
const std::array<ProgramRecord, kProgramCount>& factoryPrograms();

}  // namespace synthb
