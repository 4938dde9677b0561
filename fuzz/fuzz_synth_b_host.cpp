// libFuzzer target: synth B's plug-in class driven by random host calls.
#include <cstddef>
#include <cstdint>

#include "HostCallDriver.h"
#include "synth_b/plugin/VstCorvel6.h"

namespace {
vst2::AudioEffect* createSynthB(vst2::HostCallback host) { return new synth_b::VstCorvel6(host); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzhost::enterScratchFolder(argc, argv);
    fuzzhost::keepOneInstance(createSynthB);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzhost::runHostCalls(createSynthB, data, size);
    return 0;
}
