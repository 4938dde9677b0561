// The kit's modal message box and its own file dialog, answered through the
// off-screen frame's modal handler by clicking as a user would.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "FileListView.h"
#include "GuiFixture.h"

namespace fs = std::filesystem;

using DialogsTest = GuiFixture;

// The modal handler is called again while the box stays open: the first round clicks beside the
// buttons, the second clicks the chosen one, so exactly two rounds show that the stray click did
// not close the box.
TEST_F(DialogsTest, MessageBoxWaitsForTheClickedAnswer) {
    struct Case {
        MessageBoxButtons buttons;
        MessageBoxResult clicked;
    };
    const Case cases[] = {{MessageBoxButtons::okCancel, MessageBoxResult::ok},
                          {MessageBoxButtons::okCancel, MessageBoxResult::cancel},
                          {MessageBoxButtons::ok, MessageBoxResult::ok}};
    for (const Case& c : cases) {
        int rounds = 0;
        std::string seenCaption;
        std::string seenText;
        CFrame::setModalHandler([&](CFrame& f) {
            auto* box = dynamic_cast<CMessageBox*>(f.getModalView());
            if (!box) return false;
            seenCaption = box->getCaption();
            seenText = box->getText();
            // The Cancel button's rectangle is empty exactly when the box was asked for OK alone.
            EXPECT_EQ(box->getButtonRect(MessageBoxResult::cancel).isEmpty(), c.buttons == MessageBoxButtons::ok);
            if (rounds++ == 0) {
                // A click beside the buttons does nothing; the box stays.
                CPoint beside(box->getViewSize().left + 5, box->getViewSize().bottom - 5);
                f.onMouseDown(beside, CButtonState(kLButton));
                f.onMouseUp(beside, CButtonState(kLButton));
                return true;
            }
            f.saveScreenshot("message_box.png");
            const CRect button = box->getButtonRect(c.clicked);
            // Clicks the centre of the button; for a button spanning 100 to 160 across, that is
            // 130.
            CPoint where((button.left + button.right) / 2, (button.top + button.bottom) / 2);
            f.onMouseDown(where, CButtonState(kLButton));
            f.onMouseUp(where, CButtonState(kLButton));
            return true;
        });
        const MessageBoxResult result =
            editor->messageBox("QV7", "Do you really want to store all programs?", c.buttons);
        EXPECT_EQ(result, c.clicked);
        EXPECT_EQ(rounds, 2);
        EXPECT_EQ(seenCaption, "QV7");
        EXPECT_EQ(seenText, "Do you really want to store all programs?");
        // Once answered, the box must no longer be the frame's modal view.
        EXPECT_EQ(frame->getModalView(), nullptr);
    }
}

TEST_F(DialogsTest, FrameKeepsNoReferenceIntoAnAnsweredBox) {
    // The box's OK button takes the press; the box is freed when messageBox
    // returns. Removing a view afterwards walks the frame's record of the last
    // press, which must no longer lead into the freed box (AddressSanitizer
    // catches the read where it does).
    CFrame::setModalHandler([](CFrame& f) {
        auto* box = static_cast<CMessageBox*>(f.getModalView());
        const CRect ok = box->getButtonRect(MessageBoxResult::ok);
        // A point three pixels inside the top-left corner of OK is enough to hit it.
        CPoint where(ok.left + 3, ok.top + 3);
        f.onMouseDown(where, CButtonState(kLButton));
        f.onMouseUp(where, CButtonState(kLButton));
        return true;
    });
    EXPECT_EQ(editor->messageBox("QV7", "Done", MessageBoxButtons::ok), MessageBoxResult::ok);
    CView* kick = editor->control(kKickTag);
    ASSERT_TRUE(kick->getParentView()->isContainer());
    EXPECT_TRUE(static_cast<CViewContainer*>(kick->getParentView())->removeView(kick, true));
}

