// Shared helpers of the plug-in tests: a scratch folder per test that holds a
// private copy of the built plug-in (so that its bank file is the test's own)
// and serves as the working directory (where the song recorder writes).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MidiTestEvents.h"
#include "PluginFiles.h"
#include "vst2/Vst2Abi.h"
#include "vst2/host/HostedPlugin.h"

namespace synth_a::test {

using testsupport::ScratchFolder;
using testsupport::WorkingDirectory;

// Copies the built vst_qv7.so (from PLUGIN_DIR) into folder; returns the copy's path.
std::string copyPlugin(const std::string& folder);
using testsupport::loadPlugin;

using testsupport::midiEvent;
vst2::VstMidiEvent noteOn(int channel, int note, int velocity = 100, int32_t deltaFrames = 0);
vst2::VstMidiEvent noteOff(int channel, int note, int32_t deltaFrames = 0);

struct StereoBlock {
    std::vector<float> left;
    std::vector<float> right;
    float peak() const;  // largest absolute sample of both sides
};

// Renders frames samples; prefill is the outputs' content before the call.
StereoBlock renderBlock(vst2::HostedPlugin& plugin, int32_t frames, bool replacing = true,
                        float prefill = 0.f);
// Renders in host blocks of 256 and returns the largest absolute sample.
float renderPeak(vst2::HostedPlugin& plugin, int32_t frames);

// How a body run in a child process ended.
struct ChildOutcome {
    bool finished = false;  // within the time limit (otherwise the child was killed)
    int exitCode = -1;      // when it exited normally
    int signal = 0;         // when a signal ended it
};

// Runs body in a child process and returns how it ended: a hang fails within
// the limit and a fatal signal stays in the child, instead of stopping the
// test program. body's return value becomes the exit code.
ChildOutcome runInChild(const std::function<int()>& body, std::chrono::seconds limit);

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

}  // namespace synth_a::test
