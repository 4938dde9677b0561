// The standalone applications as a user runs them: a JACK server with the
// dummy back end, the applications headless (--no-gui), and a test client
// that plays notes into them and records what they give back.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "AppCores.h"
#include "ChildProcess.h"
#include "JackTestClient.h"
#include "JackTestServer.h"
#include "PluginFiles.h"
#include "SavedState.h"

namespace standalonetest {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> kApps = {"qv7", "velmo6"};
// Exit codes the applications document.
constexpr int kExitOk = 0;
constexpr int kExitBadOption = 2;
constexpr int kExitNoServer = 3;
constexpr int kExitServerGone = 4;
// The server's rate in the tests of the state file.
constexpr int kStateRate = 48000;

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StandaloneApps : public ::testing::Test {
protected:
    // Skips the test when no JACK server can run here.
    void startServer(int rate, int period) {
        std::string error;
        if (!server_.start(rate, period, scratch_.path(), error)) GTEST_SKIP() << error;
    }

    std::unique_ptr<ChildProcess> startApp(const std::string& app, std::vector<std::string> arguments = {"--no-gui"}) {
        return std::make_unique<ChildProcess>(std::string(STANDALONE_DIR) + "/" + app, arguments, scratch_.path(),
                                              std::vector<std::string>{"XDG_CONFIG_HOME=" + configFolder()},
                                              messagesFile(app));
    }

    // Starts every app and connects it to a new test client.
    std::vector<std::unique_ptr<ChildProcess>> startApps(JackTestClient& client) {
        std::vector<std::unique_ptr<ChildProcess>> apps;
        std::string error;
        EXPECT_TRUE(client.open(error)) << error;
        for (const std::string& app : kApps) {
            apps.push_back(startApp(app));
            EXPECT_TRUE(client.attach(app, 10s, error)) << error << "\n" << textOf(messagesFile(app));
        }
        return apps;
    }

    // Starts the app, waits until it has joined the server, asks it to quit
    // and answers its exit code.
    std::optional<int> runAndQuit(const std::string& app) {
        JackTestClient client;
        std::string error;
        EXPECT_TRUE(client.open(error)) << error;
        auto process = startApp(app);
        EXPECT_TRUE(client.attach(app, 10s, error)) << error;
        process->signal(SIGTERM);
        return process->waitForExit(10s);
    }
    std::string configFolder() const { return scratch_.path() + "/config"; }
    std::string stateFile(const std::string& app) const { return configFolder() + "/" + app + "/state"; }
    std::string messagesFile(const std::string& app) const { return scratch_.path() + "/" + app + ".stderr"; }

    testsupport::ScratchFolder scratch_{"standalone-test"};
    JackTestServer server_;
};

// ---- sound ----

struct ServerSetting {
    int rate;
    int period;
};

class StandaloneSound : public StandaloneApps, public ::testing::WithParamInterface<ServerSetting> {};

// The index of the first block with sound in it, or -1.
int firstSoundingBlock(const std::vector<float>& samples, int period) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0.0f) return static_cast<int>(i) / period;
    return -1;
}

size_t differingSamples(const StereoRender& expected, const std::vector<float>& left, const std::vector<float>& right,
                        size_t offset) {
    size_t differing = 0;
    for (size_t i = 0; i < expected.left.size(); ++i)
        differing += (left[offset + i] != expected.left[i]) + (right[offset + i] != expected.right[i]);
    return differing;
}

