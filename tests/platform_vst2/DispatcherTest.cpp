// Every opcode a host sends reaches the right virtual call of the plug-in, and
// the ones a plug-in does not answer get a well-behaved 2.4 answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TestPluginPath.h"
#include "vst2/AEffEditor.h"
#include "vst2/AudioEffectX.h"
#include "vst2/PluginEntry.h"
#include "vst2/host/HostedPlugin.h"

using namespace vst2;

class Dispatcher : public ::testing::Test {
protected:
    // Each test gets a freshly loaded plug-in, started at 44100 Hz with 512-sample blocks. A
    // failed ASSERT in SetUp ends the test before its body can use a null plugin.
    void SetUp() override {
        std::string error;
        plugin = HostedPlugin::load(testPluginPath(), &error);
        ASSERT_TRUE(plugin) << error;
        plugin->start(44100, 512);
    }
    std::unique_ptr<HostedPlugin> plugin;
};

TEST_F(Dispatcher, IdentityAndFixedAnswers) {
    EXPECT_EQ(plugin->effectName(), "TestSynth");
    EXPECT_EQ(plugin->vendorString(), "Synth Team Tests");
    EXPECT_EQ(plugin->productString(), "Test Plugin");
    EXPECT_EQ(plugin->vendorVersion(), 1234);
    EXPECT_EQ(plugin->vstVersion(), 2400);
    EXPECT_EQ(plugin->dispatch(effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ(plugin->dispatch(effCanBeAutomated, 2), 1);
    EXPECT_EQ(plugin->dispatch(effCanBeAutomated, 99), 0);
    char text[64] = "0.5";
    // The test plug-in neither parses parameter text nor gives a chunk, so both answer 0.
    EXPECT_EQ(plugin->dispatch(effString2Parameter, 0, 0, text), 0);
    void* chunk = nullptr;
    EXPECT_EQ(plugin->dispatch(effGetChunk, 0, 0, &chunk), 0);
    EXPECT_EQ(plugin->dispatch(12345), 0);  // unknown opcode
}

TEST_F(Dispatcher, CanDoAnswersOnlyWhatThePluginSays) {
    EXPECT_EQ(plugin->canDo("receiveVstEvents"), 1);
    EXPECT_EQ(plugin->canDo("receiveVstMidiEvent"), 1);
    EXPECT_EQ(plugin->canDo("sendVstMidiEvent"), -1);
}

TEST_F(Dispatcher, ParametersNamesLabelsAndDisplays) {
    EXPECT_EQ(plugin->parameterName(2), "Cutoff");
    EXPECT_EQ(plugin->parameterLabel(2), "Hz");
    plugin->setParameter(1, 0.75f);
    EXPECT_FLOAT_EQ(plugin->getParameter(1), 0.75f);
    EXPECT_EQ(plugin->parameterDisplay(1), "0.750000");
    EXPECT_EQ(plugin->findParameter("Cutoff"), 2);
    // -2 marks a name that more than one parameter shares, and -1 a name that none has.
    EXPECT_EQ(plugin->findParameter("Gain"), -2);  // two parameters share it
    EXPECT_EQ(plugin->findParameter("Nothing"), -1);
    // Out-of-range indices reach no parameter and answer empty texts.
    plugin->setParameter(4, 1.f);
    plugin->setParameter(-1, 1.f);
    EXPECT_EQ(plugin->getParameter(4), 0.f);
    EXPECT_EQ(plugin->parameterName(4), "");
    EXPECT_EQ(plugin->parameterDisplay(-7), "");
}

TEST_F(Dispatcher, Programs) {
    EXPECT_EQ(plugin->programName(1), "Bright");
    plugin->setProgram(2);
    EXPECT_EQ(plugin->program(), 2);
    plugin->setProgram(3);  // out of range: ignored
    EXPECT_EQ(plugin->program(), 2);
    char name[64] = "Renamed";
    plugin->dispatch(effSetProgramName, 0, 0, name);
    EXPECT_EQ(plugin->programName(2), "Renamed");
    char out[64] = {};
    // Index 7 is past the three programs, so the call answers 0.
    EXPECT_EQ(plugin->dispatch(effGetProgramNameIndexed, 7, 0, out), 0);
}

// Each of these opcodes takes a pointer argument. Given null, each must answer 0, and the run must
// go on.
TEST_F(Dispatcher, NullPointersAreHarmless) {
    for (int32_t opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay, effGetProgramName,
                           effSetProgramName, effProcessEvents, effCanDo, effGetEffectName,
                           effGetVendorString, effGetProductString, effGetProgramNameIndexed,
                           effGetOutputProperties, effEditGetRect, effGetMidiProgramName}) {
        EXPECT_EQ(plugin->dispatch(opcode, 0, 0, nullptr), 0) << opcode;
    }
}

TEST_F(Dispatcher, ResumeAsksForEventsAndTracksProcessingState) {
    // wantEvents counts the plug-in's requests for events. Each start is expected to add at least
    // one, so a stop and a second start must bring it to 2 or more.
    EXPECT_GE(plugin->log().wantEvents, 1);
    plugin->stop();
    plugin->start(48000, 64);
    EXPECT_GE(plugin->log().wantEvents, 2);
}

namespace {

// Only this host answers the version query, which the entry point needs before it builds a
// plug-in.
intptr_t hostAnsweringVersion(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}
intptr_t hostAnsweringZero(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

struct Counting : AudioEffectX {
    explicit Counting(HostCallback h) : AudioEffectX(h, 1, 1) { ++alive; }
    ~Counting() override { --alive; }
    // Counts live instances, so the test can see both creation and the delete that effClose does.
    static inline int alive = 0;
};
AudioEffect* makeCounting(HostCallback h) { return new Counting(h); }

}  // namespace

TEST(EntryPoint, NeedsAHostThatAnswersItsVersion) {
    EXPECT_EQ(createPluginEffect(nullptr, makeCounting), nullptr);
    EXPECT_EQ(createPluginEffect(hostAnsweringZero, makeCounting), nullptr);
    AEffect* effect = createPluginEffect(hostAnsweringVersion, makeCounting);
    ASSERT_NE(effect, nullptr);
    // Exactly 1 also shows that the two refused hosts left no instance alive.
    EXPECT_EQ(Counting::alive, 1);
    // user is left for the host to fill.
    EXPECT_EQ(effect->user, nullptr);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);  // deletes the instance
    EXPECT_EQ(Counting::alive, 0);
}

namespace {

struct KeyRecorder : AEffEditor {
    using AEffEditor::AEffEditor;
    bool onKeyDown(VstKeyCode& key) override {
        last = key;
        return true;
    }
    VstKeyCode last{};
};

struct WithEditor : AudioEffectX {
    // The raw pointer is kept beside setEditor, so the test can read the last key the editor got.
    explicit WithEditor(HostCallback h) : AudioEffectX(h, 1, 1) { setEditor(keys = new KeyRecorder(this)); }
    KeyRecorder* keys;
};
AudioEffect* makeWithEditor(HostCallback h) { return new WithEditor(h); }

}  // namespace

// The modifier bits of a key event arrive as a float; whatever a host puts
// there, the editor sees a byte (no modifiers for values that are not one).
TEST(EditorKeys, ModifierArgumentOfAnyValue) {
    AEffect* effect = createPluginEffect(hostAnsweringVersion, makeWithEditor);
    ASSERT_NE(effect, nullptr);
    // fromAeffect recovers the plug-in object from its record, to reach the editor.
    KeyRecorder* keys = static_cast<WithEditor*>(AudioEffect::fromAeffect(effect))->keys;
    const struct {
        float opt;
        unsigned char modifier;
    } cases[] = {{5.f, 5}, {255.f, 255}, {256.f, 0}, {-1.f, 0}, {7e37f, 0}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(effect->dispatcher(effect, effEditKeyDown, 'a', 300, nullptr, c.opt), 1);
        EXPECT_EQ(keys->last.character, 'a');
        // The value 300 arrives as a byte, 300 % 256 = 44.
        EXPECT_EQ(keys->last.virt, 300 % 256);
        EXPECT_EQ(keys->last.modifier, c.modifier) << c.opt;
    }
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
}
