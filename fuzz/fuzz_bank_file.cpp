// libFuzzer target for synth A's preset bank file. The first input byte picks
// the shape: the raw bytes as the file (almost never the right length, so the
// file must be ignored and the programs get the built-in defaults), or a bank of the right length
// and magic whose records are the input bytes repeated (so any name bytes and
// any float, NaN and infinity included, reach the programs). A loaded bank
// must then play a chord through the engine with finite output.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include "synth_a/files/BankFile.h"
#include "synth_a/core/EngineProgramStore.h"
#include "synth_a/core/PresetBank.h"
#include "synth_a/engine/SynthEngine.h"

namespace {

const std::string kPath = "/tmp/fuzz-bank-" + std::to_string(::getpid()) + ".qv7ps";

void writeFile(const std::string& bytes) {
    std::ofstream out(kPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string bankFrom(const uint8_t* data, size_t size) {
    std::string image(synth_a::kBankFileSize, '\0');
    std::memcpy(image.data(), synth_a::kBankMagic, synth_a::kBankMagicSize);
    for (size_t i = synth_a::kBankMagicSize; size > 0 && i < image.size(); ++i)
        image[i] = static_cast<char>(data[(i - synth_a::kBankMagicSize) % size]);
    return image;
}

void playChord(synth_a::SynthEngine& engine, int program) {
    const uint8_t notes[] = {0x90, 48, 100, 0x90, 60, 110, 0x90, 67, 127};
    const uint8_t offs[] = {0x80, 48, 0, 0x80, 60, 0, 0x80, 67, 0};
    float left[256], right[256];
    engine.midiInput(notes, 3, program);
    for (int block = 0; block < 24; ++block) {
        if (block == 12) engine.midiInput(offs, 3, program);
        engine.render(0, left, right, 256, synth_a::RenderMode::Replace);
        for (int i = 0; i < 256; ++i)
            if (!std::isfinite(left[i]) || !std::isfinite(right[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { std::remove(kPath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    bool whole = data[0] & 1;
    int program = data[1] & 0x7F;
    std::string file = whole ? bankFrom(data + 2, size - 2) : std::string(reinterpret_cast<const char*>(data + 2), size - 2);
    writeFile(file);

    synth_a::SynthEngine* engine = synth_a::SynthEngine::create();
    engine->setSampleRate(44100);
    synth_a::EngineProgramStore store(*engine);
    synth_a::PresetBank bank(kPath);
    bank.load(store);
    // A file of the wrong length or magic gives the built-in defaults.
    bool valid = file.size() == synth_a::kBankFileSize && std::memcmp(file.data(), "QV7PS", 5) == 0;
    synth_a::BankRecord fallback;
    synth_a::defaultBankRecord(program, fallback);
    const float after = engine->getParameter(program, 7);
    if (!valid && std::memcmp(&fallback.norms[7], &after, sizeof after) != 0) std::abort();
    char name[64];
    engine->getProgramName(program, name, sizeof name);
    if (std::strlen(name) >= synth_a::kBankNameSize) std::abort();
    playChord(*engine, program);
    synth_a::SynthEngine::free(engine);
    return 0;
}