TEST_F(DialogsTest, MessageBoxWithoutAnyoneToAnswerFallsBackSafely) {
    // No handler clicks here, so each call returns the fallback answer: Cancel when it is offered,
    // otherwise OK, both while open and after close.
    EXPECT_EQ(editor->messageBox("QV7", "Sure?", MessageBoxButtons::okCancel), MessageBoxResult::cancel);
    EXPECT_EQ(editor->messageBox("QV7", "Done", MessageBoxButtons::ok), MessageBoxResult::ok);
    editor->close();
    EXPECT_EQ(editor->messageBox("QV7", "Sure?", MessageBoxButtons::okCancel), MessageBoxResult::cancel);
}

TEST_F(DialogsTest, ButtonHeldWhenTheBoxOpensGetsItsReleaseAndStaysUp) {
    // A command button opens a box on press; the release arrives while the box is up.
    const CPoint kick = centre(DemoEditor::kKickRect);
    CFrame::setModalHandler([&](CFrame& f) {
        auto* box = static_cast<CMessageBox*>(f.getModalView());
        CPoint where = kick;
        // The release of the kick press is fed in while the box is modal; the button must still
        // get it and go back to 0.
        f.onMouseUp(where, CButtonState(kLButton));
        const CRect ok = box->getButtonRect(MessageBoxResult::ok);
        where = CPoint(ok.left + 3, ok.top + 3);
        f.onMouseDown(where, CButtonState(kLButton));
        f.onMouseUp(where, CButtonState(kLButton));
        return true;
    });
    struct Opener : CControlListener {
        DemoEditor* editor;
        std::vector<float> values;
        void valueChanged(CControl* c) override {
            values.push_back(c->getValue());
            // Only the press (value 1) opens the box; the release (value 0) just gets recorded.
            if (c->getValue() > 0.5f) editor->messageBox("QV7", "The program has been stored", MessageBoxButtons::ok);
        }
    } opener;
    opener.editor = editor;
    editor->control(kKickTag)->setListener(&opener);
    press(kick);
    // Exactly one press and one release reach the listener, with no repeated press once the box is
    // gone.
    EXPECT_EQ(opener.values, (std::vector<float>{1.f, 0.f}));
    EXPECT_FLOAT_EQ(editor->control(kKickTag)->getValue(), 0.f);
}

class FileDialogTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // The process id in the name keeps test processes running side by side from sharing the
        // folder.
        folder = fs::temp_directory_path() / ("gui_file_dialog_" + std::to_string(::getpid()));
        // Leftovers from an earlier run are removed before the files are written.
        fs::remove_all(folder);
        fs::create_directories(folder / "presets");
        // Two files match the type in different letter case and one does not, so the listing shows
        // both filtering and case-insensitive matching.
        std::ofstream(folder / "presets" / "pads.v6c") << "x";
        std::ofstream(folder / "presets" / "BASS.V6C") << "x";
        std::ofstream(folder / "presets" / "notes.txt") << "x";
        types[0] = {};
        // snprintf bounds each copy by the field size, so the strings are always terminated.
        std::snprintf(types[0].name, sizeof types[0].name, "Velmo6ctrl File");
        std::snprintf(types[0].dosType, sizeof types[0].dosType, "v6c");
        select.nbFileTypes = 1;
        select.fileTypes = types;
        select.initialPath = initial;
        std::snprintf(initial, sizeof initial, "%s", folder.c_str());
        select.returnPath = path;
        select.sizeReturnPath = sizeof path;
    }
    void TearDown() override {
        GuiFixture::TearDown();
        fs::remove_all(folder);
    }
    static void clickAt(CFrame& f, const CRect& r) {
        CPoint where((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        f.onMouseDown(where, CButtonState(kLButton));
        f.onMouseUp(where, CButtonState(kLButton));
    }
    static int32_t indexOf(CFileSelector& dialog, const std::string& name) {
        const auto& entries = dialog.getList()->getEntries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name) return static_cast<int32_t>(i);
        // Returns -1 when no entry has that name.
        return -1;
    }

    fs::path folder;
    vst2::VstFileType types[1];
    vst2::VstFileSelect select{};
    char initial[1024] = {};
    char path[1024] = {};
};

