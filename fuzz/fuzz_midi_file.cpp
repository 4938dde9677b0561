// libFuzzer target for the MIDI file reader: any bytes must give either a file
// whose events are in time order with finite times, or an error line; never a
// crash or a read outside the input. Built with -DBUILD_FUZZERS=ON (clang).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    midi::MidiFile file;
    std::string error;
    if (!midi::MidiFile::parse(data, size, file, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    double previous = 0.0;
    for (const midi::MidiEvent& e : file.events()) {
        if (!std::isfinite(e.seconds) || e.seconds < previous) std::abort();
        if (e.size < 2 || e.size > 3 || (e.bytes[0] & 0x80) == 0 || e.bytes[0] >= 0xF0) std::abort();
        previous = e.seconds;
        file.tempoMap().tempoAt(e.seconds);
    }
    if (!std::isfinite(file.lengthSeconds())) std::abort();
    return 0;
}
