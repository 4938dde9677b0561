// libFuzzer target for synth B's saved state: any bytes, whole or as edits
// of a valid state, either restore into a core that then plays on with
// finite output and saves a state that restores exactly, or are refused with
// the core left as it was.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "synth_b/core/Corvel6Core.h"
#include "plugin/StateBlob.h"

namespace {

constexpr plugin::StateMagic kMagic = {'V', '6', 'S', 'T'};

const std::vector<uint8_t>& validState() {
    static const std::vector<uint8_t> state = synth_b::Corvel6Core().saveState();
    return state;
}

// The input as (offset high, offset low, byte) overwrites of a valid
// payload, in a proper frame, so that the checks behind the frame are reached.
std::vector<uint8_t> editedState(const uint8_t* data, size_t size) {
    const auto payload = plugin::openStateBlob(validState(), kMagic, synth_b::Corvel6Core::kStateVersion);
    std::vector<uint8_t> bytes(payload->begin(), payload->end());
    for (size_t i = 0; i + 2 < size; i += 3) {
        const size_t at = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) * bytes.size() / 65536;
        bytes[at] = data[i + 2];
    }
    plugin::StateWriter writer;
    writer.putBytes(bytes);
    return writer.finish(kMagic, synth_b::Corvel6Core::kStateVersion);
}

void check(const std::vector<uint8_t>& blob) {
    synth_b::Corvel6Core core;
    const std::vector<uint8_t> before = core.saveState();
    if (!core.restoreState(blob)) {
        if (core.saveState() != before) std::abort();
        return;
    }
    // A state taken is normalised as it is applied (a name's last byte, a
    // switch's value as the control holds it): what the core saves then is a
    // state it takes back exactly.
    const std::vector<uint8_t> taken = core.saveState();
    synth_b::Corvel6Core again;
    if (!again.restoreState(taken) || again.saveState() != taken) std::abort();
    core.processingStarted();
    const synth_b::MidiMessage notes[] = {{0x90, 60, 100, 0}, {0x90, 67, 90, 0}, {0xB0, 20, 99, 0}};
    core.receiveMidi(notes);
    float left[512], right[512];
    for (int block = 0; block < 4; ++block) {
        core.render(left, right, 512);
        for (int i = 0; i < 512; ++i)
            if (!std::isfinite(left[i]) || !std::isfinite(right[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check(std::vector<uint8_t>(data, data + size));
    check(editedState(data, size));
    return 0;
}
