#pragma once

#include <cstdint>
#include <vector>

#include "AEffGUIEditor.h"
#include "synth_b/core/EditorSeam.h"
#include "synth_b/editor/EditorPictures.h"
#include "synth_b/editor/UIKeyboard.h"

class CBitmap;

namespace synth_b {

class Corvel6Core;
class EditorFeed;
class UI;

// Synth B's editor window over one instrument core: one background picture
// with twelve panels on it. Creating it makes only the panels; every opening
// loads the background, builds the panels' controls and draws their labels
// and frames into it, every closing removes the controls and releases the
// pictures again, so that an instance whose window is closed holds no
// pixels. It may be created and destroyed at any time while the core plays.
//
// Threads. Everything here runs on the host's interface thread. Control
// values changed elsewhere (host threads, the audio thread) and incoming
// notes arrive in the core's editor feed; idle shows them, so controls are
// touched on the interface thread only. The user's changes of host
// parameters go to the host (EditorHost::performEdit), which hands them to
// the core; the editor's own controls go to the core directly.
class Editor : public AEffGUIEditor, public EditorSeam {
public:
    static constexpr CCoord kWidth = 756;
    static constexpr CCoord kHeight = 463;

    Editor(Corvel6Core& core, plugin::EditorHost& host);
    ~Editor() override;

    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;

    // EditorSeam.
    vst2::AEffEditor* window() override { return this; }

    // Interface thread: shows the value on the first control with this tag of
    // every panel.
    void showValue(int32_t index, float value);

    int32_t panelCount() const { return static_cast<int32_t>(panels.size()); }
    UI* panel(int32_t index) const { return panels[static_cast<size_t>(index)]; }
    UIKeyboard* keyboard() const { return keyboardPanel; }
    // The decorated background while the window is open, otherwise null.
    CBitmap* getBackground() const { return background; }

private:
    void createPanels();
    void loadBackground();
    void releasePictures();
    void showAllValues();
    void showPendingChanges();

    Corvel6Core& core;
    EditorFeed& feed;
    // Loaded as stored at every opening, so labels are never drawn over
    // themselves (antialiased text would thicken each time).
    CBitmap* background = nullptr;
    std::vector<UI*> panels;
    UIKeyboard* keyboardPanel = nullptr;
    EditorPictures pictures;  // the control pictures of the open window
};

}  // namespace synth_b
