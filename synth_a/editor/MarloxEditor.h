// Synth A's editor window over the instrument core (MarloxCore). A shell
// creates one through the core's createEditor, for as long as it likes (the
// VST shell keeps one for the plug-in's whole life; other formats make one
// per window), and the host opens and closes the window any number of times.
// While the editor lives it is attached to the core, which pushes program and
// parameter changes into it. Every parameter with a control is one kit
// control built from the layout table (EditorLayout.h); a handful of fixed
// command buttons in the header step through programs, store and restore them
// through the bank file, copy and paste a whole sound and switch between the
// two pages. Until the window opens the editor holds no pictures and no
// controls, only its size for the host.
//
// Threads: open, close, idle and the mouse run on the host's interface thread.
// setParameter (the core's push) may come from whichever thread the host uses
// for parameter changes; it only stores a control value and asks for a redraw
// at the next idle step. close() waits for such a call that is already inside
// before the controls go, so automation racing a close never touches a freed
// control. The user's edits go to the host (EditorHost::performEdit), whose
// shell hands them to the core; program steps and bank commands go to the
// core directly.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "synth_a/editor/EditorLayout.h"
#include "synth_a/core/EditorLink.h"
#include "GuiKit.h"

namespace synth_a {

class MarloxCore;

class MarloxEditor : public AEffGUIEditor, public CControlListener, public EditorLink {
public:
    static constexpr int32_t kParameters = 249;
    static constexpr int32_t kWidth = 821;
    static constexpr int32_t kHeight = 518;
    static constexpr const char* kCaption = "QV7";

    // Tags of the command controls; parameter controls carry their parameter index.
    enum CommandTag : int32_t {
        kDemoTag = 1000,
        kInfoTag = 1001,
        kRecordTag = 1002,
        kStoreAllTag = 1003,
        kRestoreAllTag = 1004,
        kPreviousTag = 1005,
        kNextTag = 1006,
        kStoreProgramTag = 1007,
        kRestoreProgramTag = 1008,
        kCopyTag = 1009,
        kPasteTag = 1010,
        kTextFieldTag = 1011,
        kPageSwitchTag = 1012,
    };
    // The about area must never look like a parameter or a command.
    static constexpr int32_t kAboutTag = -1;

    MarloxEditor(MarloxCore& core, plugin::EditorHost& host);
    ~MarloxEditor() override;

    bool open(void* parentWindow) override;
    void close() override;
    // The editor handles no keys; the text field takes typed text through its window.
    bool onKeyDown(vst2::VstKeyCode&) override { return false; }
    bool onKeyUp(vst2::VstKeyCode&) override { return false; }

    // A parameter changed in the core (any thread): the control shows it at the next idle step.
    void setParameter(int32_t index, float value);
    void valueChanged(CControl* control) override;

    // EditorLink: how the core reaches its editor.
    void refreshControls() override;
    void parameterChanged(int32_t index, float value) override { setParameter(index, value); }

    // For tests and screenshots: the controls of the open window.
    CControl* parameterControl(int32_t index) const;
    CControl* commandControl(int32_t tag) const;
    CParamDisplay* valueDisplay() const { return display; }
    CTextEdit* textField() const { return text; }
    CSplashScreen* aboutArea() const { return about; }
    CTabView* pageView() const { return pages; }
    CViewContainer* page(int32_t index) const { return index == 0 || index == 1 ? pageContainers[index] : nullptr; }
    int32_t selectedPage() const { return currentPage; }
    bool clipboardFilled() const { return clipboardHasSound; }

private:
    void loadBitmaps();
    void releaseBitmaps();
    void createCommandButtons();
    void createValueDisplayAndTextField();
    void createPages();
    void createAboutArea(CBitmap* picture);
    void createLayoutControls();
    CControl* createControl(const ControlLayoutEntry& row);
    CControl* createMenu(const ControlLayoutEntry& row, const CRect& size);
    CViewContainer* containerOf(const ControlLayoutEntry& row) const;

    void parameterEdited(CControl* control, int32_t index);
    void runCommand(int32_t tag);
    void stepProgram(int32_t step);
    void storeAll();
    void restoreAll();
    void storeProgram();
    void restoreProgram();
    void copySound();
    void pasteSound();
    void switchPage();
    bool confirm(const char* question);
    void notify(const char* notice);

    MarloxCore& core;
    std::array<CControl*, kParameters> controls{};  // by parameter index; read only while controlsLive
    std::atomic<bool> controlsLive{false};           // the window's controls exist
    std::atomic<int32_t> settersInside{0};           // setParameter calls between check and store
    std::array<float, kParameters> scales{};
    // Kept while the window is open (null while closed).
    CBitmap* verticalSliderBody = nullptr;
    CBitmap* horizontalSliderBody = nullptr;
    CBitmap* sliderHandle = nullptr;
    CBitmap* onOffBitmap = nullptr;
    CBitmap* knobStrip = nullptr;
    CBitmap* frameBackground = nullptr;
    CBitmap* page1Background = nullptr;
    CBitmap* page2Background = nullptr;
    CBitmap* displayBackground = nullptr;
    // The open window's fixed controls (null while closed).
    std::array<CKickButton*, 11> kickButtons{};
    CKickButton* pageSwitch = nullptr;
    CParamDisplay* display = nullptr;
    CTextEdit* text = nullptr;
    std::array<CViewContainer*, 2> pageContainers{};
    CTabView* pages = nullptr;
    CSplashScreen* about = nullptr;
    // The sound clipboard and the page survive closing the window.
    bool clipboardHasSound = false;
    std::array<float, kParameters> clipboard{};
    int32_t currentPage = 0;
};

}  // namespace synth_a