// What an app plays through JACK is its core's render at the server's block
// grid, sample for sample: a note held for 0.2 s and its release. The test
// client records while the server freewheels (no cycle can come late). The
// app has been rendering since it became active, which the test client sees
// within a few cycles, and may hear the note a cycle or two after it was
// sent; the core is rendered for each of those cases, and one of them must
// give exactly what the app played.
TEST_P(StandaloneSound, PlaysWhatItsCoreRendersAtTheServersRateAndBlockSize) {
    const auto [rate, period] = GetParam();
    startServer(rate, period);
    if (IsSkipped()) return;
    JackTestClient client;
    const auto apps = startApps(client);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(client.bufferSize(), period);
    ASSERT_EQ(client.sampleRate(), rate);

    const int held = rate / 5 / period;
    const int blocks = rate * 3 / 5 / period;
    const std::vector<ScheduledMidi> notes = {{0, {0x90, 60, 100}}, {held, {0x80, 60, 0}}};
    // Sent one cycle in, recorded with a few cycles to spare for the app's delay.
    constexpr int kLead = 1, kMaxDelay = 2, kSpare = kMaxDelay + 2;
    std::vector<ScheduledMidi> sent = notes;
    for (ScheduledMidi& message : sent) message.cycle += kLead;
    ASSERT_TRUE(client.play(sent, blocks + kLead + kSpare, 10s));

    // Cycles between an app's activation and the test client seeing it, and
    // cycles the app may have missed through late ones before the recording.
    const int window = rate / 100 / period + 4;
    const int lateCycles = std::min(client.xruns(), 16);

    for (size_t a = 0; a < kApps.size(); ++a) {
        SCOPED_TRACE(kApps[a]);
        const std::vector<float>& left = client.recording(a, 0);
        const std::vector<float>& right = client.recording(a, 1);
        const int recordedStart = firstSoundingBlock(left, period);
        ASSERT_GE(recordedStart, kLead);
        const int64_t attached = client.attachedCycle(a);
        size_t fewest = SIZE_MAX;
        // Synth A starts a note at its next control period, which may be blocks later.
        for (int delay = 0; delay <= kMaxDelay && fewest != 0; ++delay) {
            const int noteBlock = kLead + delay;
            const int64_t noteCycle = client.playStartCycle() + noteBlock;
            for (int64_t firstCycle = attached + 2 + lateCycles; firstCycle >= attached - window && fewest != 0;
                 --firstCycle) {
                const StereoRender expected =
                    renderThroughCore(kApps[a], rate, period, static_cast<int>(noteCycle - firstCycle), blocks, notes);
                if (noteBlock + firstSoundingBlock(expected.left, period) != recordedStart) continue;
                const size_t offset = static_cast<size_t>(noteBlock) * period;
                fewest = std::min(fewest, differingSamples(expected, left, right, offset));
            }
        }
        EXPECT_EQ(fewest, 0u) << "samples differ from the core's render, of " << 2 * blocks * period;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, StandaloneSound,
                         ::testing::Values(ServerSetting{44100, 256}, ServerSetting{48000, 256},
                                           ServerSetting{48000, 128}),
                         [](const auto& info) {
                             return std::to_string(info.param.rate) + "Hz_" + std::to_string(info.param.period);
                         });

// ---- state ----

// A state file is restored at start, saved on SIGUSR1 and saved again on
// exit, in two runs: each save gives back exactly the state restored.
TEST_F(StandaloneApps, KeepsItsStateAcrossRunsAndSavesItOnDemand) {
    startServer(kStateRate, 256);
    if (IsSkipped()) return;
    for (const std::string& app : kApps) {
        SCOPED_TRACE(app);
        const std::vector<uint8_t> changed = changedCoreState(app, kStateRate);
        ASSERT_NE(changed, defaultCoreState(app, kStateRate));
        std::filesystem::create_directories(configFolder() + "/" + app);
        testsupport::writeFile(stateFile(app), changed);

        for (int run = 0; run < 2; ++run) {
            JackTestClient client;
            std::string error;
            ASSERT_TRUE(client.open(error)) << error;
            auto process = startApp(app);
            ASSERT_TRUE(client.attach(app, 10s, error)) << error;
            if (run == 0) {
                std::filesystem::remove(stateFile(app));
                process->signal(SIGUSR1);
                const auto deadline = std::chrono::steady_clock::now() + 5s;
                while (!testsupport::fileExists(stateFile(app)) && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(10ms);
                EXPECT_EQ(testsupport::readFile(stateFile(app)), changed) << "saved on SIGUSR1";
            }
            process->signal(SIGTERM);
            EXPECT_EQ(process->waitForExit(10s), kExitOk) << textOf(messagesFile(app));
            EXPECT_EQ(testsupport::readFile(stateFile(app)), changed) << "saved at the end of run " << run;
            EXPECT_FALSE(testsupport::fileExists(stateFile(app) + ".tmp"));
        }
    }
}

// A damaged state file is kept aside, the app says so and starts with its
// defaults, and the state it saves at the end is whole again.
TEST_F(StandaloneApps, StartsWithDefaultsFromADamagedStateFile) {
    startServer(kStateRate, 256);
    if (IsSkipped()) return;
    for (const std::string& app : kApps) {
        SCOPED_TRACE(app);
        std::vector<uint8_t> damaged = changedCoreState(app, kStateRate);
        damaged[damaged.size() / 2] ^= 0x40;
        std::filesystem::create_directories(configFolder() + "/" + app);
        testsupport::writeFile(stateFile(app), damaged);

        EXPECT_EQ(runAndQuit(app), kExitOk);
        EXPECT_NE(textOf(messagesFile(app)).find("damaged"), std::string::npos) << textOf(messagesFile(app));
        EXPECT_EQ(testsupport::readFile(stateFile(app) + ".damaged"), damaged);
        EXPECT_EQ(testsupport::readFile(stateFile(app)), defaultCoreState(app, kStateRate));
    }
}

// Without a state file an app starts with the user's default tuning from its
// folder, and so the state it saves at the end carries it; a state file
// saved with the standard keyboard wins over the default.
TEST_F(StandaloneApps, StartsWithTheDefaultTuningUnlessItsStateSaysOtherwise) {
    startServer(kStateRate, 256);
    if (IsSkipped()) return;
    std::string scale = "19 equal steps\n19\n";
    for (int step = 1; step < 19; ++step) scale += std::to_string(step * 1200.0 / 19.0) + "\n";
    scale += "2/1\n";
    for (const std::string& app : kApps) {
        SCOPED_TRACE(app);
        std::filesystem::create_directories(configFolder() + "/" + app);
        std::ofstream(configFolder() + "/" + app + "/tuning.scl") << scale;
        const std::vector<uint8_t> standardState = defaultCoreState(app, kStateRate);
        for (bool withState : {false, true}) {
            if (withState) testsupport::writeFile(stateFile(app), standardState);
            EXPECT_EQ(runAndQuit(app), kExitOk) << textOf(messagesFile(app));
            const std::vector<uint8_t> saved = testsupport::readFile(stateFile(app));
            if (withState) {
                EXPECT_EQ(saved, standardState) << "the standard keyboard, as restored";
            } else {
                EXPECT_EQ(standalone::unpackSavedState(saved).tuning.scale, scale);
            }
        }
    }
}

// ---- the server and the command line ----

TEST_F(StandaloneApps, QuitsWithItsOwnCodeAndSavesWhenTheServerStops) {
    startServer(kStateRate, 256);
    if (IsSkipped()) return;
    std::vector<std::unique_ptr<ChildProcess>> apps;
    {
        JackTestClient client;
        apps = startApps(client);
        ASSERT_FALSE(HasFailure());
    }
    server_.stop();
    for (size_t a = 0; a < kApps.size(); ++a) {
        SCOPED_TRACE(kApps[a]);
        EXPECT_EQ(apps[a]->waitForExit(10s), kExitServerGone) << textOf(messagesFile(kApps[a]));
        EXPECT_NE(textOf(messagesFile(kApps[a])).find("JACK server went away"), std::string::npos);
        EXPECT_TRUE(coreTakesState(kApps[a], testsupport::readFile(stateFile(kApps[a]))));
    }
}

TEST_F(StandaloneApps, AnswersItsCommandLineAndAMissingServerWithDocumentedCodes) {
    ::setenv("JACK_DEFAULT_SERVER", "standalone-test-no-such-server", 1);
    struct Case {
        std::vector<std::string> arguments;
        int code;
    };
    const Case cases[] = {{{"--help"}, kExitOk},
                          {{"--no-gui", "--bogus"}, kExitBadOption},
                          {{"--client-name"}, kExitBadOption},
                          {{"--no-gui"}, kExitNoServer}};
    for (const std::string& app : kApps) {
        for (const Case& c : cases) {
            SCOPED_TRACE(app + " " + (c.arguments.empty() ? "" : c.arguments.back()));
            auto process = startApp(app, c.arguments);
            EXPECT_EQ(process->waitForExit(10s), c.code) << textOf(messagesFile(app));
        }
        EXPECT_FALSE(testsupport::fileExists(stateFile(app))) << "no state is saved by a run that never played";
    }
}

}  // namespace
}  // namespace standalonetest
