#include "synth_b/editor/Editor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "COffscreenContext.h"
#include "synth_b/editor/EditorBitmaps.h"
#include "synth_b/editor/UIADSR.h"
#include "synth_b/editor/UIArpeggio.h"
#include "synth_b/editor/UIChorus.h"
#include "synth_b/editor/UILFO.h"
#include "synth_b/editor/UIMisc.h"
#include "synth_b/editor/UIModulator.h"
#include "synth_b/editor/UIPhaser.h"
#include "synth_b/editor/UIReverb.h"
#include "synth_b/editor/UIVCA.h"
#include "synth_b/editor/UIVCF.h"
#include "synth_b/editor/UIVCO.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/plugin/VstCorvel6.h"

namespace synthb {

Editor::Editor(ProcessContext* ctx, VstCorvel6* owner, CorvelControl* controlObject, MidiInput* midi)
    : AEffGUIEditor(owner),
      GravoObject(ctx, ObjectKind::Passive),
      midiInput(midi),
      background(new CBitmap(kBackgroundBitmap)),
      control(controlObject),
      plugin(owner),
      pristineBackground(new CBitmap(kBackgroundBitmap)),
      mailbox(controlObject ? controlObject->outputCount() : 0) {
    panels.reserve(16);
    // The window takes the background's size (the fixed size without artwork).
    const CCoord width = background->isLoaded() ? background->getWidth() : kWidth;
    const CCoord height = background->isLoaded() ? background->getHeight() : kHeight;
    rect = {0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
    createPanels();
    wirePanels();
    setKnobMode(kLinearMode);
}

// The plug-in deletes its editor before its graph, after processing stopped.
Editor::~Editor() {
    if (frame) close();
    for (UI* each : panels) delete each;
    background->forget();
    pristineBackground->forget();
}

void Editor::createPanels() {
    ProcessContext* ctx = context;
    auto add = [this](UI* made) {
        made->setMailbox(&mailbox);
        panels.push_back(made);
    };
    add(new UIMisc(ctx, control, midiInput, plugin, background, 30, 5, nullptr));
    add(new UIChorus(ctx, control, midiInput, plugin, background, 500, 5, nullptr));
    add(new UILFO(ctx, control, midiInput, plugin, background, 0, 57, "LFO"));
    add(new UIVCO(ctx, control, midiInput, plugin, background, 109, 57, "VCO"));
    add(new UIVCF(ctx, control, midiInput, plugin, background, 363, 57, "VCF"));
    add(new UIADSR(ctx, control, midiInput, plugin, background, 597, 57, "Envelope"));
    add(new UIModulator(ctx, control, midiInput, plugin, background, 0, 192, "Modulator"));
    add(new UIArpeggio(ctx, control, midiInput, plugin, background, 171, 192, "Arpeggio"));
    add(new UIReverb(ctx, control, midiInput, plugin, background, 363, 192, "Reverb"));
    add(new UIPhaser(ctx, control, midiInput, plugin, background, 577, 192, "Phaser"));
    add(new UIVCA(ctx, control, midiInput, plugin, background, 668, 192, "VCA"));
    keyboardPanel = new UIKeyboard(ctx, control, midiInput, plugin, 19, 334);
    keyboardPanel->setNoteQueue(&notes);
    add(keyboardPanel);
}

// Built inside the plug-in's constructor, before any processing: the only
// moment the panels may connect to the control object without racing the
// process loop. Building every panel once declares and connects its inputs
// (and measures its layout); the controls go again at once.
void Editor::wirePanels() {
    for (UI* each : panels) {
        each->setWiring(true);
        each->createControls();
        each->setWiring(false);
        each->detachPanel();
    }
    restoreBackground();
    mailbox.clear();
}

void Editor::restoreBackground() {
    if (!background->isLoaded() || !pristineBackground->isLoaded()) return;
    COffscreenContext canvas(background);
    pristineBackground->draw(&canvas, CRect(0, 0, background->getWidth(), background->getHeight()));
}

bool Editor::open(void* parentWindow) {
    AEffGUIEditor::open(parentWindow);
    postUpdate();
    restoreBackground();
    frame = createFrame(CRect(0, 0, rect.right, rect.bottom));
    frame->setBackground(background);
    for (UI* each : panels) {
        each->createControls();
        each->drawTitleAndFrame();
        frame->addView(each);
    }
    mailbox.clear();
    showAllValues();
    frame->redraw();
    return true;
}

// The panels stay; only their controls go.
void Editor::close() {
    if (frame) {
        for (UI* each : panels) {
            each->detachPanel();
            frame->removeView(each, false);
        }
    }
    AEffGUIEditor::close();
}

void Editor::idle() {
    showPendingChanges();
    AEffGUIEditor::idle();
}

void Editor::setParameter(int32_t index, float hostValue) { mailbox.post(index, hostValue); }

void Editor::programLoaded() { reloadAll.store(true, std::memory_order_relaxed); }

void Editor::showValue(int32_t index, float value) {
    for (UI* each : panels) each->showValue(index, value);
}

// The plug-in's parameter mirror holds the newest value of every control,
// three-way and bipolar ones already mapped to 0..1.
void Editor::showAllValues() {
    if (!plugin) return;
    for (int32_t i = 0; i < plugin->controlCount(); ++i) showValue(i, plugin->getParameter(i));
}

// Notes are drained even while closed, so that the queue never fills up.
void Editor::showPendingChanges() {
    PluginChange note;
    while (notes.pop(note))
        if (frame) keyboardPanel->showNote(note.value, note.kind == PluginChange::Kind::KeyDown);
    if (!frame) return;
    if (reloadAll.exchange(false, std::memory_order_relaxed)) showAllValues();
    mailbox.collect([this](int32_t index, float value) { showValue(index, value); });
}

}  // namespace synthb
