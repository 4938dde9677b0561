// The two applications' instrument cores in the test's own process: what the
// applications should play and save, computed without JACK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "JackTestClient.h"

namespace standalonetest {

struct StereoRender {
    std::vector<float> left;
    std::vector<float> right;
};

// The app's core (synth A with the build's bank) at rate, rendered in blocks
// of `period` frames with each message delivered at the start of its block,
// after `lead` silent blocks (not returned): synth A's sound depends on the
// time it has run and on where its control period falls in the blocks.
StereoRender renderThroughCore(const std::string& app, int rate, int period, int lead, int blocks,
                               const std::vector<ScheduledMidi>& schedule);
// A state of the app's core at rate with a program other than the first
// chosen and parameters moved from their values.
std::vector<uint8_t> changedCoreState(const std::string& app, int rate);
// The state of a new core at rate.
std::vector<uint8_t> defaultCoreState(const std::string& app, int rate);
// Whether a new core of the app takes these bytes as its state.
bool coreTakesState(const std::string& app, const std::vector<uint8_t>& bytes);

}  // namespace standalonetest
