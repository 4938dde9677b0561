// The tuning entries of the editor's background menu, driven as a user would:
// a scale (and keyboard map) chosen in the file dialog plays what the core's
// setTuning of the same texts plays, a file that is not a tuning is refused
// with its line and reason and the tuning stays, and "Standard tuning" plays
// as a new instance does.
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "PluginFiles.h"
#include "TuningMenuUser.h"

namespace synth_b::test {
namespace {

using tuning_menu_test::TuningMenuUser;

constexpr const char* kLoad = "Load tuning…";
constexpr const char* kStandard = "Standard tuning";
const char* const kA432 = "0\n0\n127\n60\n69\n432.0\n0\n";

std::string exampleScale() {
    const std::vector<uint8_t> bytes = testsupport::readFile(std::string(std::getenv("SOURCE_DIR")) + "/examples/19-edo.scl");
    return {bytes.begin(), bytes.end()};
}

// A chord held for a while, rendered by the core.
std::vector<float> chord(Corvel6Core& core) {
    const std::array<MidiMessage, 3> notes = {{{0x90, 60, 100, 0}, {0x90, 64, 100, 0}, {0x90, 67, 100, 0}}};
    core.receiveMidi(notes);
    std::vector<float> out;
    std::array<float, 512> left{}, right{};
    for (int block = 0; block < 16; ++block) {
        core.render(left.data(), right.data(), static_cast<int32_t>(left.size()));
        out.insert(out.end(), left.begin(), left.end());
        out.insert(out.end(), right.begin(), right.end());
    }
    return out;
}

// The chord of a new instance given these texts directly (none: untuned).
std::vector<float> referenceChord(const tuning::TuningTexts* texts) {
    VstCorvel6 other(editorHostCallback);
    std::string error;
    if (texts) {
        EXPECT_TRUE(other.core().setTuning(*texts, error)) << error;
    }
    return chord(other.core());
}

class TuningMenuTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        scale = exampleScale();
        write("19-edo.scl", scale);
        write("a432.kbm", kA432);
        write("zero.scl", "! a zero ratio\nbad\n2\n0/1\n2/1\n");
        write("short.kbm", "12\n0\n127\n60\n69\n");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder.file(name)) << text; }
    std::string path(const std::string& name) const { return folder.file(name); }
    // Between two faders of the filter panel.
    CPoint bare() const {
        const CRect fader = frameRect(controlNamed("vcf_frq"));
        return CPoint(fader.right + 3, fader.top);
    }

    testsupport::ScratchFolder folder{"tuning-menu"};
    std::string scale;
};

TEST_F(TuningMenuTest, AScaleAndMapChosenInTheDialogsPlayAsSetDirectly) {
    {
        TuningMenuUser user;
        user.pick(path("19-edo.scl")).answer(MessageBoxResult::cancel);
        ASSERT_TRUE(user.choose(*editor, bare(), kLoad));
        EXPECT_TRUE(user.allAnswered());
        EXPECT_EQ(user.boxes, std::vector<std::string>{"Add a keyboard mapping (.kbm) to this scale?"});
        EXPECT_EQ(plugin->core().tuningTexts().scale, scale);
        EXPECT_EQ(plugin->core().tuningTexts().mapping, "");
    }
    TuningMenuUser user;
    user.pick(path("19-edo.scl")).answer(MessageBoxResult::ok).pick(path("a432.kbm"));
    ASSERT_TRUE(user.choose(*editor, bare(), kLoad));
    EXPECT_TRUE(user.allAnswered());
    EXPECT_EQ(plugin->core().tuningTexts().mapping, kA432);

    const tuning::TuningTexts texts{scale, kA432};
    const std::vector<float> played = chord(plugin->core());
    EXPECT_EQ(played, referenceChord(&texts));
    EXPECT_NE(played, referenceChord(nullptr));
}

// Cancelling a file dialog changes nothing and says nothing; a file that is
// not a tuning, or cannot be read, is refused in a box with the reason.
TEST_F(TuningMenuTest, ABadFileIsRefusedWithItsReasonAndTheTuningStays) {
    std::string error;
    const tuning::TuningTexts played{scale, kA432};
    ASSERT_TRUE(plugin->core().setTuning(played, error)) << error;
    write("huge.scl", std::string(2u << 20, '!'));
    struct Case {
        const char* what;
        std::vector<std::string> files;  // "" cancels that dialog
        std::string refusal;             // empty: no box but the question
    };
    const Case cases[] = {
        {"scale dialog cancelled", {""}, ""},
        {"map dialog cancelled", {"19-edo.scl", ""}, ""},
        {"zero ratio", {"zero.scl"}, "scale, line 4: a ratio must be above zero"},
        {"short map", {"19-edo.scl", "short.kbm"}, "keyboard map, end of file: a keyboard map needs 7 header values"},
        {"too large", {"huge.scl"}, "larger than a tuning file can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TuningMenuUser user;
        user.pick(c.files[0].empty() ? "" : path(c.files[0]));
        if (c.files.size() > 1) user.answer(MessageBoxResult::ok).pick(c.files[1].empty() ? "" : path(c.files[1]));
        if (!c.refusal.empty()) user.answer(MessageBoxResult::ok);
        ASSERT_TRUE(user.choose(*editor, bare(), kLoad));
        EXPECT_TRUE(user.allAnswered());
        const size_t questions = c.files.size() - 1;
        ASSERT_EQ(user.boxes.size(), questions + (c.refusal.empty() ? 0 : 1));
        if (!c.refusal.empty()) {
            EXPECT_NE(user.boxes.back().find(c.refusal), std::string::npos) << user.boxes.back();
        }
        EXPECT_EQ(plugin->core().tuningTexts().scale, played.scale);
        EXPECT_EQ(plugin->core().tuningTexts().mapping, played.mapping);
    }
    EXPECT_EQ(chord(plugin->core()), referenceChord(&played));
}

TEST_F(TuningMenuTest, StandardTuningPlaysAsANewInstance) {
    std::string error;
    ASSERT_TRUE(plugin->core().setTuning({scale, kA432}, error)) << error;
    TuningMenuUser user;
    ASSERT_TRUE(user.choose(*editor, bare(), kStandard));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(plugin->core().tuningTexts().scale, "");
    EXPECT_EQ(chord(plugin->core()), referenceChord(nullptr));
}

}  // namespace
}  // namespace synth_b::test
