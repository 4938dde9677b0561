/*
 * These helpers let the tests act as a minimal host. They copy the built library into a folder,
 * build note MIDI events, and render into stereo buffers filled with a chosen start value. They
 * also measure peaks and run a body in a forked child under a time limit, reporting its exit code
 * or signal.
 */
#include "PluginTestSupport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace synth_a::test {

std::string copyPlugin(const std::string& folder) { return testsupport::copyPlugin("vst_qv7.so", folder); }

vst2::VstMidiEvent noteOn(int channel, int note, int velocity, int32_t deltaFrames) {
    // Channel must be 0 to 15 so that it fits the status byte's low nibble. For example, channel 2
    // gives 0x92.
    return midiEvent(static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(note),
                     static_cast<uint8_t>(velocity), deltaFrames);
}

vst2::VstMidiEvent noteOff(int channel, int note, int32_t deltaFrames) {
    // A note off carries velocity 0.
    return midiEvent(static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(note), 0, deltaFrames);
}

float StereoBlock::peak() const {
    float p = 0.f;
    for (float v : left) p = std::max(p, std::fabs(v));
    for (float v : right) p = std::max(p, std::fabs(v));
    return p;
}

StereoBlock renderBlock(vst2::HostedPlugin& plugin, int32_t frames, bool replacing, float prefill) {
    StereoBlock block{std::vector<float>(frames, prefill), std::vector<float>(frames, prefill)};
    float* outputs[2] = {block.left.data(), block.right.data()};
    if (replacing)
        plugin.processReplacing(outputs, frames);
    else
        plugin.processAccumulating(outputs, frames);
    return block;
}

float renderPeak(vst2::HostedPlugin& plugin, int32_t frames) {
    float peak = 0.f;
    // Rendering goes in 256-frame blocks, rounding up. For example, 1000 frames renders four
    // blocks, or 1024 frames.
    for (int32_t done = 0; done < frames; done += 256) peak = std::max(peak, renderBlock(plugin, 256).peak());
    return peak;
}

ChildOutcome runInChild(const std::function<int()>& body, std::chrono::seconds limit) {
    const pid_t child = fork();
    if (child == 0) _exit(body());  // _exit: the parent's exit handlers are not the child's
    ChildOutcome outcome;
    // If fork fails, the outcome is returned as constructed, without finished being set.
    if (child < 0) return outcome;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // The child's status is polled every 10 ms. Past the deadline the child is killed and reaped,
    // and the outcome is returned unfinished.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    outcome.finished = true;
    // Exactly one of the exit code or the terminating signal is filled in.
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

}  // namespace synth_a::test
