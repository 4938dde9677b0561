// The bundles as hosts read them: the LV2 tools list both plug-ins with their
// ports and presets, and every port and preset holds what the VST 2 edition of
// the same synth holds (parameter names, a new instance's values, each factory
// program's name and values).
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BundleUris.h"
#include "HostTestSupport.h"
#include "LilvWorld.h"
#include "SynthAPortValue.h"
#include "synth_b/instrument/ControlKind.h"
#include "synth_b/instrument/ControlTable.h"
#include "synth_b/instrument/ProgramRecord.h"

namespace {

using hosttest::Synth;
using Node = std::unique_ptr<LilvNode, lv2test::NodeDeleter>;

// Maps the test's synth to the URI that lilv, lv2ls and lv2info look it up by.
const char* pluginUri(Synth synth) { return synth == Synth::A ? lv2bundle::kSynthAUri : lv2bundle::kSynthBUri; }

// Runs the command with LV2_PATH set to the built bundle folder only, so the tools search just
// that folder. Stderr is merged into the returned text, and an empty string comes back if the pipe
// cannot open. The folder is single-quoted so a path with spaces reaches the shell as one word.
std::string commandOutput(const std::string& command) {
    std::string output;
    const std::string line = "LV2_PATH='" + lv2test::bundleFolder() + "' " + command + " 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

size_t occurrences(const std::string& text, const std::string& word) {
    size_t count = 0;
    // Each search restarts one character after the last hit, so overlapping matches are counted
    // too.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

// The port value that shows a parameter value of the VST 2 edition.
float portValueOfHostValue(Synth synth, int index, float hostValue) {
    // Synth A converts through its own per-parameter norm-to-port mapping. Synth B converts by the
    // control kind in kControlTable, so the index must lie inside that table.
    if (synth == Synth::A) return lv2bundle::synthAPortValueFromNorm(index, hostValue);
    return synth_b::controlValueFromHost(synth_b::kControlTable[static_cast<size_t>(index)].kind, hostValue);
}

// Synth A's real-valued ports must give back the very norm: a preset or a
// default that is one float step off would not sound the same.
void expectSameNorm(Synth synth, int index, float portValue, float hostValue) {
    // Synth B's ports get no round-trip check.
    if (synth != Synth::A) return;
    EXPECT_EQ(lv2bundle::synthANormFromPortValue(index, portValue), hostValue) << "parameter " << index;
}

// Runs each test once per synth. SetUp finds the LV2 plug-in through lilv and loads the VST 2
// build of the same synth as the reference.
class BundleContents : public ::testing::TestWithParam<Synth> {
protected:
    void SetUp() override {
        plugin_ = world_.plugin(pluginUri(GetParam()));
        ASSERT_NE(plugin_, nullptr);
        vst_ = hosttest::loadPlugin(hosttest::builtPluginPath(GetParam()));
    }

    // The tests expect lilv's port order to match the VST 2 parameter order for the first
    // numParams ports.
    const LilvPort* port(uint32_t index) const { return lilv_plugin_get_port_by_index(plugin_, index); }
    std::string symbol(uint32_t index) const { return lilv_node_as_string(lilv_port_get_symbol(plugin_, port(index))); }
    bool portIs(uint32_t index, const char* classUri) {
        // The URI node is freed by NodeDeleter when the helper returns.
        Node node(lilv_new_uri(world_.world(), classUri));
        return lilv_port_is_a(plugin_, port(index), node.get());
    }
    bool hasProperty(uint32_t index, const char* propertyUri) {
        Node node(lilv_new_uri(world_.world(), propertyUri));
        return lilv_port_has_property(plugin_, port(index), node.get());
    }
    bool isRealValued(uint32_t index) {
        // Only ports that are neither integer nor toggled get the exact norm round-trip check.
        return !hasProperty(index, LV2_CORE__integer) && !hasProperty(index, LV2_CORE__toggled);
    }
    bool portSupports(uint32_t index, const char* eventUri) {
        Node node(lilv_new_uri(world_.world(), eventUri));
        return lilv_port_supports_event(plugin_, port(index), node.get());
    }

    // Declared first, so it is destroyed after vst_.
    hosttest::ScratchFolder scratch_;  // synth A's song recorder writes here
    lv2test::LilvWorld world_;
    const LilvPlugin* plugin_ = nullptr;
    std::unique_ptr<vst2::HostedPlugin> vst_;
};

TEST_P(BundleContents, OneControlPortPerHostParameterThenMidiInAndStereoOut) {
    const uint32_t controls = static_cast<uint32_t>(vst_->numParams());
    // Expects port 0 up to controls - 1 to be the controls, then one atom input at index controls,
    // then left and right audio at controls + 1 and controls + 2.
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin_), controls + 3);
    for (uint32_t i = 0; i < controls; ++i) {
        EXPECT_TRUE(portIs(i, LV2_CORE__ControlPort) && portIs(i, LV2_CORE__InputPort)) << i;
        Node name(lilv_port_get_name(plugin_, port(i)));
        EXPECT_EQ(lilv_node_as_string(name.get()), vst_->parameterName(static_cast<int32_t>(i))) << i;
    }
    EXPECT_TRUE(portIs(controls, LV2_ATOM__AtomPort) && portIs(controls, LV2_CORE__InputPort));
    EXPECT_TRUE(portSupports(controls, LV2_MIDI__MidiEvent));
    EXPECT_TRUE(portSupports(controls, LV2_TIME__Position));
    for (uint32_t i : {controls + 1, controls + 2})
        EXPECT_TRUE(portIs(i, LV2_CORE__AudioPort) && portIs(i, LV2_CORE__OutputPort)) << i;
}

TEST_P(BundleContents, DefaultsAreWhatANewInstanceHolds) {
    const auto controls = static_cast<uint32_t>(vst_->numParams());
    // lilv fills one entry per port, non-control ports included, so the vectors are sized by the
    // full port count. Only the first controls entries are checked.
    std::vector<float> mins(lilv_plugin_get_num_ports(plugin_)), maxs(mins.size()), defaults(mins.size());
    lilv_plugin_get_port_ranges_float(plugin_, mins.data(), maxs.data(), defaults.data());
    for (uint32_t i = 0; i < controls; ++i) {
        const int index = static_cast<int>(i);
        // A fresh VST 2 instance's value is the reference default, compared with exact float
        // equality below.
        const float hostValue = vst_->getParameter(index);
        EXPECT_EQ(defaults[i], portValueOfHostValue(GetParam(), index, hostValue)) << symbol(i);
        EXPECT_TRUE(defaults[i] >= mins[i] && defaults[i] <= maxs[i]) << symbol(i);
        if (isRealValued(i)) expectSameNorm(GetParam(), index, defaults[i], hostValue);
    }
}

TEST_P(BundleContents, EveryFactoryProgramIsAPresetWithItsNameAndValues) {
    const auto presets = world_.presets(plugin_);
    ASSERT_EQ(static_cast<int>(presets.size()), vst_->numPrograms());
    std::map<std::string, int> indexOfSymbol;
    // Preset values are keyed by port symbol, so this map turns each symbol back into its
    // parameter index.
    for (uint32_t i = 0; i < static_cast<uint32_t>(vst_->numParams()); ++i) indexOfSymbol[symbol(i)] = static_cast<int>(i);

    for (const auto& [program, preset] : presets) {
        ASSERT_TRUE(program >= 0 && program < vst_->numPrograms()) << preset.uri;
        // After setProgram, getParameter reads that program's values, which each preset value is
        // compared with.
        vst_->setProgram(program);
        // VST 2 cuts names to its 24-byte field; LV2 shows them whole.
        const std::string vstName = vst_->programName(program);
        EXPECT_TRUE(!vstName.empty() && preset.name.starts_with(vstName)) << preset.name << " / " << vstName;
        // Synth A's programs set every parameter; synth B's what a program load
        // sets (its stored controls and the re-centred master tune).
        const size_t programSets = GetParam() == Synth::A ? indexOfSymbol.size() : synth_b::kProgramLoadOrder.size();
        EXPECT_EQ(preset.values.size(), programSets) << preset.name;
        for (const auto& [portSymbol, value] : preset.values) {
            ASSERT_TRUE(indexOfSymbol.count(portSymbol)) << portSymbol;
            const int index = indexOfSymbol[portSymbol];
            const float hostValue = vst_->getParameter(index);
            // ASSERT stops at the first mismatching value, so the output names one preset and one
            // symbol.
            ASSERT_EQ(value, portValueOfHostValue(GetParam(), index, hostValue)) << preset.name << " " << portSymbol;
            if (isRealValued(static_cast<uint32_t>(index))) expectSameNorm(GetParam(), index, value, hostValue);
        }
    }
}

// Gives the instantiated tests the suffixes SynthA and SynthB instead of numbers.
INSTANTIATE_TEST_SUITE_P(BothSynths, BundleContents, ::testing::Values(Synth::A, Synth::B),
                         [](const auto& info) { return info.param == Synth::A ? "SynthA" : "SynthB"; });

TEST(HostTools, ListBothPluginsWithTheirPortsAndPresets) {
    const std::string list = commandOutput("lv2ls");
    EXPECT_NE(list.find(lv2bundle::kSynthAUri), std::string::npos) << list;
    EXPECT_NE(list.find(lv2bundle::kSynthBUri), std::string::npos) << list;

    struct Expected {
        const char* uri;
        size_t ports;
        const char* lastPort;
        const char* preset;
    };
    // Going by the layout test, 252 and 57 ports are each synth's parameter count plus three. For
    // synth A only the Presets heading is looked for; for synth B, one preset name.
    for (const Expected& e : {Expected{lv2bundle::kSynthAUri, 252, "Symbol:      out_right", "Presets:"},
                              Expected{lv2bundle::kSynthBUri, 57, "Symbol:      out_right", "Owgan"}}) {
        const std::string info = commandOutput(std::string("lv2info ") + e.uri);
        // Each port in lv2info's output begins with a line holding a tab and "Port ", so the count
        // is the number of ports.
        EXPECT_EQ(occurrences(info, "\tPort "), e.ports) << e.uri;
        EXPECT_NE(info.find(e.lastPort), std::string::npos) << e.uri;
        EXPECT_NE(info.find(e.preset), std::string::npos) << e.uri;
        // The word "error" anywhere fails the test, including tool messages on stderr, which
        // commandOutput merges into the text.
        EXPECT_EQ(info.find("error"), std::string::npos) << info;
    }
}

}  // namespace
