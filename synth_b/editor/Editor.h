#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "AEffGUIEditor.h"
#include "synth_b/editor/ControlValueMailbox.h"
#include "synth_b/editor/EditorPictures.h"
#include "synth_b/editor/UIKeyboard.h"
#include "synth_b/framework/GravoObject.h"
#include "synth_b/plugin/EditorSeam.h"

class CBitmap;

namespace synthb {

class CorvelControl;
class MidiInput;
class UI;
class VstCorvel6;

// Synth B's editor window: one background picture with twelve panels on it.
// Created once with the plug-in, which gives it only its panels and their
// framework inputs; every opening loads the background, builds the panels'
// controls and draws their labels and frames into it, every closing removes
// the controls and releases the pictures again, so that an instance whose
// window is closed holds no pixels. A framework object of its own, as its
// panels are.
//
// Threads. open, close and idle run on the host's interface thread. Control
// values changed elsewhere (setParameter from host threads, emissions from the
// audio thread) arrive in a mailbox and incoming notes in a queue; idle shows
// them, so controls are touched on the interface thread only.
class Editor : public AEffGUIEditor, public GravoObject, public EditorSeam {
public:
    static constexpr CCoord kWidth = 756;
    static constexpr CCoord kHeight = 463;

    Editor(ObjectContext* ctx, VstCorvel6* plugin, CorvelControl* control, MidiInput* midiInput);
    ~Editor() override;

    const char* getTypeName() const override { return "CorvelEditor"; }

    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;

    // EditorSeam.
    vst2::AEffEditor* vstEditor() override { return this; }
    // Any thread: control index takes the host value 0..1.
    void setParameter(int32_t index, float hostValue) override;
    void programLoaded() override;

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
    void wirePanels();
    void loadBackground();
    void releasePictures();
    void showAllValues();
    void showPendingChanges();

    MidiInput* midiInput;
    // Loaded as stored at every opening, so labels are never drawn over
    // themselves (antialiased text would thicken each time).
    CBitmap* background = nullptr;
    CorvelControl* control;
    std::vector<UI*> panels;
    VstCorvel6* plugin;
    UIKeyboard* keyboardPanel = nullptr;
    EditorPictures pictures;  // the control pictures of the open window
    ControlValueMailbox mailbox;
    NoteLightQueue notes;
    std::atomic<bool> reloadAll{false};
};

}  // namespace synthb
