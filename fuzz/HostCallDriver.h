// Drives one plug-in instance with a sequence of host calls decoded from fuzz
// input: every dispatcher opcode (known and unknown) with indices out of range,
// null pointers and buffers of exactly the size the interface promises,
// sample rates from 8 to 384 kHz, block sizes 0 to 8192, MIDI and other
// events with random bytes, parameter writes of any float, and both process
// calls. Aborts when an output sample is not finite; the sanitizers catch the
// rest (reads and writes outside a buffer, leaks, undefined behaviour).
#pragma once

#include <cstddef>
#include <cstdint>

#include "vst2/PluginEntry.h"

namespace fuzzhost {

// Changes into a fresh scratch folder, since synth A's song recorder writes
// into the working directory; relative paths among the fuzzer's arguments are
// made absolute first. Crash inputs are then written to that folder.
void enterScratchFolder(int* argc, char*** argv);

void runHostCalls(vst2::EffectFactory factory, const uint8_t* data, size_t size);

}  // namespace fuzzhost
