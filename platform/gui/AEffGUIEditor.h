// Editor base of a plug-in with a window drawn by the kit. Owns the frame while
// the window is open; the frame goes into the host's window (X11 or Win32) or, for
// tests, off screen. Forwards the controls' gestures to the host through the
// shell's EditorHost (whatever the plug-in format) and runs the kit's message
// boxes and file dialogs. The dispatcher-facing calls (getRect, open, idle,
// close) are what any shell drives.
#pragma once

#include <string>

#include "CFrame.h"
#include "CMessageBox.h"
#include "plugin/EditorHost.h"
#include "vst2/AEffEditor.h"

enum CKnobMode : int32_t { kCircularMode = 0, kRelativCircularMode = 1, kLinearMode = 2 };

class AEffGUIEditor : public vst2::AEffEditor {
public:
    // The host may be null (an editor with nobody to tell of its edits).
    explicit AEffGUIEditor(plugin::EditorHost* host);
    ~AEffGUIEditor() override;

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
    vst2::ERect rect{};
    std::atomic<bool> updateFlag{false};
    int32_t knobMode = kLinearMode;
    void* parentWindow = nullptr;

private:
    plugin::EditorHost* host;
};
