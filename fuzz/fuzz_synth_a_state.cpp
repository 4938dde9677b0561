// libFuzzer target for synth A's saved state. The first input byte picks the
// shape: the raw bytes as a state image (almost never whole and undamaged, so
// it must be refused and leave the instrument as it was), or a well-formed
// image whose programs are the input bytes repeated (so any name bytes and any
// float, NaN and infinity included, reach the programs). A taken image must
// save back to an image that restores to itself, and play with finite output.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "synth_a/core/CoreState.h"
#include "synth_a/core/MarloxCore.h"

namespace {

synth_a::MarloxCore& core() {
    static synth_a::MarloxCore instance("/tmp/fuzz-state-" + std::to_string(::getpid()));
    return instance;
}

std::vector<uint8_t> wellFormedImage(const uint8_t* data, size_t size) {
    synth_a::CoreState state;
    state.currentProgram = data[0] % synth_a::kBankProgramCount;
    state.programs.resize(synth_a::kBankProgramCount);
    std::vector<uint8_t> record(synth_a::kBankRecordSize);
    for (int p = 0; p < synth_a::kBankProgramCount; ++p) {
        for (size_t i = 0; i < record.size(); ++i) record[i] = data[(p * record.size() + i) % size];
        synth_a::decodeBankRecord(record.data(), state.programs[p]);
    }
    return synth_a::encodeCoreState(state);
}

void playChord(synth_a::MarloxCore& instrument) {
    const uint8_t notes[][3] = {{0x90, 48, 100}, {0x90, 60, 110}, {0x90, 67, 127}};
    for (const auto& note : notes) instrument.midiMessage(note, 0);
    float left[300], right[300];
    for (int block = 0; block < 4; ++block) {
        instrument.render(left, right, 300);
        for (int i = 0; i < 300; ++i)
            if (!std::isfinite(left[i]) || !std::isfinite(right[i])) std::abort();
    }
    const uint8_t allOff[3] = {0xB0, 123, 0};
    instrument.midiMessage(allOff, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    synth_a::MarloxCore& instrument = core();
    const std::vector<uint8_t> before = instrument.saveState();
    const std::vector<uint8_t> image =
        data[0] & 1 ? wellFormedImage(data + 1, size - 1) : std::vector<uint8_t>(data + 1, data + size);
    if (!instrument.restoreState(image)) {
        if (instrument.saveState() != before) std::abort();  // a refused image changed the instrument
        return 0;
    }
    const std::vector<uint8_t> saved = instrument.saveState();
    if (!instrument.restoreState(saved) || instrument.saveState() != saved) std::abort();
    playChord(instrument);
    return 0;
}
