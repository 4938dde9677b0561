// The host side driving plug-ins as a host does: events land at their
// deltaFrames whatever the block size, both process calls behave, the plug-in
// library exports only its entry points, and a third-party plug-in loads.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "TestPluginPath.h"
#include "vst2/host/HostedPlugin.h"

using namespace vst2;

namespace {

VstMidiEvent noteOn(int32_t deltaFrames, int note) {
    VstMidiEvent e{};
    e.deltaFrames = deltaFrames;
    e.midiData[0] = static_cast<char>(0x90);
    e.midiData[1] = static_cast<char>(note);
    e.midiData[2] = 100;
    return e;
}

struct Placed {
    int32_t frame;
    int note;
};

// Renders total frames in blocks of blockSize, handing each event over in the
// block it falls in, and returns the left and right channels.
std::pair<std::vector<float>, std::vector<float>> renderWithBlocks(HostedPlugin& plugin, int32_t total,
                                                                   int32_t blockSize,
                                                                   const std::vector<Placed>& events) {
    std::vector<float> left(total), right(total);
    for (int32_t start = 0; start < total; start += blockSize) {
        int32_t frames = std::min(blockSize, total - start);
        std::vector<VstMidiEvent> block;
        for (const Placed& p : events)
            if (p.frame >= start && p.frame < start + frames) block.push_back(noteOn(p.frame - start, p.note));
        plugin.sendEvents(block);
        float* outs[2] = {left.data() + start, right.data() + start};
        plugin.processReplacing(outs, frames);
    }
    return {left, right};
}

}  // namespace

TEST(HostSide, EventsLandAtTheirFrameForEveryBlockSize) {
    const std::vector<Placed> events = {{0, 60}, {5, 61}, {16, 62}, {17, 63}, {100, 64}, {4095, 65}, {5000, 66}};
    for (int32_t blockSize : {1, 17, 64, 4096}) {
        auto plugin = HostedPlugin::load(testPluginPath());
        ASSERT_TRUE(plugin);
        plugin->start(44100, blockSize);
        auto [left, right] = renderWithBlocks(*plugin, 6000, blockSize, events);
        std::set<int32_t> expected;
        for (const Placed& p : events) {
            expected.insert(p.frame);
            EXPECT_FLOAT_EQ(left[p.frame], 1.f) << "block " << blockSize << " frame " << p.frame;
            EXPECT_FLOAT_EQ(right[p.frame], p.note / 127.f) << "block " << blockSize;
        }
        for (int32_t i = 0; i < 6000; ++i) {
            if (!expected.count(i)) {
                ASSERT_EQ(left[i], 0.f) << "block " << blockSize << " frame " << i;
            }
        }
        EXPECT_EQ(plugin->dispatch(effVendorSpecific, 0x7e57), static_cast<intptr_t>(events.size()));
        EXPECT_DOUBLE_EQ(plugin->transport().samplePos, 6000.0);
    }
}

TEST(HostSide, ProcessAddsAndProcessReplacingReplaces) {
    auto plugin = HostedPlugin::load(testPluginPath());
    ASSERT_TRUE(plugin);
    plugin->start(44100, 64);
    std::vector<float> left(64, 0.5f), right(64, 0.5f);
    float* outs[2] = {left.data(), right.data()};
    plugin->sendEvents({noteOn(3, 127)});
    plugin->processAccumulating(outs, 64);
    EXPECT_FLOAT_EQ(left[3], 1.5f);
    EXPECT_FLOAT_EQ(left[4], 0.5f);
    plugin->sendEvents({});  // hosts send empty event lists too
    plugin->processReplacing(outs, 64);
    EXPECT_EQ(left[3], 0.f);
    EXPECT_EQ(left[4], 0.f);
}

TEST(HostSide, LoadErrorsAreReported) {
    std::string error;
    LoadError code;
    EXPECT_EQ(HostedPlugin::load("/nonexistent/plugin.so", &error, &code), nullptr);
    EXPECT_EQ(code, LoadError::CannotOpen);
    EXPECT_NE(error.find("/nonexistent/plugin.so"), std::string::npos);
    // A shared library that is not a plug-in.
    EXPECT_EQ(HostedPlugin::load("libm.so.6", &error, &code), nullptr);
    EXPECT_EQ(code, LoadError::NoEntryPoint);
}

TEST(HostSide, PluginExportsOnlyItsEntryPoints) {
    std::string command = "nm -D --defined-only " + testPluginPath() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        char address[64], kind[8], name[400];
        if (sscanf(line, "%63s %7s %399s", address, kind, name) == 3) exported.insert(name);
    }
    pclose(pipe);
    EXPECT_EQ(exported, (std::set<std::string>{"VSTPluginMain", "main"}));
}

TEST(HostSide, ThirdPartyPluginLoadsAndPlays) {
    if (!std::filesystem::exists(kPeerPluginPath)) GTEST_SKIP() << "no peer plug-in installed";
    // Keep the library mapped after the host lets go of it: the peer leaks a
    // little at unload, and LeakSanitizer can only name (and so suppress) the
    // culprit while its code is still there.
    static void* keepMapped = dlopen(kPeerPluginPath, RTLD_NOW | RTLD_NODELETE);
    ASSERT_NE(keepMapped, nullptr);
    std::string error;
    auto plugin = HostedPlugin::load(kPeerPluginPath, &error);
    ASSERT_TRUE(plugin) << error;
    EXPECT_TRUE(plugin->isSynth());
    EXPECT_GT(plugin->numParams(), 10);
    EXPECT_GT(plugin->numPrograms(), 1);
    EXPECT_FALSE(plugin->parameterName(0).empty());
    EXPECT_FALSE(plugin->programName(1).empty());
    plugin->start(44100, 256);
    std::vector<float> left(256), right(256);
    float* outs[2] = {left.data(), right.data()};
    plugin->sendEvents({noteOn(0, 60)});
    double energy = 0;
    for (int block = 0; block < 40; ++block) {
        plugin->processReplacing(outs, 256);
        for (float v : left) energy += double(v) * v;
    }
    EXPECT_GT(energy, 1e-3);
}