TEST_F(FileDialogTest, OwnDialogListsMatchingFilesAndReturnsTheChosenOne) {
    select.command = vst2::kVstFileLoad;
    std::snprintf(select.title, sizeof select.title, "Open control presets");
    std::vector<std::string> listed;
    CFrame::setModalHandler([&](CFrame& f) {
        auto* dialog = dynamic_cast<CFileSelector*>(f.getModalView());
        if (!dialog) return false;
        // The first call shows the starting folder; clicking "presets" moves the dialog into it,
        // and the next call lists that folder.
        if (dialog->getFolder() == folder.string()) {
            clickAt(f, dialog->getList()->getEntryFrameRect(indexOf(*dialog, "presets")));
            return true;
        }
        for (const auto& e : dialog->getList()->getEntries()) listed.push_back(e.name);
        f.saveScreenshot("file_dialog.png");
        clickAt(f, dialog->getList()->getEntryFrameRect(indexOf(*dialog, "pads.v6c")));
        clickAt(f, dialog->getOkRect());
        return true;
    });
    ASSERT_TRUE(editor->openFileSelector(&select));
    EXPECT_EQ(std::string(select.returnPath), (folder / "presets" / "pads.v6c").string());
    // Parent folder first, then the files of the requested type, whatever their case.
    EXPECT_EQ(listed, (std::vector<std::string>{"..", "BASS.V6C", "pads.v6c"}));
    // With hasFileSelector left false the recording host answers no to the capability query, so
    // the kit uses its own dialog.
    EXPECT_EQ(hostRecord().fileSelectorCalls, 0) << "a host without a file selector is not asked";
    EXPECT_TRUE(editor->closeFileSelector(&select));
}

TEST_F(FileDialogTest, SavingTakesATypedNameAndCancelReturnsNothing) {
    select.command = vst2::kVstFileSave;
    CFrame::setModalHandler([&](CFrame& f) {
        auto* dialog = static_cast<CFileSelector*>(f.getModalView());
        clickAt(f, dialog->getNameField()->getViewSize());
        for (char c : std::string("mine")) {
            vst2::VstKeyCode key{c, 0, 0};
            f.onKeyDown(key);
        }
        clickAt(f, dialog->getOkRect());  // the click commits the field, then saves
        return true;
    });
    ASSERT_TRUE(editor->openFileSelector(&select));
    // The typed name is joined to the folder the dialog was showing.
    EXPECT_EQ(std::string(select.returnPath), (folder / "mine").string());

    CFrame::setModalHandler([&](CFrame& f) {
        clickAt(f, static_cast<CFileSelector*>(f.getModalView())->getCancelRect());
        return true;
    });
    // Cancel makes openFileSelector return false and leaves an empty string in the caller's
    // buffer.
    EXPECT_FALSE(editor->openFileSelector(&select));
    EXPECT_STREQ(select.returnPath, "");
}

TEST_F(FileDialogTest, HostFileSelectorIsUsedWhenTheHostHasOne) {
    hostRecord().hasFileSelector = true;
    hostRecord().fileSelectorAnswer = "/somewhere/else.v6c";
    // Fails the test if the kit opens its own dialog while the host offers one.
    CFrame::setModalHandler([](CFrame&) {
        ADD_FAILURE() << "the kit's dialog must not open";
        return false;
    });
    vst2::VstFileSelect bare{};
    bare.command = vst2::kVstFileLoad;
    ASSERT_TRUE(editor->openFileSelector(&bare));  // no buffer given: the kit provides one
    EXPECT_STREQ(bare.returnPath, "/somewhere/else.v6c");
    EXPECT_EQ(hostRecord().fileSelectorCalls, 1);
    EXPECT_TRUE(editor->closeFileSelector(&bare));
    // closeFileSelector gives back the buffer the kit provided and resets the pointer to null.
    EXPECT_EQ(bare.returnPath, nullptr);
}
