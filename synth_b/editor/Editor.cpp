#include "synth_b/editor/Editor.h"

#include "CBitmap.h"
#include "CFrame.h"
#include "Resources.h"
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
#include "synth_b/core/Corvel6Core.h"

namespace synth_b {

namespace {

// Width and height of an embedded bitmap from its file header, without
// decoding its pixels; zero when the resource is missing or not a bitmap.
CPoint storedBitmapSize(int32_t id) {
    constexpr size_t kWidthAt = 18;
    constexpr size_t kHeightAt = 22;
    constexpr int32_t kLargest = 16384;
    const EmbeddedResource* resource = findResource(id);
    if (!resource || resource->size < kHeightAt + 4 || resource->data[0] != 'B' || resource->data[1] != 'M')
        return CPoint();
    auto field = [resource](size_t at) {
        const uint8_t* b = resource->data + at;
        return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    };
    const int32_t width = field(kWidthAt);
    const int32_t height = field(kHeightAt);  // negative for a top-down bitmap
    if (width <= 0 || width > kLargest || height == 0 || height < -kLargest || height > kLargest) return CPoint();
    return CPoint(width, height < 0 ? -height : height);
}

}  // namespace

Editor::Editor(Corvel6Core& instrument, plugin::EditorHost& host)
    : AEffGUIEditor(&host), core(instrument), feed(instrument.editorFeed()) {
    panels.reserve(16);
    // The window takes the background's size, read without decoding it.
    const CPoint stored = storedBitmapSize(kBackgroundBitmap);
    const CCoord width = stored.h > 0 ? stored.h : kWidth;
    const CCoord height = stored.v > 0 ? stored.v : kHeight;
    rect = {0, 0, static_cast<int16_t>(height), static_cast<int16_t>(width)};
    createPanels();
    setKnobMode(kLinearMode);
    setTuningTarget(&core);
    // Lights queued before this editor existed belong to no window of its.
    PluginChange stale;
    while (feed.notes().pop(stale)) {
    }
}

Editor::~Editor() {
    if (frame) close();
    releasePictures();
    for (UI* each : panels) delete each;
}

// The panels get the background when the window opens.
void Editor::createPanels() {
    plugin::EditorHost* host = editorHost();
    auto add = [this](UI* made) {
        made->setPictures(&pictures);
        panels.push_back(made);
    };
    add(new UIMisc(&core, host, nullptr, 30, 5, nullptr));
    add(new UIChorus(&core, host, nullptr, 500, 5, nullptr));
    add(new UILFO(&core, host, nullptr, 0, 57, "LFO"));
    add(new UIVCO(&core, host, nullptr, 109, 57, "VCO"));
    add(new UIVCF(&core, host, nullptr, 363, 57, "VCF"));
    add(new UIADSR(&core, host, nullptr, 597, 57, "Envelope"));
    add(new UIModulator(&core, host, nullptr, 0, 192, "Modulator"));
    add(new UIArpeggio(&core, host, nullptr, 171, 192, "Arpeggio"));
    add(new UIReverb(&core, host, nullptr, 363, 192, "Reverb"));
    add(new UIPhaser(&core, host, nullptr, 577, 192, "Phaser"));
    add(new UIVCA(&core, host, nullptr, 668, 192, "VCA"));
    keyboardPanel = new UIKeyboard(&core, host, 19, 334);
    add(keyboardPanel);
}

// Every panel but the keyboard shows the part of the background under it.
void Editor::loadBackground() {
    releasePictures();
    background = new CBitmap(kBackgroundBitmap);
    for (UI* each : panels)
        if (each != keyboardPanel) each->setPanelBackground(background);
}

void Editor::releasePictures() {
    pictures.release();
    for (UI* each : panels) each->setPanelBackground(nullptr);
    if (background) background->forget();
    background = nullptr;
}

bool Editor::open(void* parentWindow) {
    AEffGUIEditor::open(parentWindow);
    postUpdate();
    loadBackground();
    frame = createFrame(CRect(0, 0, rect.right, rect.bottom));
    if (!frame) {
        close();
        return false;
    }
    frame->setBackground(background);
    for (UI* each : panels) {
        each->createControls();
        each->drawTitleAndFrame();
        frame->addView(each);
    }
    feed.values().clear();
    showAllValues();
    frame->redraw();
    return true;
}

// The panels stay; their controls and the pictures go.
void Editor::close() {
    if (frame) {
        for (UI* each : panels) {
            each->detachPanel();
            frame->removeView(each, false);
        }
    }
    AEffGUIEditor::close();
    releasePictures();
}

void Editor::idle() {
    showPendingChanges();
    AEffGUIEditor::idle();
}

void Editor::showValue(int32_t index, float value) {
    for (UI* each : panels) each->showValue(index, value);
}

// The core's parameter mirror holds the newest value of every control,
// three-way and bipolar ones already mapped to 0..1.
void Editor::showAllValues() {
    for (int32_t i = 0; i < core.controlCount(); ++i) showValue(i, core.parameter(i));
}

// Notes are drained even while closed, so that the queue never fills up.
void Editor::showPendingChanges() {
    PluginChange note;
    while (feed.notes().pop(note))
        if (frame) keyboardPanel->showNote(note.value, note.kind == PluginChange::Kind::KeyDown);
    if (!frame) return;
    if (feed.takeProgramLoaded()) showAllValues();
    feed.values().collect([this](int32_t index, float value) { showValue(index, value); });
}

}  // namespace synth_b
