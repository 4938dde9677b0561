// Shared pieces of the whole-plug-in tests: where the built plug-ins are, a
// scratch folder that is also the working directory (synth A's song recorder
// writes there and reads its bank beside the plug-in file), MIDI events and
// plain rendering helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MidiTestEvents.h"
#include "PluginFiles.h"
#include "vst2/Vst2Abi.h"
#include "vst2/host/HostedPlugin.h"

namespace hosttest {

enum class Synth { A, B };

const char* pluginFileName(Synth synth);
std::string builtPluginPath(Synth synth);  // from PLUGIN_DIR

// A fresh folder that is the working directory while the object lives.
class ScratchFolder : public testsupport::ScratchFolder {
public:
    ScratchFolder() : testsupport::ScratchFolder("hosttest") {}

private:
    testsupport::WorkingDirectory workingDirectory_{path()};
};

// A copy of the built plug-in in folder, so that synth A's bank file is the
// test's own (none: the built-in defaults).
std::string copyPlugin(Synth synth, const std::string& folder);
using testsupport::loadPlugin;

using testsupport::midiEvent;
std::vector<vst2::VstMidiEvent> chordOn(const std::vector<int>& notes, int channel = 0, int velocity = 100);
std::vector<vst2::VstMidiEvent> chordOff(const std::vector<int>& notes, int channel = 0);

// Renders frames samples in host blocks of blockSize into left and right (appended).
void render(vst2::HostedPlugin& plugin, int32_t frames, int32_t blockSize, std::vector<float>& left,
            std::vector<float>& right);

bool allFinite(const std::vector<float>& samples);
float peak(const std::vector<float>& samples, size_t from = 0);

using testsupport::readFile;

// CPU time of the calling thread, in seconds.
double threadCpuSeconds();

}  // namespace hosttest
