// The core's saved state: a round trip into a fresh instance gives the same
// programs and the same sound; a damaged image is refused and changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CorePhrase.h"
#include "synth_a/core/MarloxCore.h"
#include "PluginTestSupport.h"

namespace synth_a::test {
namespace {

// Holds two notes and renders 4096 frames, returning left then right in one vector of 8192
// samples. Two instances' outputs compare only when both were given the same calls in the same
// order.
std::vector<float> renderPhrase(MarloxCore& core) {
    const uint8_t notes[][3] = {{0x90, 57, 100}, {0x90, 64, 80}};
    for (const auto& note : notes) core.midiMessage(note, 0);
    std::vector<float> left(4096), right(4096);
    core.render(left.data(), right.data(), 4096);
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

class CoreStateTest : public ::testing::Test {
protected:
    // An instance whose programs differ from the defaults in several ways.
    void SetUp() override {
        // Program 7 is edited and named but not left current, so the image must carry programs
        // other than the current one; 42 ends up current.
        edited.selectProgram(7);
        edited.setParameter(param::osc(0, param::OscWaveform), 3.f / 13.f);
        edited.setParameter(param::DelayOn, 1.f);
        edited.setParameter(param::Gain, 1.7f);  // beyond the host range: kept as given
        edited.setProgramName(7, "Seventh edit");
        edited.selectProgram(42);
        edited.setParameter(param::NoiseMode, 1.f);
        edited.setParameter(param::NoiseAmp, 0.8f);
        edited.setProgramName(42, "Current");
    }

    // Members are built in this order and destroyed in reverse: the folder exists before the
    // working directory moves into it, and edited is gone before the directory is restored and the
    // folder removed.
    ScratchFolder folder;
    WorkingDirectory cwd{folder.path()};
    MarloxCore edited{folder.path()};
};

TEST_F(CoreStateTest, ARoundTripGivesAFreshInstanceTheSameProgramsAndSound) {
    const std::vector<uint8_t> state = edited.saveState();
    MarloxCore fresh(folder.path());
    ASSERT_TRUE(fresh.restoreState(state));

    EXPECT_EQ(fresh.currentProgram(), 42);
    char name[MarloxCore::kProgramNameSize];
    fresh.programName(7, name, sizeof name);
    EXPECT_STREQ(name, "Seventh edit");
    EXPECT_EQ(fresh.saveState(), state) << "every program's name and norms";
    // Both instances get the same calls here, so any difference in the rendering comes from the
    // restored state.
    EXPECT_EQ(renderPhrase(fresh), renderPhrase(edited));

    edited.selectProgram(7);
    fresh.selectProgram(7);
    EXPECT_FLOAT_EQ(fresh.parameter(param::Gain), 1.7f);
    EXPECT_EQ(renderPhrase(fresh), renderPhrase(edited)) << "a program other than the current one";
}

TEST_F(CoreStateTest, ADamagedImageIsRefusedAndLeavesTheInstanceAsItWas) {
    const std::vector<uint8_t> good = edited.saveState();
    MarloxCore target(folder.path());
    target.selectProgram(5);
    target.setParameter(param::Gain, 0.3f);
    const std::vector<uint8_t> before = target.saveState();

    // Each damaged copy toggles bit 0x10 of one byte of the good image.
    auto flipped = [&good](size_t at) {
        std::vector<uint8_t> image = good;
        image[at] ^= 0x10;
        return image;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"one byte more", [&good] { auto image = good; image.push_back(0); return image; }()},
        {"magic", flipped(0)},
        {"version", flipped(4)},
        {"length", flipped(8)},
        {"current program", flipped(12)},
        {"a name byte", flipped(16 + 3)},
        {"a norm byte", flipped(16 + 24 + 4 * 100 + 2)},
        {"the last record", flipped(good.size() - 5)},
        {"the check", flipped(good.size() - 1)},
        {"a bank file", [] {
             // Zero-filled to the bank file's size with only the bank magic in front; an image
             // shaped like the bank file is still refused.
             std::vector<uint8_t> image(kBankFileSize, 0);
             std::memcpy(image.data(), kBankMagic, kBankMagicSize);
             return image;
         }()},
    };
    // Every refusal is checked against before, the state saved ahead of all cases, so no case may
    // leave even a partial change.
    for (const Case& c : cases) {
        EXPECT_FALSE(target.restoreState(c.image)) << c.what;
        EXPECT_EQ(target.saveState(), before) << c.what;
    }
    EXPECT_FALSE(target.restoreState(nullptr, 100));
    // Taking the good image last shows that the refusals left the instance able to restore.
    EXPECT_TRUE(target.restoreState(good)) << "the undamaged image is taken";
}

}  // namespace
}  // namespace synth_a::test
