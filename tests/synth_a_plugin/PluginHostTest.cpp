// The plug-in as a host sees it: identity, parameters, programs, MIDI program
// names and rendering, through the built library.
#include <gtest/gtest.h>

#include <cstring>

#include "synth_a/engine/Parameters.h"
#include "PluginTestSupport.h"

namespace synth_a::test {
namespace {

// Each test loads a fresh copy of the built plug-in from a scratch folder that is also the working
// directory, starts it at 44100 Hz with 256-frame blocks, and then drives it only through host
// calls: dispatch opcodes, parameter reads and writes, program changes, MIDI events and rendering.
// Sound is judged by the peak of rendered output. Above 0.01 counts as sounding and below 1e-6 as
// silent. Program and sample rate changes travel through a queue that the engine reads between
// blocks, so several tests render a block before they judge the result.
class PluginHostTest : public ::testing::Test {
protected:
    // A fatal failure here stops the test before its body runs, so the bodies use plugin without
    // checking it.
    void SetUp() override {
        plugin = loadPlugin(copyPlugin(folder.path()));
        ASSERT_TRUE(plugin);
        plugin->start(44100.0, 256);
    }

    // Plays a held note on channel and says whether the output sounds.
    bool channelSounds(int channel) {
        // The note is never released, so later checks can see whether a program change, or a
        // change of the rendered channel, cuts it off. The 2048 frames are rendered as eight
        // 256-frame blocks.
        plugin->sendEvents({noteOn(channel, 60)});
        return renderPeak(*plugin, 2048) > 0.01f;
    }

