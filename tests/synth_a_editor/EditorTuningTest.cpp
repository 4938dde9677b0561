// The tuning entries of synth A's background menu reach its core: a 19-EDO
// scale chosen in the kit's file dialog plays what setting it directly plays,
// a file that is not a tuning is refused with its line and the tuning stays,
// and "Standard tuning" plays as a new instance does. (The dialogs' every
// path is tried on synth B's editor; this is synth A's side of the seam.)
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "MidiTestEvents.h"
#include "PluginFiles.h"
#include "TuningMenuUser.h"

namespace editor_test {
namespace {

using tuning_menu_test::TuningMenuUser;

std::string exampleScale() {
    const std::vector<uint8_t> bytes =
        testsupport::readFile(std::string(std::getenv("SOURCE_DIR")) + "/examples/19-edo.scl");
    return {bytes.begin(), bytes.end()};
}

// A chord held for a while, as a host plays it.
std::vector<float> chord(synth_a::MarloxVST& plugin) {
    plugin.setSampleRate(44100.f);
    plugin.resume();
    for (int note : {60, 64, 67}) {
        vst2::VstMidiEvent on = testsupport::midiEvent(0x90, note, 100);
        vst2::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst2::VstEvent*>(&on);
        plugin.processEvents(&events);
    }
    std::vector<float> out;
    std::array<float, 256> left{}, right{};
    float* outputs[] = {left.data(), right.data()};
    for (int block = 0; block < 32; ++block) {
        plugin.processReplacing(nullptr, outputs, static_cast<int32_t>(left.size()));
        out.insert(out.end(), left.begin(), left.end());
        out.insert(out.end(), right.begin(), right.end());
    }
    plugin.suspend();
    return out;
}

class EditorTuningTest : public EditorFixture {
protected:
    // Left of the header's buttons, where no control lies.
    static constexpr CPoint kBare{4, 60};
    testsupport::ScratchFolder folder{"qv7-tuning-menu"};
};

TEST_F(EditorTuningTest, AScaleFromTheMenuPlaysAsSetDirectly) {
    const std::string scale = exampleScale();
    std::ofstream(folder.file("19-edo.scl")) << scale;
    TuningMenuUser user;
    user.pick(folder.file("19-edo.scl")).answer(MessageBoxResult::cancel);
    ASSERT_TRUE(user.choose(editor(), kBare, "Load tuning…"));
    EXPECT_TRUE(user.allAnswered());
    EXPECT_EQ(plugin().core().tuningTexts().scale, scale);

    synth_a::MarloxVST direct(recordingHost);
    std::string error;
    ASSERT_TRUE(direct.core().setTuning({scale, ""}, error)) << error;
    synth_a::MarloxVST fresh(recordingHost);
    const std::vector<float> tuned = chord(plugin());
    EXPECT_EQ(tuned, chord(direct));
    EXPECT_NE(tuned, chord(fresh));
}

TEST_F(EditorTuningTest, StandardTuningPlaysAsANewInstance) {
    std::string error;
    ASSERT_TRUE(plugin().core().setTuning({exampleScale(), ""}, error)) << error;
    TuningMenuUser user;
    ASSERT_TRUE(user.choose(editor(), kBare, "Standard tuning"));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(plugin().core().tuningTexts().scale, "");
    synth_a::MarloxVST fresh(recordingHost);
    EXPECT_EQ(chord(plugin()), chord(fresh));
}

TEST_F(EditorTuningTest, AFileThatIsNoTuningIsRefusedWithItsLineAndTheTuningStays) {
    std::ofstream(folder.file("zero.scl")) << "! a zero ratio\nbad\n2\n0/1\n2/1\n";
    TuningMenuUser user;
    user.pick(folder.file("zero.scl")).answer(MessageBoxResult::ok);
    ASSERT_TRUE(user.choose(editor(), kBare, "Load tuning…"));
    EXPECT_TRUE(user.allAnswered());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0], "The tuning was not loaded: scale, line 4: a ratio must be above zero. The tuning played stays.");
    EXPECT_EQ(plugin().core().tuningTexts().scale, "");
}

}  // namespace
}  // namespace editor_test
