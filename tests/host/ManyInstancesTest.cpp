// Both synths loaded into one process, three instances of each created,
// played from two audio threads at once and destroyed in an interleaved order:
// every instance renders exactly what it renders alone, and synth A's song
// recorder, which all its instances share, still writes one consistent song
// and one settings record per instance.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "HostTestSupport.h"
#include "synth_a/files/SongFile.h"
#include "synth_a/files/SongFormat.h"

namespace hosttest {
namespace {

constexpr double kSampleRate = 48000.0;
constexpr int kInstancesPerSynth = 3;
constexpr int32_t kHeldFrames = 24000;
constexpr int32_t kTailFrames = 24000;

// What one instance plays: its own notes, block size and sound.
struct Script {
    Synth synth;
    int slot;  // 0..2 within its synth
    std::vector<int> notes() const { return {48 + 5 * slot, 55 + 5 * slot, 64 + slot}; }
    int32_t blockSize() const { return 64 << slot; }
    float gain() const { return 0.3f + 0.2f * static_cast<float>(slot); }  // synth A's Gain
    int program() const { return 4 * slot + 1; }                          // synth B's program
};

struct Instance {
    Script script;
    std::unique_ptr<vst2::HostedPlugin> plugin;
    std::vector<float> left, right;
    int32_t done = 0;  // frames rendered so far
};

void configure(Instance& instance) {
    vst2::HostedPlugin& plugin = *instance.plugin;
    plugin.start(kSampleRate, instance.script.blockSize());
    if (instance.script.synth == Synth::A)
        plugin.setParameter(0, instance.script.gain());
    else
        plugin.setProgram(instance.script.program());
}

// Renders the instance's next host block; false once its script is over.
bool step(Instance& instance) {
    const int32_t total = kHeldFrames + kTailFrames;
    if (instance.done >= total) return false;
    if (instance.done == 0) instance.plugin->sendEvents(chordOn(instance.script.notes()));
    if (instance.done >= kHeldFrames && instance.done - instance.script.blockSize() < kHeldFrames)
        instance.plugin->sendEvents(chordOff(instance.script.notes()));
    int32_t n = std::min(instance.script.blockSize(), total - instance.done);
    render(*instance.plugin, n, n, instance.left, instance.right);
    instance.done += n;
    return true;
}

TEST(ManyInstances, BothSynthsInterleavedOnTwoThreadsRenderAsAloneAndKeepTheSongWhole) {
    ScratchFolder folder;
    const std::string paths[] = {copyPlugin(Synth::A, folder.path()), copyPlugin(Synth::B, folder.path())};
    auto pathOf = [&](Synth s) { return paths[s == Synth::A ? 0 : 1]; };

    std::vector<Script> scripts;
    for (int slot = 0; slot < kInstancesPerSynth; ++slot)
        for (Synth s : {Synth::A, Synth::B}) scripts.push_back({s, slot});

    // Alone: one instance in the process at a time.
    std::vector<Instance> alone;
    for (const Script& script : scripts) {
        Instance instance{script, loadPlugin(pathOf(script.synth)), {}, {}, 0};
        configure(instance);
        while (step(instance)) {}
        instance.plugin.reset();
        alone.push_back(std::move(instance));
    }

    // Together: created in the order A0 B0 A1 B1 A2 B2, each thread plays every
    // other instance, blocks of its instances interleaved.
    std::vector<Instance> together;
    for (const Script& script : scripts) {
        together.push_back({script, loadPlugin(pathOf(script.synth)), {}, {}, 0});
        configure(together.back());
    }
    auto audioThread = [&](size_t first) {
        for (bool any = true; any;) {
            any = false;
            for (size_t i = first; i < together.size(); i += 2) any = step(together[i]) || any;
        }
    };
    std::thread second(audioThread, 1);
    audioThread(0);
    second.join();
    for (size_t i : {3u, 0u, 5u, 4u, 1u, 2u}) together[i].plugin.reset();  // B1 A0 B2 A2 B0 A1

    for (size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE(std::string(pluginFileName(scripts[i].synth)) + " slot " + std::to_string(scripts[i].slot));
        ASSERT_GT(peak(alone[i].left), 0.01f) << "the instance must sound";
        EXPECT_TRUE(together[i].left == alone[i].left);
        EXPECT_TRUE(together[i].right == alone[i].right);
    }

    // The song has the three synth A instances as channels 0-2 in creation order,
    // each with its chord on and off; the settings hold each instance's Gain.
    std::vector<uint8_t> songBytes = readFile(folder.file(synth_a::kSongFileName));
    synth_a::Song song;
    std::string error;
    ASSERT_TRUE(synth_a::parseSong(songBytes.data(), songBytes.size(), song, error)) << error;
    std::vector<uint8_t> settingsBytes = readFile(folder.file(synth_a::kSettingsFileName));
    std::vector<synth_a::InstanceSettings> settings;
    ASSERT_TRUE(synth_a::parseSettings(settingsBytes.data(), settingsBytes.size(), settings, error)) << error;
    ASSERT_EQ(settings.size(), static_cast<size_t>(kInstancesPerSynth));
    for (int slot = 0; slot < kInstancesPerSynth; ++slot) {
        Script script{Synth::A, slot};
        const std::vector<synth_a::SongEvent>& events = song.channels[static_cast<size_t>(slot)];
        ASSERT_EQ(events.size(), 2 * script.notes().size()) << "channel " << slot;
        for (size_t n = 0; n < script.notes().size(); ++n) {
            EXPECT_EQ(events[n].command, 0x90);
            EXPECT_EQ(events[n].note, script.notes()[n]);
            EXPECT_EQ(events[n + script.notes().size()].command, 0x80);
        }
        EXPECT_EQ(settings[static_cast<size_t>(slot)].norms[0],
                  static_cast<float>(synth_a::settingsByte(script.gain())) / 100.f);
    }
    for (size_t k = kInstancesPerSynth; k < song.channels.size(); ++k) EXPECT_TRUE(song.channels[k].empty());
}

}  // namespace
}  // namespace hosttest
