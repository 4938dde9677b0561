// Drives one plug-in instance with a sequence of host calls decoded from fuzz
// input: every dispatcher opcode (known and unknown) with indices out of range,
// null pointers and buffers of exactly the size the interface promises,
// sample rates from 8 to 384 kHz, block sizes 0 to 8192, MIDI and other
// events with random bytes, parameter writes of any float, both process calls,
// and the editor opened off screen, idled, clicked, dragged and closed.
// Aborts when an output sample is not finite; the sanitizers catch the rest
// (reads and writes outside a buffer, leaks, undefined behaviour).
#pragma once

#include <cstddef>
#include <cstdint>

#include "vst2/PluginEntry.h"

namespace fuzzhost {

// Changes into a fresh scratch folder, since synth A's song recorder writes
// into the working directory; relative paths among the fuzzer's arguments are
// made absolute first. Crash inputs are then written to that folder.
void enterScratchFolder(int* argc, char*** argv);

// Creates one instance that lives as long as the process, as in a session
// where the plug-in is loaded more than once: the tables its instances share
// are then built once, not for every input.
void keepOneInstance(vst2::EffectFactory factory);

void runHostCalls(vst2::EffectFactory factory, const uint8_t* data, size_t size);

}  // namespace fuzzhost
