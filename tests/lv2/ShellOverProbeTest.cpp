// The shared LV2 shell, driven through lilv over a probe instrument: control
// ports reach the instrument when the host moves them, MIDI and tempo at their
// frames, and the state property survives a host's save and reload, while a
// damaged one is refused.
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <cstdlib>

#include "LilvTestHost.h"

namespace {

class ShellOverProbe : public ::testing::Test {
protected:
    ShellOverProbe() {
        world_.loadBundle(std::getenv("LV2_PROBE_BUNDLE"));
        plugin_ = world_.plugin("urn:test:probe");
    }
    lv2test::LilvWorld world_;
    const LilvPlugin* plugin_ = nullptr;
};

TEST_F(ShellOverProbe, ControlsMidiAndTempoReachTheInstrumentAtTheirFrames) {
    ASSERT_NE(plugin_, nullptr);
    lv2test::LilvTestHost host(world_, plugin_);
    ASSERT_TRUE(host.loaded());
    host.setControl("level", 0.25f);
    const auto out = host.render({{10, {0x90, 60, 100}}, {70, {0x90, 62, 0}}, {75, {0x91, 64, 1}}}, 128, 64, 120.0);
    EXPECT_EQ(out.left[0], 0.25f);
    EXPECT_EQ(out.right[9], 120.f);
    EXPECT_EQ(out.right[10], 180.f);   // note 60 from its frame on
    EXPECT_EQ(out.right[74], 180.f);   // a note on of velocity 0 starts nothing
    EXPECT_EQ(out.right[75], 184.f);
}

TEST_F(ShellOverProbe, StateSurvivesAProjectSavedAndReopened) {
    ASSERT_NE(plugin_, nullptr);
    std::string project;
    {
        lv2test::LilvTestHost host(world_, plugin_);
        host.setControl("level", 0.75f);
        host.render({{0, {0x90, 67, 100}}}, 64, 64, 90.0);
        project = host.saveState();
    }
    ASSERT_FALSE(project.empty());
    lv2test::LilvTestHost reopened(world_, plugin_);
    ASSERT_TRUE(reopened.restoreState(project));
    const auto out = reopened.render({}, 64, 64);
    EXPECT_EQ(out.right[0], 67.f + 90.f);
    EXPECT_EQ(out.left[0], 0.75f);  // the port value came back with it
}

// The host's port was moved, then the instrument changed the same setting by
// itself (here by MIDI): the state holds the instrument's value, the saved
// port the host's older one, and the instrument's must win on reopening.
TEST_F(ShellOverProbe, PortsSavedWithAStateDoNotOverrideIt) {
    ASSERT_NE(plugin_, nullptr);
    std::string project;
    {
        lv2test::LilvTestHost host(world_, plugin_);
        host.setControl("level", 0.75f);
        host.render({}, 16, 16);
        host.render({{0, {0xB0, 7, 127}}}, 16, 16);
        project = host.saveState();
    }
    lv2test::LilvTestHost reopened(world_, plugin_);
    ASSERT_TRUE(reopened.restoreState(project));
    EXPECT_EQ(reopened.control("level"), 0.75f);
    EXPECT_EQ(reopened.render({}, 16, 16).left[0], 1.f);
    reopened.setControl("level", 0.125f);  // a later move of the host's still counts
    EXPECT_EQ(reopened.render({}, 16, 16).left[0], 0.125f);
}

TEST_F(ShellOverProbe, ADamagedOrMistypedStateIsRefusedAndChangesNothing) {
    ASSERT_NE(plugin_, nullptr);
    lv2test::LilvTestHost host(world_, plugin_);
    host.render({{0, {0x90, 50, 100}}}, 16, 16);
    EXPECT_EQ(host.saveRawState(), (std::vector<uint8_t>{50, 0, 0, 0, 0, 0, 0, 0, 0x3f}));
    EXPECT_EQ(host.restoreRawState({1, 2, 3}, LV2_ATOM__Chunk), LV2_STATE_ERR_UNKNOWN);
    EXPECT_EQ(host.restoreRawState({40, 0, 0, 0, 0}, LV2_ATOM__String), LV2_STATE_ERR_BAD_TYPE);
    EXPECT_EQ(host.render({}, 16, 16).right[0], 50.f);
}

}  // namespace
