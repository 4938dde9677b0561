// Both synths as LV2 instruments in a lilv host, against their VST 2 editions:
// the examples render the same, preset N sounds as program N, a project's
// state brings the sound back (synth B's learned controller included), a
// damaged state is refused, a project carries its tuning, a new instance plays
// the user's default tuning, and instances come and go as hosts make them.
//
// Events are placed on the block grid: the VST 2 editions handle a block's
// MIDI before its audio, while synth B's LV2 edition plays each message at
// its frame, so events inside a block would differ by design.
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BundleUris.h"
#include "HostTestSupport.h"
#include "LilvTestHost.h"
#include "MidiFile.h"
#include "ScopedVariable.h"
#include "synth_b/instrument/ControlKind.h"
#include "synth_b/instrument/ControlTable.h"

namespace {

using hosttest::Synth;
using lv2test::LilvTestHost;
using lv2test::Stereo;
using lv2test::TimedMidi;

constexpr double kRate = 44100.0;
constexpr double kHostTempo = 120.0;  // what the VST 2 test host reports

// The phrase of an example file, each message moved to the start of its block.
std::vector<TimedMidi> examplePhrase(const std::string& file, double rate, uint32_t block, uint32_t frames) {
    midi::MidiFile midiFile;
    std::string error;
    const std::string path = std::string(std::getenv("SOURCE_DIR")) + "/examples/" + file;
    if (midi::MidiFile::load(path, midiFile, error) != midi::MidiLoadResult::Ok) throw std::runtime_error(error);
    std::vector<TimedMidi> events;
    for (const midi::MidiEvent& e : midiFile.events()) {
        const auto frame = static_cast<uint32_t>(e.seconds * rate + 0.5);
        if (frame >= frames) break;
        events.push_back({frame - frame % block, {e.bytes[0], e.bytes[1], e.size == 3 ? e.bytes[2] : uint8_t{0}}});
    }
    return events;
}

Stereo renderVst(vst2::HostedPlugin& plugin, const std::vector<TimedMidi>& events, uint32_t frames, uint32_t block,
                 double rate = kRate) {
    if (!plugin.running()) plugin.start(rate, static_cast<int32_t>(block));
    Stereo out;
    std::vector<float> left(block), right(block);
    float* outputs[2] = {left.data(), right.data()};
    for (uint32_t done = 0; done < frames; done += block) {
        const uint32_t n = std::min(block, frames - done);
        std::vector<vst2::VstMidiEvent> blockEvents;
        for (const TimedMidi& e : events)
            if (e.frame >= done && e.frame < done + n) blockEvents.push_back(hosttest::midiEvent(e.bytes[0], e.bytes[1], e.bytes[2]));
        plugin.sendEvents(blockEvents);
        plugin.processReplacing(outputs, static_cast<int32_t>(n));
        out.left.insert(out.left.end(), left.begin(), left.begin() + n);
        out.right.insert(out.right.end(), right.begin(), right.begin() + n);
    }
    return out;
}

// Index of the first sample that differs in either channel, or -1.
long firstDifference(const Stereo& a, const Stereo& b) {
    if (a.left.size() != b.left.size()) return 0;
    for (size_t i = 0; i < a.left.size(); ++i)
        if (a.left[i] != b.left[i] || a.right[i] != b.right[i]) return static_cast<long>(i);
    return -1;
}

float peakOf(const Stereo& s) { return std::max(hosttest::peak(s.left), hosttest::peak(s.right)); }

class SynthEdition : public ::testing::TestWithParam<Synth> {
protected:
    void SetUp() override {
        plugin_ = world_.plugin(GetParam() == Synth::A ? lv2bundle::kSynthAUri : lv2bundle::kSynthBUri);
        ASSERT_NE(plugin_, nullptr);
    }
    std::unique_ptr<LilvTestHost> lv2Instance(double rate = kRate) {
        auto host = std::make_unique<LilvTestHost>(world_, plugin_, rate);
        if (!host->loaded()) throw std::runtime_error("the LV2 edition did not instantiate");
        return host;
    }
    Stereo renderLv2(LilvTestHost& host, const std::vector<TimedMidi>& events, uint32_t frames, uint32_t block) {
        return host.render(events, frames, block, kHostTempo);
    }
    std::string symbolOf(uint32_t port) const {
        return lilv_node_as_string(lilv_port_get_symbol(plugin_, lilv_plugin_get_port_by_index(plugin_, port)));
    }
    // Synth B's demo settings (examples/VSTVELMO6.settings), as host values.
    void applyDemoSettings(vst2::HostedPlugin& vst, LilvTestHost& lv2) {
        if (GetParam() != Synth::B) return;
        for (auto [index, hostValue] : {std::pair{1, 0.1667f}, {13, 0.5f}, {14, 0.f}}) {
            vst.setParameter(index, hostValue);
            const auto kind = synth_b::kControlTable[static_cast<size_t>(index)].kind;
            lv2.setControl(symbolOf(static_cast<uint32_t>(index)), synth_b::controlValueFromHost(kind, hostValue));
        }
    }