    // Members are built in declaration order: the folder first, then the working directory moves
    // into it, then the plug-in loads. They are destroyed in reverse, so the plug-in is unloaded
    // before the directory is restored and the folder removed.
    ScratchFolder folder;
    WorkingDirectory cwd{folder.path()};
    std::unique_ptr<vst2::HostedPlugin> plugin;
};

TEST_F(PluginHostTest, ReportsItsIdentity) {
    EXPECT_EQ(plugin->effectName(), "Marlox v2");
    EXPECT_EQ(plugin->productString(), "Marlox v2");
    EXPECT_EQ(plugin->vendorString(), "Norvane");
    EXPECT_EQ(plugin->vendorVersion(), 1000);
    EXPECT_EQ(plugin->uniqueId(), vst2::fourCharCode("QV70"));
    EXPECT_EQ(plugin->numPrograms(), 128);
    EXPECT_EQ(plugin->numParams(), 249);
    EXPECT_EQ(plugin->numInputs(), 0);
    EXPECT_EQ(plugin->numOutputs(), 2);
    EXPECT_TRUE(plugin->isSynth());
    EXPECT_TRUE(plugin->flags() & vst2::kFlagCanReplacing);
    EXPECT_FALSE(plugin->flags() & (vst2::kFlagProgramChunks | vst2::kFlagHasVu | vst2::kFlagHasClip));
    // Whether an editor is reported follows the QV7_HAS_EDITOR build switch, so the test holds for
    // builds with and without it.
    EXPECT_EQ(plugin->hasEditor(), QV7_HAS_EDITOR != 0);
}

TEST_F(PluginHostTest, AnswersCanDo) {
    const std::pair<const char*, int> cases[] = {
        {"receiveVstEvents", 1}, {"receiveVstMidiEvent", 1}, {"midiProgramNames", 1},
        {"sendVstMidiEvent", -1}, {"", -1}, {"receiveVstTimeInfo", -1}};
    // A supported feature answers 1 and an unknown one answers -1. An empty string also answers
    // -1.
    for (auto [text, answer] : cases) EXPECT_EQ(plugin->canDo(text), answer) << text;
}

// The host-side log records the plug-in's request for MIDI events, made when start resumes it.
TEST_F(PluginHostTest, AsksForMidiOnResume) { EXPECT_EQ(plugin->log().wantEvents, 1); }

TEST_F(PluginHostTest, StoresNormsUnchangedAndShowsParameterTexts) {
    // Norms outside 0..1 are returned exactly as written, not clamped.
    for (float v : {1.7f, -0.3f, 0.25f}) {
        plugin->setParameter(param::Gain, v);
        EXPECT_EQ(plugin->getParameter(param::Gain), v);
    }
    plugin->setParameter(param::Gain, 0.5f);
    EXPECT_EQ(plugin->parameterName(param::Gain), "Gain");
    EXPECT_EQ(plugin->parameterLabel(param::Gain), "dB");
    // At a norm of 0.5 the gain displays as 0.00 dB.
    EXPECT_EQ(plugin->parameterDisplay(param::Gain), "0.00");

    const int waveform = param::osc(0, param::OscWaveform);
    plugin->setParameter(waveform, 3.f / 13.f);
    EXPECT_EQ(plugin->parameterName(waveform), "O1:Wavef");
    EXPECT_EQ(plugin->parameterLabel(waveform), "shape");
    EXPECT_EQ(plugin->parameterDisplay(waveform), "sawtooth down");
    EXPECT_EQ(plugin->parameterLabel(param::osc(0, param::OscSemitone)), "semitones");
    EXPECT_EQ(plugin->parameterDisplay(param::ChorusOn), "");  // shows no text
}

TEST_F(PluginHostTest, AParameterWriteIsHeardFromTheNextBlock) {
    ASSERT_TRUE(channelSounds(0));
    plugin->setParameter(param::osc(0, param::OscWaveform), 0.f);  // the only oscillator off
    // This block is not judged. Silence is checked only on the blocks after it.
    renderPeak(*plugin, 512);
    EXPECT_LT(renderPeak(*plugin, 2048), 1e-6f);
}

TEST_F(PluginHostTest, ParametersBelongToTheCurrentProgram) {
    plugin->setParameter(param::Gain, 0.9f);
    plugin->setProgram(7);
    // Program 7 shows its own gain, not the 0.9 written while program 0 was current.
    EXPECT_NE(plugin->getParameter(param::Gain), 0.9f);
    plugin->setParameter(param::Gain, 0.1f);
    plugin->setProgram(0);
    // Returning to program 0 brings back its 0.9, and the 0.1 stays with program 7.
    EXPECT_EQ(plugin->getParameter(param::Gain), 0.9f);
}

TEST_F(PluginHostTest, NamesProgramsAndIgnoresProgramsBeyond127) {
    EXPECT_EQ(plugin->programName(0), "<default 0>");
    EXPECT_EQ(plugin->programName(127), "<default 127>");
    char text[64] = "untouched";
    // There are 128 programs, numbered 0 to 127, so index 128 returns 0.
    EXPECT_EQ(plugin->dispatch(vst2::effGetProgramNameIndexed, 128, 0, text), 0);

    plugin->setProgram(5);
    char name[] = "Soft Lead";
    // The new name goes to the current program, which is 5.
    plugin->dispatch(vst2::effSetProgramName, 0, 0, name);
    EXPECT_EQ(plugin->programName(5), "Soft Lead");
    EXPECT_EQ(plugin->dispatch(vst2::effCopyProgram, 6), 0);

    plugin->setProgram(128);
    // An out-of-range program change is ignored: the current program stays 5.
    EXPECT_EQ(plugin->program(), 5);
}

TEST_F(PluginHostTest, ProgramChangeSilencesTheLastChannel) {
    ASSERT_TRUE(channelSounds(2));
    plugin->setProgram(5);
    renderPeak(*plugin, 512);  // the block already made still drains
    EXPECT_LT(renderPeak(*plugin, 4096), 1e-6f);
}

TEST_F(PluginHostTest, SettingTheSameProgramKeepsNotesSounding) {
    ASSERT_TRUE(channelSounds(2));
    plugin->setProgram(0);
    EXPECT_GT(renderPeak(*plugin, 4096), 0.01f);
}

TEST_F(PluginHostTest, ProgramChangeWhileSuspendedSilencesAtOnce) {
    ASSERT_TRUE(channelSounds(2));
    plugin->stop();
    // The program changes while processing is stopped.
    plugin->setProgram(3);
    plugin->start(44100.0, 256);
    renderPeak(*plugin, 512);
    EXPECT_LT(renderPeak(*plugin, 4096), 1e-6f);
}

// More changes between two blocks than the queue holds: the engine still ends
// up on the newest program (here a silent one: its only oscillator is off).
TEST_F(PluginHostTest, ABurstOfProgramChangesEndsOnTheNewest) {
    // Switching off program 100's only oscillator makes it silent. The test then returns to
    // program 0 to play.
    plugin->setProgram(100);
    plugin->setParameter(param::osc(0, param::OscWaveform), 0.f);
    plugin->setProgram(0);
    ASSERT_TRUE(channelSounds(2));
    // The loop cycles through programs 1 to 100. The last pass, i = 2999, selects 1 + 2999 % 100 =
    // 100.
    for (int i = 0; i < 3000; ++i) plugin->setProgram(1 + i % 100);
    EXPECT_EQ(plugin->program(), 100);
    renderPeak(*plugin, 512);
    EXPECT_LT(renderPeak(*plugin, 2048), 1e-6f);
    // A new note on program 100 stays silent.
    EXPECT_FALSE(channelSounds(2));
}

// A new sample rate that arrives behind more program changes than the queue
// holds still reaches the engine: the note sounds as it does when the rate
// comes alone (at the old rate it would play an octave higher).
TEST_F(PluginHostTest, ASampleRateChangeBehindAFullQueueIsKept) {
    // This reference instance receives the new rate with no changes queued ahead of it.
    ScratchFolder otherFolder;
    auto alone = loadPlugin(copyPlugin(otherFolder.path()));
    ASSERT_TRUE(alone);
    alone->start(44100.0, 256);
    alone->dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 22050.f);

    // There are 3001 alternating changes. The last, i = 3000, is even and selects program 1.
    for (int i = 0; i < 3001; ++i) plugin->setProgram(i % 2 == 0 ? 1 : 0);
    plugin->dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 22050.f);

