// Editor base of a plug-in with a window drawn by the kit. Owns the frame while
// the window is open; the frame goes into the host's window (X11 or Win32) or, for
// tests, off screen. Forwards the controls' gestures to the host through the
// shell's EditorHost (whatever the plug-in format) and runs the kit's message
// boxes and file dialogs. The dispatcher-facing calls (getRect, open, idle,
// close) are what any shell drives.
//
// Scaling: derived editors set `rect` and build their frame in kit pixels; the
// kit draws the window at the editor's scale factor (see EditorScale.h for how
// it is chosen) and getRect answers the scaled size. A right click on the bare
// background offers the zoom steps; a choice is remembered for the user and
// asks the host for the new size (where it cannot, the next opening has it).
// An editor given a tuning target offers in the same menu, after a separator,
// "Load tuning…" (Scala files through the file dialog, TuningDialogs.h) and
// "Standard tuning".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CFrame.h"
#include "CMessageBox.h"
#include "COptionMenu.h"
#include "plugin/EditorHost.h"
#include "plugin/TuningTarget.h"
#include "vst2/AEffEditor.h"

enum CKnobMode : int32_t { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

class AEffGUIEditor : public vst2::AEffEditor {
public:
    // The host may be null (an editor with nobody to tell of its edits).
    explicit AEffGUIEditor(plugin::EditorHost* host);
    ~AEffGUIEditor() override;

    // The window's size in device pixels: rect times the scale factor.
    bool getRect(vst2::ERect** rect) override;
    // Derived editors create their frame in open (see createFrame) after calling this.
    bool open(void* parentWindow) override;
    void close() override;
    bool isOpen() const override { return frame != nullptr; }
    // Takes in window input and redraws what changed.
    void idle() override;
    bool onKeyDown(vst2::VstKeyCode& key) override;
    bool onKeyUp(vst2::VstKeyCode& key) override;
    bool setKnobMode(int32_t mode) override;
    int32_t getKnobMode() const { return knobMode; }

    // Opens the editor without a window: the frame draws into an image.
    bool openOffscreen() { return open(nullptr); }

    // Device pixels per kit pixel of the window: the host's factor
    // (useScaleFactor), else the user's remembered choice, else the desktop's,
    // else 1. Decided at first need.
    double getScaleFactor();
    // The factor a host that knows its display gives (an LV2 host's
    // ui:scaleFactor, a VST 2 host's scale call): it wins over the settings
    // and the desktop and is not remembered. An open window takes it as a
    // zoom choice does.
    void useScaleFactor(double factor);
    bool setScaleFactor(float factor) override;
    // The user's zoom choice: remembered in the settings file; the window
    // asks the host for its new size and is rebuilt at the next idle step.
    void chooseZoom(double factor);
    // The settings file this editor reads and writes (EditorScale.h); tests
    // may name another.
    const std::string& scaleSettingsPath();
    void setScaleSettingsPath(const std::string& path) { settingsPath = path; }
    // A right click on the bare background (frame coordinates): opens the
    // background menu (zoom steps where the kit can scale, tuning entries
    // where the editor has a tuning target). False when it has no entries.
    bool onBackgroundRightClick(const CPoint& where);
    // The background menu of the open window once it has been shown, for tests.
    COptionMenu* getBackgroundMenu() const { return backgroundMenu; }
    // The instance whose tuning the background menu sets; null (the default)
    // leaves the tuning entries out. It must outlive the editor.
    void setTuningTarget(plugin::TuningTarget* target) { tuningTarget = target; }
    CFrame* getFrame() const { return frame; }
    plugin::EditorHost* editorHost() const { return host; }

    // Asks for a redraw at the next idle step; safe from any thread.
    void postUpdate() { updateFlag.store(true, std::memory_order_relaxed); }
    // Host gestures for a parameter; tags that are not parameters stay here.
    void beginEdit(int32_t index);
    void endEdit(int32_t index);

    // A modal message box (inside the window on Linux, the system's on Windows);
    // answers Cancel when no window is open.
    MessageBoxResult messageBox(const char* caption, const char* text, MessageBoxButtons buttons);
    // A load or save dialog: the host's when it has one, otherwise the kit's own
    // (the system's file dialog on Windows).
    // Fills select->returnPath (allocated when the caller gave none; release it with
    // closeFileSelector). Answers false when nothing was chosen.
    bool openFileSelector(vst2::VstFileSelect* select);
    bool closeFileSelector(vst2::VstFileSelect* select);

protected:
    // Creates the frame for the parent window given to open (off screen for null).
    // Null when no window could be made in the parent: open then closes again
    // and answers false, so that the host hears of it.
    CFrame* createFrame(const CRect& size);

    CFrame* frame = nullptr;
    // The editor's size in kit pixels.
    vst2::ERect rect{};
    std::atomic<bool> updateFlag{false};
    int32_t knobMode = kLinearMode;
    void* parentWindow = nullptr;

private:
    class BackgroundMenuListener;
    void reopenAtNewScale();
    COptionMenu* createBackgroundMenu();
    void backgroundMenuChosen(int32_t entry);

    plugin::EditorHost* host;
    vst2::ERect deviceRect{};
    double scale = 0;  // 0 until decided
    bool reopenPending = false;
    std::string settingsPath;
    plugin::TuningTarget* tuningTarget = nullptr;
    std::unique_ptr<BackgroundMenuListener> backgroundListener;
    COptionMenu* backgroundMenu = nullptr;  // owned by the frame
    // What each entry of the background menu does.
    enum class BackgroundEntry { Zoom, Separator, LoadTuning, StandardTuning };
    std::vector<BackgroundEntry> backgroundEntries;
};