    hosttest::ScratchFolder scratch_;  // synth A's song recorder writes here
    lv2test::LilvWorld world_;
    const LilvPlugin* plugin_ = nullptr;
};

TEST_P(SynthEdition, RendersTheExamplesAsTheVst2EditionDoes) {
    struct Case {
        const char* file;
        uint32_t block;
        double rate;
    };
    for (const Case& c : {Case{"chords.mid", 256, kRate}, Case{"melody.mid", 100, kRate},
                          Case{"two_channels.mid", 64, kRate}, Case{"melody.mid", 512, 48000.0}}) {
        const uint32_t frames = static_cast<uint32_t>(c.rate * 4);
        const auto events = examplePhrase(c.file, c.rate, c.block, frames);
        auto vst = hosttest::loadPlugin(hosttest::builtPluginPath(GetParam()));
        auto lv2 = lv2Instance(c.rate);
        applyDemoSettings(*vst, *lv2);
        const Stereo expected = renderVst(*vst, events, frames, c.block, c.rate);
        const Stereo rendered = renderLv2(*lv2, events, frames, c.block);
        ASSERT_GT(peakOf(expected), 0.01f) << c.file;
        EXPECT_EQ(firstDifference(expected, rendered), -1) << c.file << " in blocks of " << c.block << " at " << c.rate;
    }
}

TEST_P(SynthEdition, PresetNSoundsAsProgramN) {
    const auto presets = world_.presets(plugin_);
    const uint32_t frames = static_cast<uint32_t>(kRate * 1.5);
    const std::vector<TimedMidi> chord = {{0, {0x90, 48, 100}},    {0, {0x90, 55, 90}},
                                          {0, {0x90, 64, 80}},     {25600, {0x80, 48, 0}},
                                          {25600, {0x80, 55, 0}}, {25600, {0x80, 64, 0}}};
    for (int program = 0; program < static_cast<int>(presets.size()); program += 9) {
        auto vst = hosttest::loadPlugin(hosttest::builtPluginPath(GetParam()));
        vst->setProgram(program);
        auto lv2 = lv2Instance();
        ASSERT_TRUE(lv2->applyPreset(presets.at(program).uri));
        const Stereo expected = renderVst(*vst, chord, frames, 256);
        EXPECT_EQ(firstDifference(expected, renderLv2(*lv2, chord, frames, 256)), -1)
            << "program " << program << " " << presets.at(program).name;
    }
}

// What the user did before saving: parameters moved, and on synth B another
// program chosen by MIDI and controller 20 taught to the resonance.
void editBeforeSaving(Synth synth, LilvTestHost& host) {
    if (synth == Synth::A) {
        host.setControl("LPCutoff", 30.f);
        host.setControl("Gain", -6.f);
        host.render({}, 256, 256, kHostTempo);
        return;
    }
    host.render({{0, {0xC0, 14, 0}}}, 256, 256, kHostTempo);  // program 14 from MIDI
    host.setControl("env_release", 0.8f);
    host.setControl("midi_learn", 1.f);
    host.render({}, 256, 256, kHostTempo);
    host.setControl("vcf_res", 0.3f);  // the control touched while learning
    host.render({}, 256, 256, kHostTempo);
    host.render({{0, {0xB0, 20, 64}}}, 256, 256, kHostTempo);  // controller 20 learns it
}

std::vector<TimedMidi> chordPhrase(bool sweepController20) {
    std::vector<TimedMidi> events = {{0, {0x90, 57, 100}}, {0, {0x90, 64, 100}}, {16384, {0x80, 57, 0}},
                                     {16384, {0x80, 64, 0}}};
    if (sweepController20)
        for (uint32_t frame = 2048, value = 127; frame < 16384; frame += 2048, value -= 15)
            events.push_back({frame, {0xB0, 20, static_cast<uint8_t>(value)}});
    return events;
}

TEST_P(SynthEdition, AProjectSavedAndReopenedHoldsWhatTheUserDid) {
    const uint32_t frames = static_cast<uint32_t>(kRate);
    auto original = lv2Instance();
    editBeforeSaving(GetParam(), *original);
    const std::string project = original->saveState();
    ASSERT_FALSE(project.empty());

    // A reopened project plays the same every time it is opened.
    auto reopen = [&](bool sweep) {
        auto host = lv2Instance();
        if (!host->restoreState(project)) throw std::runtime_error("the project was not restored");
        return renderLv2(*host, chordPhrase(sweep), frames, 256);
    };
    const Stereo reopened = reopen(false);
    EXPECT_EQ(firstDifference(reopened, reopen(false)), -1);

    // What the user did came along: without it the phrase sounds otherwise.
    auto fresh = lv2Instance();
    EXPECT_NE(firstDifference(reopened, renderLv2(*fresh, chordPhrase(false), frames, 256)), -1);

    if (GetParam() == Synth::A) {
        // Synth A has nothing that runs on by itself: the same as before saving.
        EXPECT_EQ(firstDifference(reopened, renderLv2(*original, chordPhrase(false), frames, 256)), -1);
    } else {
        // The taught controller moves the resonance after reopening, as before;
        // an instance that was never taught ignores it.
        EXPECT_NE(firstDifference(reopened, reopen(true)), -1);
        auto untaught = lv2Instance();
        auto untaughtSwept = lv2Instance();
        EXPECT_EQ(firstDifference(renderLv2(*untaught, chordPhrase(false), frames, 256),
                                  renderLv2(*untaughtSwept, chordPhrase(true), frames, 256)),
                  -1);
    }
}

TEST_P(SynthEdition, ADamagedStateIsRefusedAndTheInstrumentPlaysOn) {
    auto source = lv2Instance();
    editBeforeSaving(GetParam(), *source);
    const std::vector<uint8_t> blob = source->saveRawState();
    ASSERT_GT(blob.size(), 16u);

    std::vector<uint8_t> flipped = blob;
    flipped[flipped.size() / 2] ^= 0x40;
    const std::vector<uint8_t> cut(blob.begin(), blob.end() - 9);
    std::vector<uint8_t> longer = blob;
    longer.push_back(0);
    struct Damage {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* type;
    };
    const uint32_t frames = 8192;
    const std::vector<TimedMidi> note = {{0, {0x90, 60, 100}}};
    auto untouched = lv2Instance();
    const Stereo expected = renderLv2(*untouched, note, frames, 256);
    for (const Damage& d : {Damage{"byte flipped", flipped, LV2_ATOM__Chunk}, Damage{"cut short", cut, LV2_ATOM__Chunk},
                            Damage{"too long", longer, LV2_ATOM__Chunk}, Damage{"empty", {}, LV2_ATOM__Chunk},
                            Damage{"not a chunk", blob, LV2_ATOM__String}}) {
        auto host = lv2Instance();
        EXPECT_NE(host->restoreRawState(d.bytes, d.type), LV2_STATE_SUCCESS) << d.what;
        EXPECT_EQ(firstDifference(expected, renderLv2(*host, note, frames, 256)), -1) << d.what;
    }
    auto restored = lv2Instance();  // the undamaged blob is taken
    EXPECT_EQ(restored->restoreRawState(blob, LV2_ATOM__Chunk), LV2_STATE_SUCCESS);
}

// A text as an atom:String property holds it, with its terminating zero.
LilvTestHost::Property stringProperty(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return {bytes, LV2_ATOM__String};
}

std::string exampleText(const std::string& file) {
    std::ifstream in(std::string(std::getenv("SOURCE_DIR")) + "/examples/" + file);
    if (!in) throw std::runtime_error("cannot read the example " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(SynthEdition, AProjectCarriesItsTuningAndABadOnePlaysStandard) {
    const uint32_t frames = 8192;
    const std::vector<TimedMidi> notes = {{0, {0x90, 64, 100}}, {0, {0x90, 69, 100}}};
    auto standard = lv2Instance();
    const LilvTestHost::Properties untuned = standard->saveProperties();
    ASSERT_EQ(untuned.count(lv2bundle::kTuningScaleKey), 0u);  // the standard keyboard saves no tuning
    const Stereo standardSound = renderLv2(*standard, notes, frames, 256);

    LilvTestHost::Properties tunedProject = untuned;
    tunedProject[lv2bundle::kTuningScaleKey] = stringProperty(exampleText("19-edo.scl"));
    auto tuned = lv2Instance();
    ASSERT_EQ(tuned->restoreProperties(tunedProject), LV2_STATE_SUCCESS);
    const Stereo tunedSound = renderLv2(*tuned, notes, frames, 256);
    EXPECT_NE(firstDifference(tunedSound, standardSound), -1);

    // Saved with the instance, through the host's project text, into a new one.
    auto reopened = lv2Instance();
    ASSERT_TRUE(reopened->restoreState(tuned->saveState()));
    EXPECT_EQ(firstDifference(tunedSound, renderLv2(*reopened, notes, frames, 256)), -1);

    // A project without a tuning, or with one that no longer reads, plays the
    // standard keyboard, whatever the instance played before.
    LilvTestHost::Properties badScale = untuned;
    badScale[lv2bundle::kTuningScaleKey] = stringProperty("! broken\nnineteen\n");
    LilvTestHost::Properties badMap = tunedProject;
    badMap[lv2bundle::kTuningMappingKey] = stringProperty("12\n0\n");
    LilvTestHost::Properties notAString = untuned;
    notAString[lv2bundle::kTuningScaleKey] = {tunedProject[lv2bundle::kTuningScaleKey].bytes, LV2_ATOM__Chunk};
    for (const auto& [what, project] : {std::pair{"no tuning", untuned}, {"bad scale", badScale},
                                        {"bad keyboard map", badMap}, {"scale not a string", notAString}}) {
        auto host = lv2Instance();
        ASSERT_EQ(host->restoreProperties(tunedProject), LV2_STATE_SUCCESS);
        EXPECT_EQ(host->restoreProperties(project), LV2_STATE_SUCCESS) << what;
        EXPECT_EQ(firstDifference(standardSound, renderLv2(*host, notes, frames, 256)), -1) << what;
    }
}

// A new instance plays the user's default tuning from the folder named after
// its binary, as the VST 2 edition does from its own; a project restored
// into it brings its own tuning instead, here the standard keyboard.
TEST_P(SynthEdition, ANewInstancePlaysTheDefaultTuningUntilAProjectSaysOtherwise) {
    const uint32_t frames = 8192;
    const std::vector<TimedMidi> notes = {{0, {0x90, 64, 100}}, {0, {0x90, 69, 100}}};
    auto standard = lv2Instance();
    const LilvTestHost::Properties untuned = standard->saveProperties();
    const Stereo standardSound = renderLv2(*standard, notes, frames, 256);

    char* binary = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_library_uri(plugin_)), nullptr);
    const std::string lv2Stem = std::filesystem::path(binary).stem().string();
    lilv_free(binary);
    const std::string vstStem = std::filesystem::path(hosttest::pluginFileName(GetParam())).stem().string();
    const std::string config = scratch_.file("config");
    for (const std::string& stem : {lv2Stem, vstStem}) {
        std::filesystem::create_directories(config + "/" + stem);
        std::ofstream(config + "/" + stem + "/tuning.scl") << exampleText("19-edo.scl");
    }
    ScopedVariable configHome("XDG_CONFIG_HOME", config);

    auto lv2 = lv2Instance();
    const Stereo tuned = renderLv2(*lv2, notes, frames, 256);
    auto vst = hosttest::loadPlugin(hosttest::builtPluginPath(GetParam()));
    EXPECT_EQ(firstDifference(renderVst(*vst, notes, frames, 256), tuned), -1);
    EXPECT_NE(firstDifference(tuned, standardSound), -1) << "the default was not played";

    auto restored = lv2Instance();
    ASSERT_EQ(restored->restoreProperties(untuned), LV2_STATE_SUCCESS);
    EXPECT_EQ(firstDifference(standardSound, renderLv2(*restored, notes, frames, 256)), -1);
}

TEST_P(SynthEdition, InstancesComeAndGoAsHostsMakeThem) {
    const std::vector<TimedMidi> note = {{0, {0x90, 60, 100}}};
    Stereo first;
    {
        auto a = lv2Instance();
        auto b = lv2Instance();  // two at once, one process
        first = renderLv2(*a, note, 8192, 256);
        EXPECT_EQ(firstDifference(first, renderLv2(*b, note, 8192, 256)), -1);
    }
    auto again = lv2Instance();  // a reload after both were freed
    again->reactivate();         // and a host's deactivate and activate
    EXPECT_EQ(firstDifference(first, renderLv2(*again, note, 8192, 256)), -1);
}

INSTANTIATE_TEST_SUITE_P(BothSynths, SynthEdition, ::testing::Values(Synth::A, Synth::B),
                         [](const auto& info) { return info.param == Synth::A ? "SynthA" : "SynthB"; });

}  // namespace