    for (auto* host : {plugin.get(), alone.get()}) host->sendEvents({noteOn(0, 60)});
    const StereoBlock flooded = renderBlock(*plugin, 2048);
    const StereoBlock single = renderBlock(*alone, 2048);
    ASSERT_GT(single.peak(), 0.01f);
    // Both instances start identically, so the left channels must match sample for sample.
    EXPECT_EQ(flooded.left, single.left);
}

TEST_F(PluginHostTest, OnlyTheLastNotesChannelIsHeard) {
    ASSERT_TRUE(channelSounds(4));
    // A note off on channel 1, which holds nothing, makes channel 1 the one rendered.
    plugin->sendEvents({noteOff(1, 50)});
    renderPeak(*plugin, 512);
    EXPECT_LT(renderPeak(*plugin, 2048), 1e-6f);
    // Any note event on channel 4 brings its still-held voice back.
    plugin->sendEvents({noteOff(4, 99)});
    EXPECT_GT(renderPeak(*plugin, 2048), 0.01f);
}

TEST_F(PluginHostTest, ReportsTwoStereoOutputs) {
    vst2::VstPinProperties pin{};
    ASSERT_EQ(plugin->dispatch(vst2::effGetOutputProperties, 1, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "Vstx 2");
    EXPECT_EQ(pin.flags, vst2::kVstPinIsActive | vst2::kVstPinIsStereo);
    // Only indices 0 and 1 are outputs. Indices 2 and -1 return 0 and leave the test's struct as
    // it was.
    ASSERT_EQ(plugin->dispatch(vst2::effGetOutputProperties, 0, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "Vstx 1");
    EXPECT_EQ(plugin->dispatch(vst2::effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetOutputProperties, -1, 0, &pin), 0);
}

TEST_F(PluginHostTest, AnswersMidiProgramQueries) {
    vst2::MidiProgramName name{};
    name.thisProgramIndex = 0;
    // The index argument is the MIDI channel. Channel 0 reports 128 programs.
    EXPECT_EQ(plugin->dispatch(vst2::effGetMidiProgramName, 0, 0, &name), 128);
    // The same query on channel 9 reports 1.
    EXPECT_EQ(plugin->dispatch(vst2::effGetMidiProgramName, 9, 0, &name), 1);
    name.thisProgramIndex = 128;
    // A program index outside 0 to 127, or a null struct, returns 0.
    EXPECT_EQ(plugin->dispatch(vst2::effGetMidiProgramName, 0, 0, &name), 0);
    name.thisProgramIndex = -1;
    EXPECT_EQ(plugin->dispatch(vst2::effGetMidiProgramName, 0, 0, &name), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetMidiProgramName, 0, 0, nullptr), 0);

    name.thisProgramIndex = 77;
    // Channel 3 returns 0 and writes its current program, 0, over the 77 placed there.
    EXPECT_EQ(plugin->dispatch(vst2::effGetCurrentMidiProgram, 3, 0, &name), 0);
    EXPECT_EQ(name.thisProgramIndex, 0);
    // Channels outside 0 to 15, or a null struct, return -1.
    EXPECT_EQ(plugin->dispatch(vst2::effGetCurrentMidiProgram, 16, 0, &name), -1);
    EXPECT_EQ(plugin->dispatch(vst2::effGetCurrentMidiProgram, -1, 0, &name), -1);
    EXPECT_EQ(plugin->dispatch(vst2::effGetCurrentMidiProgram, 3, 0, nullptr), -1);
    vst2::MidiProgramCategory category{};
    // Categories, the changed flag and key names are not supported, so each returns 0.
    EXPECT_EQ(plugin->dispatch(vst2::effGetMidiProgramCategory, 0, 0, &category), 0);
    EXPECT_EQ(plugin->dispatch(vst2::effHasMidiProgramsChanged, 0), 0);
    vst2::MidiKeyName key{};
    EXPECT_EQ(plugin->dispatch(vst2::effGetMidiKeyName, 0, 0, &key), 0);
}

TEST(PluginRenderModes, ProcessAddsWhereProcessReplacingReplaces) {
    ScratchFolder folder;
    WorkingDirectory cwd(folder.path());
    const std::string path = copyPlugin(folder.path());
    auto replacing = loadPlugin(path);
    auto adding = loadPlugin(path);
    ASSERT_TRUE(replacing && adding);
    for (auto* p : {replacing.get(), adding.get()}) {
        // A block size of 300 is not a multiple of 256.
        p->start(44100.0, 300);
        p->sendEvents({noteOn(0, 57)});
    }
    for (int block = 0; block < 4; ++block) {
        // Both buffers are prefilled with 0.5. Replacing mode overwrites the prefill, while
        // accumulating mode adds to it.
        StereoBlock replaced = renderBlock(*replacing, 300, true, 0.5f);
        StereoBlock added = renderBlock(*adding, 300, false, 0.5f);
        ASSERT_GT(replaced.peak(), 0.01f);
        for (int i = 0; i < 300; ++i) {
            // The two instances render identical signals, so exact equality holds.
            ASSERT_EQ(added.left[i], 0.5f + replaced.left[i]) << i;
            ASSERT_EQ(added.right[i], 0.5f + replaced.right[i]) << i;
        }
    }
}

}  // namespace
}  // namespace synth_a::test
