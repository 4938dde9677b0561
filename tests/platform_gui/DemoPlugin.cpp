/*
 * Builds a small test instrument whose editor mirrors its parameters, and a host callback that
 * records what the plug-in sends to the host. DemoPlugin keeps one float per parameter and
 * forwards every accepted change to its DemoEditor. The editor creates its controls in open, keeps
 * the five parameter controls in an array indexed by parameter, and multiplies incoming values by
 * a per-parameter scale before showing them. User edits come back through valueChanged, are
 * divided by the same scale and reported to the plug-in, while every change is also logged for the
 * tests. recordingHost writes begin/end edits, automation and file-selector requests into the
 * single static HostRecord returned by hostRecord.
 */
#include "DemoPlugin.h"

#include <cstring>

#include "TestArtwork.h"

HostRecord& hostRecord() {
    static HostRecord record;
    return record;
}

intptr_t recordingHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void* ptr, float opt) {
    HostRecord& record = hostRecord();
    switch (opcode) {
        case vst2::audioMasterVersion: return 2400;
        case vst2::audioMasterBeginEdit: record.beginEdits.push_back(index); return 1;
        case vst2::audioMasterEndEdit: record.endEdits.push_back(index); return 1;
        case vst2::audioMasterAutomate: record.automated.emplace_back(index, opt); return 1;
        case vst2::audioMasterCanDo:
            // Answers yes only when the test has enabled a file selector and the queried string is
            // exactly "openFileSelector"; with the selector disabled the string is not even read.
            return record.hasFileSelector && std::strcmp(static_cast<const char*>(ptr), "openFileSelector") == 0;
        case vst2::audioMasterOpenFileSelector: {
            // The call is counted before the refusal below, so a refused request still shows up in
            // fileSelectorCalls.
            ++record.fileSelectorCalls;
            auto* select = static_cast<vst2::VstFileSelect*>(ptr);
            if (!record.hasFileSelector) return 0;
            // The copy is limited to one less than the caller's buffer size, so the answer can
            // never fill the buffer completely.
            vst2::copyString(select->returnPath, record.fileSelectorAnswer.c_str(), select->sizeReturnPath - 1);
            return 1;
        }
        default: return 0;
    }
}

DemoPlugin::DemoPlugin(vst2::HostCallback host) : vst2::AudioEffectX(host, 1, kNumDemoParameters) {
    setEditor(new DemoEditor(this));
    isSynth();
    setNumOutputs(2);
    setUniqueID(vst2::fourCharCode("GuiT"));
}

void DemoPlugin::setParameter(int32_t index, float value) {
    // Indices outside the parameter range are ignored, so values never indexes past its five
    // slots.
    if (index < 0 || index >= kNumDemoParameters) return;
    values[index] = value;
    // The editor itself ignores the value unless its frame is open, so this is harmless before
    // open and after close.
    if (DemoEditor* e = demoEditor()) e->setParameter(index, value);
}

float DemoPlugin::getParameter(int32_t index) {
    return index >= 0 && index < kNumDemoParameters ? values[index] : 0.f;
}

// The static_cast holds because the constructor installs a DemoEditor as the editor.
DemoEditor* DemoPlugin::demoEditor() const { return static_cast<DemoEditor*>(editor); }

DemoEditor::DemoEditor(DemoPlugin* owner)
    : AEffGUIEditor(&owner->editorHost()),
      plugin(owner),
      knobStrip(new CBitmap(test_artwork::kKnobStrip)),
      background(new CBitmap(test_artwork::kBackground)) {
    rect = {0, 0, 300, 400};
    // Magenta pixels of the knob strip are left out when it is drawn transparently.
    knobStrip->setTransparentColor(kMagentaCColor);
}

DemoEditor::~DemoEditor() {
    knobStrip->forget();
    background->forget();
}

