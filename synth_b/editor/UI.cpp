/*
 * Builds one editor panel as a view container whose controls sit in a single left-to-right row,
 * each tagged with the index of the control output of its name, with their labels painted into the
 * shared window background. Each add method supplies a size and a factory lambda; addControl
 * advances the cursor, grows the view size and draws the labels. User changes go from valueChanged
 * to sendToPlugin, and values coming back arrive through showValue. detachPanel frees the controls
 * so createControls can run again on the next opening.
 */
#include "synth_b/editor/UI.h"

#include <algorithm>

#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CKickButton.h"
#include "COnOffButton.h"
#include "CVerticalSwitch.h"
#include "synth_b/core/ControlValueMailbox.h"
#include "synth_b/editor/EditorBitmaps.h"
#include "synth_b/editor/EditorPictures.h"
#include "synth_b/editor/PanelDrawing.h"
#include "synth_b/editor/VerticalSlider.h"
#include "plugin/EditorHost.h"
#include "synth_b/core/Corvel6Core.h"
#include "synth_b/instrument/CorvelControl.h"

namespace synth_b {

namespace {

constexpr CColor kBenderTransparent{0, 255, 0, 255};
constexpr int32_t kFilmFrames = 64;

// Lets the window background painted under the control show through, and returns the same pointer
// so the call can wrap a new expression.
template <class Control>
Control* withTransparency(Control* made) {
    made->setTransparency(true);
    return made;
}

}  // namespace

// The view starts as an empty rectangle at (x, y), and addControl widens it. A titled panel keeps
// a 20-pixel margin all round for its frame and title box.
UI::UI(Corvel6Core* instrument, plugin::EditorHost* editorHost, CBitmap* background, CCoord x, CCoord y,
       const char* panelTitle)
    : CViewContainer(CRect(x, y, x, y), nullptr, background),
      core(instrument),
      host(editorHost),
      control(instrument ? &instrument->control() : nullptr),
      panelBackground(background),
      title(panelTitle),
      margin(panelTitle ? kTitledMargin : 0),
      panelX(x),
      panelY(y) {
    // The panel shows exactly the part of the shared background under it.
    if (background) setBackgroundOffset(CPoint(x, y));
}

UI::~UI() = default;

void UI::valueChanged(CControl* changed) {
    if (!changed) return;
    sendToPlugin(changed->getTag(), changed->getValue());
    changed->setDirty(true);
}

void UI::sendToPlugin(int32_t tag, float value) {
    if (tag < 0) return;
    // Tags below the host's parameter count go through performEdit. Higher tags, or every tag when
    // there is no host, go to the core. With neither host nor core, the change is dropped.
    if (host && tag < host->hostParameterCount())
        host->performEdit(tag, value);
    else if (core)
        core->setParameter(tag, value);
}

// Shared through the editor's pictures when the panel has them; a panel on
// its own decodes a picture per control.
CBitmap* UI::picture(int32_t id, CColor transparent) {
    if (pictures) return pictures->take(id, transparent);
    auto* bitmap = new CBitmap(id);
    bitmap->setTransparentColor(transparent);
    return bitmap;
}

void UI::setPanelBackground(CBitmap* background) {
    panelBackground = background;
    setBackground(background);
    if (background) setBackgroundOffset(CPoint(panelX, panelY));
}

void UI::detachPanel() {
    // The children are freed, and cursor and labelHeight return to 0, so the next createControls
    // starts again at the left margin.
    removeAll(true);
    cursor = 0;
    labelHeight = 0;
}

void UI::drawTitleAndFrame() {
    if (title) drawPanelFrame(panelBackground, getViewSize(), title);
}

CControl* UI::findControl(int32_t tag) const {
    // A linear scan in the order controls were added; views that are not controls are skipped.
    for (CView* view : children) {
        auto* candidate = dynamic_cast<CControl*>(view);
        if (candidate && candidate->getTag() == tag) return candidate;
    }
    return nullptr;
}

void UI::showValue(int32_t tag, float value) {
    CControl* shown = findControl(tag);
    // A control under the user's drag keeps its own value, so an echoed value does not make it
    // jump under the mouse.
    if (shown && !shown->isEditing()) shown->setValue(value);
}

CControl* UI::addControl(const char* name, const Labels& labels, CCoord width, CCoord height,
                         const MakeControl& make) {
    // An unknown name, or a missing control object, gives tag -1, and sendToPlugin drops changes
    // with that tag.
    const int32_t tag = control ? control->findOutputIndex(name) : -1;
    // The gap is added only between controls. In a titled panel, a first 26-wide slider with no
    // left labels lands at x 20 and moves the cursor to 26, so the next control starts at 20 + 26
    // + 5 = 51 plus its own left band.
    if (cursor > 0) cursor += kControlGap;
    cursor += widestLabel(labels, kLabelLeft);
    // Only this control's own labels above set its top, so a control with fewer lines above sits
    // higher; panels add blank labels to line up their captions.
    labelHeight = stackedHeight(labels, kLabelAbove);
    const CPoint origin(margin + cursor, margin + labelHeight);
    CControl* made = make(CRect(origin.h, origin.v, origin.h + width, origin.v + height), tag);
    addView(made);

    cursor += width + widestLabel(labels, kLabelRight);
    // The height tracks the tallest column of labels above, control and labels below seen so far,
    // and the margins are added around it.
    contentHeight = std::max(contentHeight, labelHeight + height + stackedHeight(labels, kLabelBelow));
    setViewSize(CRect(panelX, panelY, panelX + 2 * margin + cursor, panelY + 2 * margin + contentHeight));
    drawLabels(panelBackground, labels, CPoint(origin.h + panelX, origin.v + panelY), width, height);
    return made;
}

CControl* UI::addVerticalSlider(const char* name, const Labels& labels) {
    return addControl(name, labels, Slider::kWidth, Slider::kHeight, [this](const CRect& rect, int32_t tag) {
        CBitmap* body = picture(kSliderBodyBitmap);
        CBitmap* handle = picture(kSliderHandleBitmap);
        auto* slider = new VerticalSlider(rect, this, tag, body, handle, panelBackground,
                                          CPoint(panelX + rect.left, panelY + rect.top));
        // The slider now holds its own references to both bitmaps, so the ones taken here are
        // released.
        body->forget();
        handle->forget();
        return slider;
    });
}

CControl* UI::addKnob(const char* name, const Labels& labels) {
    return addControl(name, labels, 21, 21, [this](const CRect& rect, int32_t tag) {
        CBitmap* strip = picture(kKnobBitmap);
        // The strip is a film of 64 frames, each as tall as the control.
        auto* knob = withTransparency(new CAnimKnob(rect, this, tag, kFilmFrames, rect.height(), strip));
        strip->forget();
        return knob;
    });
}

CControl* UI::addBender(const Labels& labels) {
    return addControl("bender", labels, 11, 75, [this](const CRect& rect, int32_t tag) {
        CBitmap* strip = picture(kBenderBitmap, kBenderTransparent);
        auto* bender = withTransparency(new CAnimKnob(rect, this, tag, kFilmFrames, rect.height(), strip));
        strip->forget();
        return bender;
    });
}

CControl* UI::addTwoWaySwitch(const char* name, const Labels& labels) {
    return addControl(name, labels, 16, 45, [this](const CRect& rect, int32_t tag) {
        CBitmap* states = picture(kTwoWayBitmap);
        auto* made = withTransparency(new CVerticalSwitch(rect, this, tag, 2, rect.height(), 2, states));
        states->forget();
        return made;
    });
}

CControl* UI::addThreeWaySwitch(const char* name, const Labels& labels) {
    return addControl(name, labels, 15, 45, [this](const CRect& rect, int32_t tag) {
        CBitmap* states = picture(kThreeWayBitmap);
        auto* made = withTransparency(new CVerticalSwitch(rect, this, tag, 3, rect.height(), 3, states));
        states->forget();
        return made;
    });
}

CControl* UI::addOnOffButton(const char* name, const Labels& labels) {
    return addControl(name, labels, 18, 18, [this](const CRect& rect, int32_t tag) {
        CBitmap* states = picture(kButtonBitmap);
        auto* made = withTransparency(new COnOffButton(rect, this, tag, states));
        states->forget();
        return made;
    });
}

CControl* UI::addKickButton(const char* name, const Labels& labels) {
    return addControl(name, labels, 18, 18, [this](const CRect& rect, int32_t tag) {
        CBitmap* states = picture(kButtonBitmap);
        auto* made = withTransparency(new CKickButton(rect, this, tag, rect.height(), states));
        states->forget();
        return made;
    });
}

}  // namespace synth_b
