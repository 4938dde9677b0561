// libFuzzer target: synth A's plug-in class driven by random host calls.
#include <cstddef>
#include <cstdint>

#include "HostCallDriver.h"
#include "synth_a/plugin/MarloxVST.h"

namespace {
vst2::AudioEffect* createSynthA(vst2::HostCallback host) { return new synth_a::MarloxVST(host); }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzhost::enterScratchFolder(argc, argv);
    fuzzhost::keepOneInstance(createSynthA);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzhost::runHostCalls(createSynthA, data, size);
    return 0;
}
