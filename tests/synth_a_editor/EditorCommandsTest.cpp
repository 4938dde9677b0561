// The header's command buttons: program stepping, the bank file commands with
// their questions and notices, and the sound clipboard.
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "EditorFixture.h"

namespace editor_test {
namespace {

using synth_a::MarloxEditor;

// Parameter indices, used both with plugin() and as offsets into a stored program by storedNorm.
constexpr int32_t kGain = 0;
constexpr int32_t kLpCutoff = 177;
constexpr int32_t kOsc1Wave = 18;
// The full bank file's size in bytes, whether it was made by storing all programs or by a first
// single store.
constexpr size_t kBankSize = 130565;
// Question texts are compared verbatim with what the editor shows, so they must match it character
// for character.
constexpr const char* kStoreAllQuestion = "Do you really want to store all programs?";
constexpr const char* kRestoreAllQuestion = "Do you really want to restore all programs? All your changed will be lost!";
constexpr const char* kRestoreQuestion = "Do you really want to restore the program? All your changes will be lost!";

class EditorCommandsTest : public EditorFixture {
protected:
    // Reads the whole bank file; the result is empty when the file does not exist.
    static std::vector<char> readBank() {
        std::ifstream in(bankPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The stored norm of one parameter of one program.
    static float storedNorm(const std::vector<char>& bank, int32_t program, int32_t index) {
        float v = 0.f;
        // Offset is 29 + 1020 per program + 4 per index, so program 2, index 177 reads at 29 +
        // 2040 + 708 = 2777. memcpy reads the float at that unaligned offset without breaking
        // alignment or aliasing rules.
        std::memcpy(&v, bank.data() + 29 + 1020 * program + 4 * index, sizeof v);
        return v;
    }
    void expectShown(const std::vector<Shown>& expected) {
        // An ASSERT here returns from this helper only, so on a count mismatch the caller's later
        // checks still run. Expected captions are ignored, since every box must carry QV7.
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(shown[i].caption, "QV7");
            EXPECT_EQ(shown[i].text, expected[i].text);
            EXPECT_EQ(shown[i].withCancel, expected[i].withCancel) << expected[i].text;
        }
    }
    // The control's own value: a norm for knobs, an entry index for option menus.
    float controlValue(int32_t index) { return editor().parameterControl(index)->getValue(); }
};

TEST_F(EditorCommandsTest, ProgramSteppingWrapsAroundAndRefreshesTheControls) {
    struct Case {
        int32_t from;
        int32_t tag;
        int32_t to;
    };
    // The first two cases wrap between programs 0 and 127.
    for (const Case c : {Case{0, MarloxEditor::kPreviousTag, 127}, Case{127, MarloxEditor::kNextTag, 0},
                         Case{5, MarloxEditor::kNextTag, 6}, Case{5, MarloxEditor::kPreviousTag, 4}}) {
        plugin().setProgram(c.to);
        // The target gets a gain unique to it (program 127 gets 0.377) and the start program gets
        // 0.9. The control reading the target's value proves the press refreshed it from the new
        // program.
        plugin().setParameter(kGain, 0.25f + 0.001f * static_cast<float>(c.to));
        plugin().setProgram(c.from);
        plugin().setParameter(kGain, 0.9f);
        pressCommand(c.tag);
        EXPECT_EQ(plugin().getProgram(), c.to) << "from " << c.from;
        EXPECT_FLOAT_EQ(controlValue(kGain), 0.25f + 0.001f * static_cast<float>(c.to)) << "from " << c.from;
    }
    // Stepping asks and announces nothing.
    EXPECT_TRUE(shown.empty());
}

TEST_F(EditorCommandsTest, CommandActsOncePerPress) {
    plugin().setProgram(10);
    CControl* next = editor().commandControl(MarloxEditor::kNextTag);
    const CPoint where = centreOf(next->getFrameRect());
    // The command acts on mouse down; the release must not step a second time.
    press(where);
    EXPECT_EQ(plugin().getProgram(), 11) << "the press acts";
    release(where);
    EXPECT_EQ(plugin().getProgram(), 11) << "the release does not";

    answerBoxesWith(MessageBoxResult::ok);
    // Storing one program asks no question, unlike store all: only the notice appears.
    pressCommand(MarloxEditor::kStoreProgramTag);
    expectShown({{"", "The program has been stored", false}});
}

TEST_F(EditorCommandsTest, StoreAllCancelledWritesNothing) {
    answerBoxesWith(MessageBoxResult::cancel);
    pressCommand(MarloxEditor::kStoreAllTag);
    expectShown({{"", kStoreAllQuestion, true}});
    // Cancelling the question must not even create the bank file.
    EXPECT_FALSE(std::filesystem::exists(bankPath()));
}

TEST_F(EditorCommandsTest, StoreAllThenRestoreAll) {
    plugin().setProgram(2);
    plugin().setParameter(kLpCutoff, 0.625f);
    answerBoxesWith(MessageBoxResult::ok);
    pressCommand(MarloxEditor::kStoreAllTag);
    expectShown({{"", kStoreAllQuestion, true}, {"", "The programs have been stored", false}});
    const std::vector<char> bank = readBank();
    ASSERT_EQ(bank.size(), kBankSize);
    EXPECT_FLOAT_EQ(storedNorm(bank, 2, kLpCutoff), 0.625f);

    // Cancel keeps the change; OK brings back the stored value and shows it.
    plugin().setParameter(kLpCutoff, 0.125f);
    // Cleared before each press, so expectShown sees only that press's boxes.
    shown.clear();
    answerBoxesWith(MessageBoxResult::cancel);
    pressCommand(MarloxEditor::kRestoreAllTag);
    expectShown({{"", kRestoreAllQuestion, true}});
    EXPECT_FLOAT_EQ(plugin().getParameter(kLpCutoff), 0.125f);

    shown.clear();
    answerBoxesWith(MessageBoxResult::ok);
    pressCommand(MarloxEditor::kRestoreAllTag);
    expectShown({{"", kRestoreAllQuestion, true}, {"", "All programs have been restored", false}});
    EXPECT_FLOAT_EQ(plugin().getParameter(kLpCutoff), 0.625f);
    // The control shows the restored norm too, not only the plug-in.
    EXPECT_FLOAT_EQ(controlValue(kLpCutoff), 0.625f);
}

TEST_F(EditorCommandsTest, StoreProgramThenRestoreProgram) {
    plugin().setProgram(5);
    plugin().setParameter(kOsc1Wave, 4.f / 13.f);
    answerBoxesWith(MessageBoxResult::ok);
    pressCommand(MarloxEditor::kStoreProgramTag);
    expectShown({{"", "The program has been stored", false}});
    const std::vector<char> bank = readBank();
    // No store all came first, yet the single store writes a full-size file.
    ASSERT_EQ(bank.size(), kBankSize) << "the first store creates the file";
    EXPECT_FLOAT_EQ(storedNorm(bank, 5, kOsc1Wave), 4.f / 13.f);

    plugin().setParameter(kOsc1Wave, 1.f);
    shown.clear();
    answerBoxesWith(MessageBoxResult::cancel);
    pressCommand(MarloxEditor::kRestoreProgramTag);
    expectShown({{"", kRestoreQuestion, true}});
    EXPECT_FLOAT_EQ(plugin().getParameter(kOsc1Wave), 1.f);

    shown.clear();
    answerBoxesWith(MessageBoxResult::ok);
    pressCommand(MarloxEditor::kRestoreProgramTag);
    expectShown({{"", kRestoreQuestion, true}, {"", "The program has been restored", false}});
    EXPECT_FLOAT_EQ(plugin().getParameter(kOsc1Wave), 4.f / 13.f);
    // The norm 4/13 selects entry 4 of this option menu.
    EXPECT_EQ(static_cast<COptionMenu*>(editor().parameterControl(kOsc1Wave))->getCurrent(), 4);
}

// A folder under the bank's name: nothing can be stored or restored, and the
// notices must say so rather than confirm.
TEST_F(EditorCommandsTest, BankCommandsThatFailSaySo) {
    // A directory at the bank's path makes every store and restore fail.
    std::filesystem::create_directory(bankPath());
    answerBoxesWith(MessageBoxResult::ok);
    pressCommand(MarloxEditor::kStoreProgramTag);
    pressCommand(MarloxEditor::kStoreAllTag);
    pressCommand(MarloxEditor::kRestoreProgramTag);
    // Store program fails without asking; store all and restore program ask first and then report
    // the failure.
    expectShown({{"", "The program could not be stored", false},
                 {"", kStoreAllQuestion, true},
                 {"", "The programs could not be stored", false},
                 {"", kRestoreQuestion, true},
                 {"", "The program could not be restored", false}});
    // The failed stores did not replace the directory.
    EXPECT_TRUE(std::filesystem::is_directory(bankPath()));
}

TEST_F(EditorCommandsTest, CopyChangePasteRestoresEveryParameter) {
    std::array<float, MarloxEditor::kParameters> copied{};
    for (int32_t i = 0; i < MarloxEditor::kParameters; ++i) {
        // Spread over 0 to 1 in hundredths; for example, i = 3 gives 111 % 101 = 10, so 0.10.
        copied[i] = static_cast<float>((i * 37) % 101) / 100.f;
        plugin().setParameter(i, copied[i]);
    }
    pressCommand(MarloxEditor::kCopyTag);
    EXPECT_TRUE(editor().clipboardFilled());

    // Change everything: knobs with the mouse, the rest (the five without controls too) from the host.
    CControl* knob = editor().parameterControl(kGain);
    const CPoint from = centreOf(knob->getFrameRect());
    // A 30-pixel upward drag changes the gain through the knob itself; the ASSERT below makes sure
    // it moved.
    drag(from, CPoint(from.h, from.v - 30));
    for (int32_t i = 1; i < MarloxEditor::kParameters; ++i) plugin().setParameter(i, 1.f - copied[i]);
    ASSERT_NE(plugin().getParameter(kGain), copied[kGain]);

    pressCommand(MarloxEditor::kPasteTag);
    // Pasting a filled clipboard shows no box.
    EXPECT_TRUE(shown.empty());
    for (int32_t i = 0; i < MarloxEditor::kParameters; ++i) {
        EXPECT_FLOAT_EQ(plugin().getParameter(i), copied[i]) << i;
        if (CControl* c = editor().parameterControl(i)) {
            // Option menus hold an entry index, so the norm is scaled by the entry count less one;
            // other controls hold the norm.
            const float scale = dynamic_cast<COptionMenu*>(c)
                                    ? static_cast<float>(static_cast<COptionMenu*>(c)->getNbEntries() - 1)
                                    : 1.f;
            EXPECT_FLOAT_EQ(c->getValue(), copied[i] * scale) << i;
        }
    }
}

TEST_F(EditorCommandsTest, ClipboardSurvivesReopeningAndBelongsToOneInstance) {
    plugin().setParameter(kGain, 0.3f);
    pressCommand(MarloxEditor::kCopyTag);
    // The clipboard outlives closing and reopening this instance's editor.
    ASSERT_TRUE(instance->reopen());
    plugin().setParameter(kGain, 0.8f);
    pressCommand(MarloxEditor::kPasteTag);
    EXPECT_FLOAT_EQ(plugin().getParameter(kGain), 0.3f);

    EditorInstance other;
    ASSERT_NE(other.ui, nullptr);
    other.plugin().setParameter(kGain, 0.6f);
    answerBoxesWith(MessageBoxResult::ok);
    CPoint paste = centreOf(other.editor().commandControl(MarloxEditor::kPasteTag)->getFrameRect());
    // Clicked through the other instance's own frame; its notice still lands in this fixture's
    // shown list.
    other.frame().onMouseDown(paste, CButtonState(kLButton));
    other.frame().onMouseUp(paste, CButtonState(kLButton));
    expectShown({{"", "The clipboard is empty", false}});
    EXPECT_FALSE(other.editor().clipboardFilled());
    EXPECT_FLOAT_EQ(other.plugin().getParameter(kGain), 0.6f);
    // The first instance keeps its pasted value, untouched by the other.
    EXPECT_FLOAT_EQ(plugin().getParameter(kGain), 0.3f);
}

TEST_F(EditorCommandsTest, ButtonsWithoutActionChangeNothing) {
    plugin().setProgram(7);
    plugin().setParameter(kGain, 0.45f);
    // Demo and record presses must leave the program, parameters, boxes and bank file alone.
    for (int32_t tag : {MarloxEditor::kDemoTag, MarloxEditor::kRecordTag}) pressCommand(tag);
    EXPECT_EQ(plugin().getProgram(), 7);
    EXPECT_FLOAT_EQ(plugin().getParameter(kGain), 0.45f);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(std::filesystem::exists(bankPath()));
}

}  // namespace
}  // namespace editor_test
