// libFuzzer target for synth B's control-preset file: any bytes read into the
// controller map of a running instance must leave only usable entries, and
// every controller then sent must play on with finite output.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "synth_b/instrument/ControlPresetFile.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/plugin/VstCorvel6.h"

namespace {

const std::string kPath = "/tmp/fuzz-preset-" + std::to_string(::getpid()) + ".v6c";

// Answers only the version query, with 2400; every other request gets 0.
intptr_t host(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

void sendControllers(synth_b::VstCorvel6& synth, const uint8_t* data, size_t size) {
    // 128 controller events plus one note-on; zero-initialised, so unset fields are zero.
    vst2::VstMidiEvent events[129] = {};
    // Laid out as the header of VstEvents, but with room for all 129 pointers.
    struct {
        int32_t numEvents;
        intptr_t reserved;
        vst2::VstEvent* events[129];
    } list{};
    for (int i = 0; i < 129; ++i) {
        vst2::VstMidiEvent& e = events[i];
        e.type = vst2::kVstMidiType;
        e.byteSize = sizeof e;
        bool note = i == 128;
        e.midiData[0] = static_cast<char>(note ? 0x90 : 0xB0);
        // Events 0 to 127 set controllers 0 to 127 on status 0xB0; event 128 is a note-on of key
        // 60 at velocity 100.
        e.midiData[1] = static_cast<char>(note ? 60 : i);
        // Controller values repeat the input bytes masked to 7 bits. With 5 bytes, controller 7
        // gets data[2]. An empty input gives 64 to every controller.
        e.midiData[2] = static_cast<char>(note ? 100 : (size ? data[static_cast<size_t>(i) % size] & 0x7F : 64));
        list.events[i] = reinterpret_cast<vst2::VstEvent*>(&e);
    }
    list.numEvents = 129;
    synth.processEvents(reinterpret_cast<vst2::VstEvents*>(&list));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { std::remove(kPath.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // In its own scope so the stream is flushed and closed before either reader opens the
        // file.
        std::ofstream out(kPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Entries preset to -7 before the standalone reader runs on the file. Its result is not
    // checked: this call only has to read the file without crashing.
    synth_b::ControllerMap raw;
    raw.fill(-7);
    synth_b::readControlPresetFile(kPath, raw);

    synth_b::VstCorvel6 synth(host);
    synth.setSampleRate(44100.f);
    synth.resume();
    // Read into the running instance after setSampleRate and resume.
    synth.core().control().readControlPreset(kPath);
    for (int32_t entry : synth.core().control().controllerMap)
        if (entry != -1 && !synth_b::CorvelControl::isMappableControl(entry)) std::abort();
    sendControllers(synth, data, size);
    float left[512], right[512];
    float* outputs[2] = {left, right};
    // Eight blocks of 512 frames follow the controllers and the note; every sample of both
    // channels must be finite.
    for (int block = 0; block < 8; ++block) {
        synth.processReplacing(nullptr, outputs, 512);
        for (int i = 0; i < 512; ++i)
            if (!std::isfinite(left[i]) || !std::isfinite(right[i])) std::abort();
    }
    return 0;
}