bool DemoEditor::open(void* parentWindow) {
    AEffGUIEditor::open(parentWindow);
    frame = createFrame(CRect(0, 0, 400, 300));
    if (!frame) {
        // close clears the control pointers and display before the base close, leaving the editor
        // as if never opened.
        close();
        return false;
    }
    frame->setBackground(background);

    auto* knob = new CAnimKnob(kKnobRect, this, kGain, 10, 20, knobStrip);
    knob->setTransparency(true);
    auto* body = new CBitmap(test_artwork::kSliderBody);
    auto* handle = new CBitmap(test_artwork::kSliderHandle);
    auto* slider = new CVerticalSlider(kSliderRect, this, kCutoff, kSliderTop, kSliderBottom, handle, body);
    slider->setFreeClick(false);
    auto* switchBitmap = new CBitmap(test_artwork::kSwitch);
    auto* modeSwitch = new CVerticalSwitch(kSwitchRect, this, kMode, 3, 30, 3, switchBitmap);
    // Each bitmap is released right after its control is built; the control keeps its own
    // reference (see below).
    switchBitmap->forget();
    auto* onOffBitmap = new CBitmap(test_artwork::kOnOff);
    auto* onOff = new COnOffButton(kOnOffRect, this, kActive, onOffBitmap);
    onOffBitmap->forget();
    auto* menu = new COptionMenu(kMenuRect, this, kWave, nullptr, nullptr, k3DIn);
    // Five entries match the wave scale of 4: a plugin value of 0.5 becomes 0.5 × 4 = 2, which
    // selects the third entry, "2".
    for (const char* entry : {"off", "1", "2", "3", "4"}) menu->addEntry(entry);
    menu->setFont(kNormalFontVerySmall);
    menu->setFontColor(kBlackCColor);
    menu->setBackColor(MakeCColor(207, 199, 177));
    menu->setFrameColor(kWhiteCColor);
    auto* kickBitmap = new CBitmap(test_artwork::kKick);
    auto* kick = new CKickButton(kKickRect, this, kKickTag, 20, kickBitmap);
    kickBitmap->forget();
    auto* text = new CTextEdit(kTextRect, this, kTextTag, "");
    text->setFontColor(kBlackCColor);
    text->setBackColor(kWhiteCColor);
    valueDisplay = new CParamDisplay(kDisplayRect);
    // The splash reuses the background bitmap, which the editor still owns until its destructor.
    auto* splash = new CSplashScreen(kSplashRect, this, kSplashTag, background, CRect(50, 50, 350, 250));

    // Only parameter controls go into this array; the kick button, text field and splash are found
    // through control's search of the frame.
    controls[kGain] = knob;
    controls[kCutoff] = slider;
    controls[kMode] = modeSwitch;
    controls[kActive] = onOff;
    controls[kWave] = menu;
    for (CView* view : std::initializer_list<CView*>{knob, slider, modeSwitch, onOff, menu, kick, text, valueDisplay, splash})
        frame->addView(view);
    // The controls keep their own references.
    body->forget();
    handle->forget();
    // Runs after the frame exists, because setParameter ignores values while frame is null.
    for (int32_t i = 0; i < kNumDemoParameters; ++i) setParameter(i, plugin->getParameter(i));
    return true;
}

void DemoEditor::close() {
    for (CControl*& c : controls) c = nullptr;
    valueDisplay = nullptr;
    AEffGUIEditor::close();
}

void DemoEditor::setParameter(int32_t index, float value) {
    if (!frame || index < 0 || index >= kNumDemoParameters || !controls[index]) return;
    // Example: the wave menu gets 0.75 × 4 = 3, the fourth entry; every other parameter has scale
    // 1.
    controls[index]->setValue(value * scales[index]);
    postUpdate();
}

CControl* DemoEditor::control(int32_t tag) const {
    // Parameter tags are answered from the array, which is null after close; other tags are
    // searched among the frame's direct views and the first match wins.
    if (tag >= 0 && tag < kNumDemoParameters) return controls[tag];
    if (!frame) return nullptr;
    for (int32_t i = 0; i < frame->getNbViews(); ++i)
        if (auto* c = dynamic_cast<CControl*>(frame->getView(i)); c && c->getTag() == tag) return c;
    return nullptr;
}

void DemoEditor::valueChanged(CControl* c) {
    const int32_t tag = c->getTag();
    // Every change is logged, including those from the kick button, text field and splash.
    changes.emplace_back(tag, c->getValue());
    if (tag >= 0 && tag < kNumDemoParameters) {
        // Dividing undoes the scale used in setParameter, so a menu value of 2 goes back to the
        // plug-in as 0.5.
        plugin->setParameterAutomated(tag, c->getValue() / scales[tag]);
        valueDisplay->setValue(c->getValue());
    } else if (tag == kTextTag) {
        // The cast depends on kTextTag being used only by the CTextEdit created in open.
        committedText = static_cast<CTextEdit*>(c)->getText();
    }
}
