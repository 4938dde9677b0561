// One MIDI event as a host hands it to a plug-in, for the tests that play notes.
#pragma once

#include <cstdint>

#include "vst2/Vst2Abi.h"

namespace testsupport {

inline vst2::VstMidiEvent midiEvent(int status, int data1, int data2, int32_t deltaFrames = 0) {
    vst2::VstMidiEvent e{};
    e.type = vst2::kVstMidiType;
    e.byteSize = sizeof e;
    e.deltaFrames = deltaFrames;
    e.midiData[0] = static_cast<char>(status);
    e.midiData[1] = static_cast<char>(data1);
    e.midiData[2] = static_cast<char>(data2);
    return e;
}

}  // namespace testsupport
