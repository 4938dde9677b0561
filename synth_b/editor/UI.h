#pragma once

#include <cstdint>
#include <functional>

#include "CControlListener.h"
#include "CViewContainer.h"
#include "synth_b/editor/PanelLabel.h"
#include "synth_b/framework/GravoObject.h"

class CControl;

namespace synthb {

class ControlValueMailbox;
class CorvelControl;
class EditorPictures;
class MidiInput;
class VstCorvel6;

// One panel of the editor window: a view container that builds its controls,
// lays them out left to right, draws their labels (and its titled frame) into
// the shared window background, and binds each control by name to the control
// object's output of that name. The user's changes go to the plug-in as
// parameter changes; changes made anywhere else come back through the panel's
// framework inputs.
//
// Threads. Controls are created, shown and destroyed on the editor's thread.
// The framework inputs are declared and connected once, while the editor is
// built inside the plug-in's constructor (nothing else runs then), and stay
// until the panel dies with the plug-in: connecting on every window opening
// would change the control object's listener lists under the running process
// loop. Their callbacks run on whatever thread emits and only post the value
// to the editor's mailbox, which the editor shows on its idle step.
class UI : public CControlListener, public CViewContainer, public GravoObject {
public:
    UI(ObjectContext* ctx, CorvelControl* control, MidiInput* midiInput, VstCorvel6* plugin, CBitmap* background,
       CCoord x, CCoord y, const char* title);
    ~UI() override;

    const char* getTypeName() const override { return "CorvelPanel"; }

    // Editor thread: a control moved by the user.
    void valueChanged(CControl* changed) override;
    // Adds the panel's controls; called on every opening (and once by
    // wireInputs, which only binds).
    virtual void createControls() {}
    // On closing: removes and frees the controls and restarts the layout. The
    // framework inputs stay (see the class comment).
    virtual void detachPanel();
    // Draws the title box and the frame lines of a titled panel.
    void drawTitleAndFrame();

    // Editor thread: the first control with this tag shows the value, unless
    // the user is dragging it right now.
    virtual void showValue(int32_t tag, float value);
    CControl* findControl(int32_t tag) const;

    // Set by the editor: where the input callbacks post, and where control
    // pictures are shared.
    void setMailbox(ControlValueMailbox* box) { mailbox = box; }
    void setPictures(EditorPictures* shared) { pictures = shared; }
    // Declares and connects the panel's framework inputs, once, while the
    // editor is being built: createControls runs in a pass in which the
    // control-adding operations only bind, so no picture is decoded, no text
    // measured and no control made before the window first opens.
    void wireInputs();
    // The shared window background while the window is open (none while it
    // is closed); the panel shows the part of it under itself.
    void setPanelBackground(CBitmap* background);

    static constexpr CCoord kTitledMargin = 20;
    static constexpr CCoord kControlGap = 5;

protected:
    // Control-adding operations: each lays out one control with its labels and
    // binds it to the control output of that name.
    CControl* addVerticalSlider(const char* name, const Labels& labels);
    CControl* addKnob(const char* name, const Labels& labels);
    CControl* addTwoWaySwitch(const char* name, const Labels& labels);
    CControl* addThreeWaySwitch(const char* name, const Labels& labels);
    CControl* addOnOffButton(const char* name, const Labels& labels);
    CControl* addKickButton(const char* name, const Labels& labels);
    CControl* addBender(const Labels& labels);

    // Declares an input and connects it to the control output of the same
    // name, once, in the wiring pass.
    void bindControl(const char* name, int32_t tag, InputCallback callback);
    // True during wireInputs: createControls must then only bind.
    bool isWiring() const { return wiring; }
    // A control picture with its transparent colour; the caller hands it to
    // a control (which remembers it) and then forgets its own reference.
    CBitmap* picture(int32_t id, CColor transparent = kMagentaCColor);
    // A user change as a host parameter change (hosts hear only of indices
    // they know as parameters).
    void sendToPlugin(int32_t tag, float value);
    void postToEditor(int32_t tag, float value);

    CorvelControl* control;
    MidiInput* midiInput;
    CBitmap* panelBackground;  // the shared window background, or none
    CCoord contentHeight = 0;
    const char* title;
    CCoord margin;
    CCoord panelX;
    CCoord panelY;
    CCoord cursor = 0;
    CCoord labelHeight = 0;
    VstCorvel6* plugin;

private:
    using MakeControl = std::function<CControl*(const CRect& rect, int32_t tag)>;
    CControl* addControl(const char* name, const Labels& labels, CCoord width, CCoord height, const MakeControl& make);
    static void onControlValue(GravoObject* owner, float value, int32_t tag);

    ControlValueMailbox* mailbox = nullptr;
    EditorPictures* pictures = nullptr;
    bool wiring = false;
};

}  // namespace synthb
