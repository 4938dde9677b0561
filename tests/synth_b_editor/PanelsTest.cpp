// Panels whose controls do more than send their own value: the chorus-off
// button and the control-preset import and export; and the default path of
// every other control to the instrument and the host.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "EditorFixture.h"
#include "synth_b/instrument/ControlPresetFile.h"
#include "synth_b/instrument/ControlTable.h"

namespace synth_b::test {
namespace {

namespace fs = std::filesystem;

// True if any recorded automation matches both the index and the exact value.
bool automated(int32_t index, float value) {
    for (const auto& [i, v] : editorHost().automated)
        if (i == index && v == value) return true;
    return false;
}

using PanelsTest = EditorFixture;

TEST_F(PanelsTest, UserChangesReachTheInstrumentAndHostParametersOnlyTheHost) {
    // One click on the hold switch must change the core's value and be reported to the host.
    click(centre(frameRect(controlNamed("hold_switch"))));
    EXPECT_FLOAT_EQ(plugin->core().control().value(kHoldSwitch), 1.f);
    EXPECT_TRUE(automated(kHoldSwitch, 1.f));

    // "arpeggio_sync" is a control but no host parameter: the host hears nothing.
    click(centre(frameRect(controlNamed("arpeggio_sync"))));
    EXPECT_FLOAT_EQ(plugin->core().control().value(kArpeggioSync), 1.f);
    // Every index the host was sent is a real host parameter, so the arpeggio_sync click added
    // nothing.
    for (const auto& entry : editorHost().automated) EXPECT_LT(entry.first, plugin->getNumParams());
}

TEST_F(PanelsTest, ChorusOffButtonSwitchesBothChorusesOff) {
    plugin->setParameter(kChorusISwitch, 1.f);
    plugin->setParameter(kChorusIISwitch, 1.f);
    editor->idle();
    ASSERT_FLOAT_EQ(controlNamed("chorus_I_switch")->getValue(), 1.f);
    ASSERT_FLOAT_EQ(controlNamed("chorus_II_switch")->getValue(), 1.f);

    const CPoint off = centre(frameRect(controlNamed("chorus_off_switch")));
    // The press alone already switches both choruses off in the core; the release follows only
    // after those checks.
    press(off);
    EXPECT_FLOAT_EQ(plugin->core().control().value(kChorusISwitch), 0.f);
    EXPECT_FLOAT_EQ(plugin->core().control().value(kChorusIISwitch), 0.f);
    release(off);
    // The other switches show the change only after an idle pass.
    editor->idle();
    EXPECT_FLOAT_EQ(controlNamed("chorus_I_switch")->getValue(), 0.f);
    EXPECT_FLOAT_EQ(controlNamed("chorus_II_switch")->getValue(), 0.f);
    // Sent on the press and again on the release; the button's own value never.
    int32_t offMessages = 0;
    for (const auto& [index, value] : editorHost().automated) {
        EXPECT_NE(index, kChorusOffSwitch);
        if (index == kChorusISwitch && value == 0.f) ++offMessages;
    }
    EXPECT_EQ(offMessages, 2);
}

// Each process gets its own folder, named after its pid, so runs in parallel do not share files;
// the host file selector is switched on for every test here.
class PresetDialogTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        folder = fs::temp_directory_path() / ("synth_b_editor_presets_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        editorHost().hasFileSelector = true;
    }
    void TearDown() override {
        // The folder is removed before the base TearDown clears the modal handler.
        fs::remove_all(folder);
        EditorFixture::TearDown();
    }
    fs::path folder;
};

TEST_F(PresetDialogTest, ExportAppendsTheExtensionAndImportReadsTheChosenFile) {
    plugin->core().control().controllerMap[20] = kVcfFrq;
    // The answer has no extension; the export must add ".v6c", which is where the file is then
    // read from.
    editorHost().fileSelectorAnswer = (folder / "mine").string();
    click(centre(frameRect(controlNamed("export_cc"))));
    EXPECT_EQ(editorHost().selectorCommand, vst2::kVstFileSave);
    EXPECT_EQ(editorHost().selectorTitle, "Save control presets");
    EXPECT_EQ(editorHost().selectorDosType, "v6c");
    ControllerMap written{};
    ASSERT_TRUE(readControlPresetFile((folder / "mine.v6c").string(), written));
    EXPECT_EQ(written[20], kVcfFrq);

    // Every entry in the file is -1 except 21 and 22, so an import replaces all mappings: 20,
    // mapped before, ends up at -1.
    ControllerMap chosen{};
    chosen.fill(-1);
    chosen[21] = kVcfRes;
    chosen[22] = 999;  // names no control: unmapped after import
    ASSERT_TRUE(writeControlPresetFile((folder / "other.v6c").string(), chosen));
    // Mapping 22 before the import shows that the file's invalid entry clears it, and that the old
    // mapping is not kept.
    plugin->core().control().controllerMap[22] = kVolume;
    editorHost().fileSelectorAnswer = (folder / "other.v6c").string();
    click(centre(frameRect(controlNamed("import_cc"))));
    EXPECT_EQ(editorHost().selectorCommand, vst2::kVstFileLoad);
    EXPECT_EQ(editorHost().selectorTitle, "Open control presets");
    EXPECT_EQ(plugin->core().control().controllerMap[21], kVcfRes);
    EXPECT_EQ(plugin->core().control().controllerMap[22], -1);
    EXPECT_EQ(plugin->core().control().controllerMap[20], -1);
}

TEST_F(PresetDialogTest, AShortFileReplacesOnlyItsEntriesAndACancelledDialogDoesNothing) {
    // Header, a count of 8 bytes, and two entries: controllers 0 and 1 only.
    {
        std::ofstream out(folder / "short.v6c", std::ios::binary);
        out.write(kControlPresetMagic, sizeof kControlPresetMagic);
        // The count is in bytes: 8 bytes make two 4-byte entries, for controllers 0 and 1, so
        // controller 5 keeps kVolume.
        const int32_t words[] = {8, kVcfFrq, kVcfRes};
        out.write(reinterpret_cast<const char*>(words), sizeof words);
    }
    plugin->core().control().controllerMap[5] = kVolume;
    editorHost().fileSelectorAnswer = (folder / "short.v6c").string();
    click(centre(frameRect(controlNamed("import_cc"))));
    EXPECT_EQ(plugin->core().control().controllerMap[0], kVcfFrq);
    EXPECT_EQ(plugin->core().control().controllerMap[1], kVcfRes);
    EXPECT_EQ(plugin->core().control().controllerMap[5], kVolume);

    // An empty answer stands for a cancelled dialog: no ".v6c" file appears, and short.v6c stays
    // the only file in the folder.
    editorHost().fileSelectorAnswer.clear();
    click(centre(frameRect(controlNamed("export_cc"))));
    EXPECT_FALSE(fs::exists(folder / ".v6c"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PresetDialogTest, WithoutAHostSelectorTheEditorsOwnDialogSaves) {
    editorHost().hasFileSelector = false;
    plugin->core().control().controllerMap[30] = kVcfEnv;
    bool shown = false;
    // The handler runs when the frame shows a modal view and returns false for anything that is
    // not the file dialog. It opens the test folder, clicks the name field, types "own" and
    // presses OK.
    CFrame::setModalHandler([&](CFrame& f) {
        auto* dialog = dynamic_cast<CFileSelector*>(f.getModalView());
        if (!dialog) return false;
        shown = true;
        dialog->openFolder(folder.string());
        CPoint field = centre(dialog->getNameField()->getFrameRect());
        f.onMouseDown(field, CButtonState(kLButton));
        f.onMouseUp(field, CButtonState(kLButton));
        for (char c : std::string("own")) {
            // Only the character is set; the virtual key and the modifier stay 0.
            vst2::VstKeyCode key{c, 0, 0};
            f.onKeyDown(key);
        }
        CPoint ok = centre(dialog->getOkRect());
        f.onMouseDown(ok, CButtonState(kLButton));
        f.onMouseUp(ok, CButtonState(kLButton));
        return true;
    });
    click(centre(frameRect(controlNamed("export_cc"))));
    EXPECT_TRUE(shown);
    ControllerMap written{};
    // The typed name "own" gets the ".v6c" extension added here too.
    ASSERT_TRUE(readControlPresetFile((folder / "own.v6c").string(), written));
    EXPECT_EQ(written[30], kVcfEnv);
}

}  // namespace
}  // namespace synth_b::test
