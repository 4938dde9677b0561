#pragma once

#include <cstdint>
#include <functional>

#include "CControlListener.h"
#include "CViewContainer.h"
#include "synth_b/editor/PanelLabel.h"

class CControl;

namespace plugin {
class EditorHost;
}

namespace synth_b {

class Corvel6Core;
class CorvelControl;
class EditorPictures;

// One panel of the editor window: a view container that builds its controls,
// lays them out left to right, draws their labels (and its titled frame) into
// the shared window background, and tags each control with the index of the
// control object's output of the same name. The user's changes go to the host
// (host parameters) or straight to the core (the editor's own controls);
// changes made anywhere else come back through the core's editor feed, which
// the editor shows on its idle step.
//
// Threads. Controls are created, shown and destroyed on the editor's thread.
class UI : public CControlListener, public CViewContainer {
public:
    // `core` and `host` may be null (a panel on its own, for layout work).
    UI(Corvel6Core* core, plugin::EditorHost* host, CBitmap* background, CCoord x, CCoord y, const char* title);
    ~UI() override;

    // Editor thread: a control moved by the user.
    void valueChanged(CControl* changed) override;
    // Adds the panel's controls; called on every opening.
    virtual void createControls() {}
    // On closing: removes and frees the controls and restarts the layout.
    virtual void detachPanel();
    // Draws the title box and the frame lines of a titled panel.
    void drawTitleAndFrame();

    // Editor thread: the first control with this tag shows the value, unless
    // the user is dragging it right now.
    virtual void showValue(int32_t tag, float value);
    CControl* findControl(int32_t tag) const;

    // Set by the editor: where control pictures are shared.
    void setPictures(EditorPictures* shared) { pictures = shared; }
    // The shared window background while the window is open (none while it
    // is closed); the panel shows the part of it under itself.
    void setPanelBackground(CBitmap* background);

    static constexpr CCoord kTitledMargin = 20;
    static constexpr CCoord kControlGap = 5;

protected:
    // Control-adding operations: each lays out one control with its labels and
    // tags it with the index of the control output of that name.
    CControl* addVerticalSlider(const char* name, const Labels& labels);
    CControl* addKnob(const char* name, const Labels& labels);
    CControl* addTwoWaySwitch(const char* name, const Labels& labels);
    CControl* addThreeWaySwitch(const char* name, const Labels& labels);
    CControl* addOnOffButton(const char* name, const Labels& labels);
    CControl* addKickButton(const char* name, const Labels& labels);
    CControl* addBender(const Labels& labels);

    // A control picture with its transparent colour; the caller hands it to
    // a control (which remembers it) and then forgets its own reference.
    CBitmap* picture(int32_t id, CColor transparent = kMagentaCColor);
    // A user change: host parameters go to the host (which hands them to
    // the core and records automation), the editor's own controls straight to
    // the core.
    void sendToPlugin(int32_t tag, float value);

    Corvel6Core* core;
    plugin::EditorHost* host;
    CorvelControl* control;  // the core's, or null
    CBitmap* panelBackground;  // the shared window background, or none
    CCoord contentHeight = 0;
    const char* title;
    CCoord margin;
    CCoord panelX;
    CCoord panelY;
    CCoord cursor = 0;
    CCoord labelHeight = 0;

private:
    using MakeControl = std::function<CControl*(const CRect& rect, int32_t tag)>;
    CControl* addControl(const char* name, const Labels& labels, CCoord width, CCoord height, const MakeControl& make);

    EditorPictures* pictures = nullptr;
};

}  // namespace synth_b
