#include "synth_a/editor/MarloxEditor.h"

#include <string_view>
#include <thread>

#include "synth_a/core/MarloxCore.h"

namespace synth_a {
namespace {

enum BitmapId : int32_t {
    kFrameBackgroundId = 10001,
    kVerticalSliderBodyId = 10003,
    kSliderHandleId = 10004,
    kOnOffId = 10007,
    kDisplayBackgroundId = 10014,
    kKnobStripId = 10015,
    kAboutPictureId = 10017,
    kHorizontalSliderBodyId = 10018,
    kPage1BackgroundId = 10021,
    kPage2BackgroundId = 10022,
    kPageSwitchId = 10023,
};

// The header's row of kick buttons, left to right; each is its bitmap's width by
// half its height (the upper half at rest, the lower while pressed).
struct KickButtonSpec {
    CCoord left;
    int32_t tag;
    int32_t bitmap;
};
constexpr CCoord kKickTop = 30;
constexpr KickButtonSpec kKickButtons[] = {
    {512, MarloxEditor::kRecordTag, 10002},         {537, MarloxEditor::kPreviousTag, 10008},
    {562, MarloxEditor::kNextTag, 10005},           {587, MarloxEditor::kStoreProgramTag, 10010},
    {612, MarloxEditor::kRestoreProgramTag, 10012}, {637, MarloxEditor::kStoreAllTag, 10011},
    {662, MarloxEditor::kRestoreAllTag, 10013},     {687, MarloxEditor::kCopyTag, 10019},
    {712, MarloxEditor::kPasteTag, 10020},          {737, MarloxEditor::kDemoTag, 10006},
    {762, MarloxEditor::kInfoTag, 10009},
};

constexpr CRect kPageSwitchRect{648, 99, 712, 115};
constexpr CRect kValueDisplayRect{550, 10, 650, 24};
constexpr CRect kTextFieldRect{600, 10, 700, 24};
constexpr CRect kAboutRect{762, 30, 786, 54};
constexpr CRect kAboutPictureRect{100, 50, 540, 350};
constexpr CRect kPageViewRect{0, 115, 821, 519};
constexpr CRect kPageRect{0, 0, 821, 404};

constexpr int32_t kKnobFrames = 32;
constexpr CCoord kSliderHandleInset = 2;      // first handle position inside the body
constexpr size_t kMaxMenuEntryLength = 127;
constexpr CColor kMenuBackColor = MakeCColor(207, 199, 177);

bool isParameter(int32_t tag) { return tag >= 0 && tag < MarloxEditor::kParameters; }

CBitmap* loadKeyed(int32_t id) {
    auto* bitmap = new CBitmap(id);
    bitmap->setTransparentColor(kMagentaCColor);
    return bitmap;
}

}  // namespace

// Nothing is decoded here: hosts build one plug-in per track and many never
// open the window, so the pictures cost memory only while it is open.
MarloxEditor::MarloxEditor(MarloxCore& owner, plugin::EditorHost& host) : AEffGUIEditor(&host), core(owner) {
    rect = {0, 0, kHeight, kWidth};
    setTuningTarget(&core);
    core.attachEditor(*this);
}

MarloxEditor::~MarloxEditor() {
    core.detachEditor(*this);
    // The controls hold the listener and the bitmaps: they go first.
    if (frame) close();
    releaseBitmaps();
}

// Decoded anew at every opening and released at closing: about a millisecond
// of decoding against about 3 MB that a closed editor would otherwise hold
// per instance.
void MarloxEditor::loadBitmaps() {
    releaseBitmaps();  // a host that opens twice without closing
    verticalSliderBody = new CBitmap(kVerticalSliderBodyId);
    horizontalSliderBody = new CBitmap(kHorizontalSliderBodyId);
    sliderHandle = new CBitmap(kSliderHandleId);
    onOffBitmap = loadKeyed(kOnOffId);
    knobStrip = loadKeyed(kKnobStripId);
    frameBackground = new CBitmap(kFrameBackgroundId);
    page1Background = new CBitmap(kPage1BackgroundId);
    page2Background = new CBitmap(kPage2BackgroundId);
    displayBackground = new CBitmap(kDisplayBackgroundId);
}

// The controls keep their own references until the frame deletes them.
void MarloxEditor::releaseBitmaps() {
    for (CBitmap** bitmap : {&verticalSliderBody, &horizontalSliderBody, &sliderHandle, &onOffBitmap, &knobStrip,
                             &frameBackground, &page1Background, &page2Background, &displayBackground}) {
        if (*bitmap) (*bitmap)->forget();
        *bitmap = nullptr;
    }
}

// ---- window ----

bool MarloxEditor::open(void* parentWindow) {
    AEffGUIEditor::open(parentWindow);
    loadBitmaps();
    frame = createFrame(CRect(0, 0, kWidth, kHeight));
    if (!frame) {
        close();
        return false;
    }
    frame->setBackground(frameBackground);
    createCommandButtons();
    createValueDisplayAndTextField();
    createPages();
    auto* aboutPicture = new CBitmap(kAboutPictureId);
    createAboutArea(aboutPicture);
    aboutPicture->forget();  // the about area keeps its own reference
    createLayoutControls();
    controlsLive.store(true);
    refreshControls();
    return true;
}

void MarloxEditor::close() {
    // No setParameter may be between its check and its store when the controls go.
    controlsLive.store(false);
    while (settersInside.load() != 0) std::this_thread::yield();
    // Clear the fixed controls before the frame takes them with it; the control
    // table is left alone: it is only read while the controls live.
    kickButtons.fill(nullptr);
    pageSwitch = nullptr;
    display = nullptr;
    text = nullptr;
    pageContainers.fill(nullptr);
    pages = nullptr;
    about = nullptr;
    AEffGUIEditor::close();
    releaseBitmaps();
}

void MarloxEditor::createCommandButtons() {
    for (size_t i = 0; i < std::size(kKickButtons); ++i) {
        const KickButtonSpec& spec = kKickButtons[i];
        auto* bitmap = new CBitmap(spec.bitmap);
        const CCoord half = bitmap->getHeight() / 2;
        const CRect size(spec.left, kKickTop, spec.left + bitmap->getWidth(), kKickTop + half);
        kickButtons[i] = new CKickButton(size, this, spec.tag, half, bitmap);
        frame->addView(kickButtons[i]);
        bitmap->forget();
    }
    auto* bitmap = new CBitmap(kPageSwitchId);
    pageSwitch = new CKickButton(kPageSwitchRect, this, kPageSwitchTag, bitmap->getHeight() / 2, bitmap);
    frame->addView(pageSwitch);
    bitmap->forget();
}

void MarloxEditor::createValueDisplayAndTextField() {
    display = new CParamDisplay(kValueDisplayRect, displayBackground);
    display->setTransparency(true);
    display->setFont(kNormalFont);
    display->setFontColor(kBlackCColor);
    display->setBackColor(kTransparentCColor);
    display->setFrameColor(kTransparentCColor);
    frame->addView(display);

    text = new CTextEdit(kTextFieldRect, this, kTextFieldTag, "", displayBackground);
    text->setTransparency(true);
    text->setFont(kNormalFont);
    text->setFontColor(kBlackCColor);
    text->setBackColor(kTransparentCColor);
    frame->addView(text);
}

void MarloxEditor::createPages() {
    pageContainers[0] = new CViewContainer(kPageRect, frame, page1Background);
    pageContainers[1] = new CViewContainer(kPageRect, frame, page2Background);
    pages = new CTabView(kPageViewRect, frame, nullptr, nullptr, kPositionTop);
    pages->addTab(pageContainers[0], "");
    pages->addTab(pageContainers[1], "");
    pages->selectTab(currentPage);
    frame->addView(pages);
}

void MarloxEditor::createAboutArea(CBitmap* picture) {
    about = new CSplashScreen(kAboutRect, this, kAboutTag, picture, kAboutPictureRect);
    frame->addView(about);
}

void MarloxEditor::createLayoutControls() {
    for (const ControlLayoutEntry* row = kControlLayout; row->kind != kLayoutEnd; ++row) {
        if (!isParameter(row->tag)) continue;
        CViewContainer* container = containerOf(*row);
        CControl* control = container ? createControl(*row) : nullptr;
        if (!control) continue;
        container->addView(control);
        controls[row->tag] = control;
        scales[row->tag] = row->scale;
    }
}

CViewContainer* MarloxEditor::containerOf(const ControlLayoutEntry& row) const {
    switch (row.container) {
        case kInFrame: return frame;
        case kInPage1: return pageContainers[0];
        case kInPage2: return pageContainers[1];
        default: return nullptr;
    }
}

CControl* MarloxEditor::createControl(const ControlLayoutEntry& row) {
    const CCoord left = designToScreen(row.x);
    const CCoord top = designToScreen(row.y);
    switch (row.kind) {
        case kKnob: {
            auto* knob = new CAnimKnob(CRect(left, top, left + kKnobSize, top + kKnobSize), this, row.tag,
                                       kKnobFrames, kKnobSize, knobStrip);
            knob->setTransparency(true);
            return knob;
        }
        case kVerticalSlider: {
            const CRect size(left, top, left + kVerticalSliderWidth, top + kVerticalSliderHeight);
            const CCoord travelEnd = top + verticalSliderBody->getHeight() - sliderHandle->getHeight() - 1;
            auto* slider = new CVerticalSlider(size, this, row.tag, top + kSliderHandleInset, travelEnd, sliderHandle,
                                               verticalSliderBody, CPoint(), kBottom);
            slider->setOffsetHandle(CPoint(kSliderHandleInset, 0));
            slider->setFreeClick(false);
            return slider;
        }
        case kHorizontalSlider: {
            const CRect size(left, top, left + kHorizontalSliderWidth, top + kHorizontalSliderHeight);
            const CCoord travelEnd = left + horizontalSliderBody->getWidth() - sliderHandle->getWidth() - 1;
            auto* slider = new CHorizontalSlider(size, this, row.tag, left + kSliderHandleInset, travelEnd,
                                                 sliderHandle, horizontalSliderBody, CPoint(), kLeft);
            slider->setOffsetHandle(CPoint(0, kSliderHandleInset));
            slider->setFreeClick(false);
            return slider;
        }
        case kPopupMenu:
            return createMenu(row, CRect(left, top, left + designToScreen(row.w), top + designToScreen(row.h)));
        case kOnOffButton: {
            auto* button = new COnOffButton(CRect(left, top, left + kOnOffButtonSize, top + kOnOffButtonSize), this,
                                            row.tag, onOffBitmap);
            button->setTransparency(true);
            return button;
        }
        default: return nullptr;
    }
}

// Entries are the pieces of the row's text between ";" (the last piece too).
// The colours are opaque: black text on the panel's beige with a white frame.
CControl* MarloxEditor::createMenu(const ControlLayoutEntry& row, const CRect& size) {
    auto* menu = new COptionMenu(size, this, row.tag, nullptr, nullptr, k3DIn);
    const std::string_view entries = row.entries ? row.entries : "";
    for (size_t start = 0;;) {
        const size_t end = entries.find(';', start);
        const std::string_view piece = entries.substr(start, end == std::string_view::npos ? end : end - start);
        menu->addEntry(std::string(piece.substr(0, kMaxMenuEntryLength)).c_str());
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    menu->setFont(kNormalFontVerySmall);
    menu->setHoriAlign(kCenterText);
    menu->setFontColor(kBlackCColor);
    menu->setBackColor(kMenuBackColor);
    menu->setFrameColor(kWhiteCColor);
    return menu;
}

CControl* MarloxEditor::parameterControl(int32_t index) const {
    return frame && isParameter(index) ? controls[static_cast<size_t>(index)] : nullptr;
}

CControl* MarloxEditor::commandControl(int32_t tag) const {
    if (tag == kPageSwitchTag) return pageSwitch;
    if (tag == kTextFieldTag) return text;
    for (CKickButton* button : kickButtons)
        if (button && button->getTag() == tag) return button;
    return nullptr;
}

// ---- values ----

// Sequentially consistent on both sides: either close() sees this call inside
// and waits, or this call sees the controls gone.
void MarloxEditor::setParameter(int32_t index, float value) {
    if (!isParameter(index)) return;
    settersInside.fetch_add(1);
    if (controlsLive.load()) {
        const auto i = static_cast<size_t>(index);
        if (controls[i]) controls[i]->setValue(scales[i] * value);
        postUpdate();
    }
    settersInside.fetch_sub(1);
}

void MarloxEditor::refreshControls() {
    for (int32_t i = 0; i < kParameters; ++i) setParameter(i, core.parameter(i));
}

void MarloxEditor::valueChanged(CControl* control) {
    const int32_t tag = control->getTag();
    if (isParameter(tag)) {
        parameterEdited(control, tag);
    } else if (tag >= kDemoTag && tag <= kPageSwitchTag) {
        // Kick buttons report the press (1) and the release (0): act on the press only.
        control->setDirty(true);
        if (control->getValue() > 0.5f) runCommand(tag);
    }
}

// The host's shell hands the value to the core, which sends it back through
// setParameter; that keeps the control.
void MarloxEditor::parameterEdited(CControl* control, int32_t index) {
    const float scale = scales[static_cast<size_t>(index)];
    if (scale == 0.f) return;
    editorHost()->performEdit(index, control->getValue() / scale);
    control->setDirty(true);
    if (display) {
        display->setValue(control->getValue());
        display->setDirty(true);
    }
}

// ---- commands ----

void MarloxEditor::runCommand(int32_t tag) {
    switch (tag) {
        case kStoreAllTag: storeAll(); break;
        case kRestoreAllTag: restoreAll(); break;
        case kPreviousTag: stepProgram(-1); break;
        case kNextTag: stepProgram(+1); break;
        case kStoreProgramTag: storeProgram(); break;
        case kRestoreProgramTag: restoreProgram(); break;
        case kCopyTag: copySound(); break;
        case kPasteTag: pasteSound(); break;
        case kPageSwitchTag: switchPage(); break;
        default: break;  // DEMO, INFO, record and the text field carry no action
    }
}

// Wraps around at both ends; the core refreshes every control.
void MarloxEditor::stepProgram(int32_t step) {
    constexpr int32_t programs = 128;
    core.selectProgram((core.currentProgram() + step + programs) % programs);
}

void MarloxEditor::storeAll() {
    if (!confirm("Do you really want to store all programs?")) return;
    const bool stored = core.saveBank();
    refreshControls();
    notify(stored ? "The programs have been stored" : "The programs could not be stored");
}

void MarloxEditor::restoreAll() {
    if (!confirm("Do you really want to restore all programs? All your changed will be lost!")) return;
    core.reloadBank();
    refreshControls();
    notify("All programs have been restored");
}

void MarloxEditor::storeProgram() {
    notify(core.saveCurrentProgram() ? "The program has been stored" : "The program could not be stored");
}

void MarloxEditor::restoreProgram() {
    if (!confirm("Do you really want to restore the program? All your changes will be lost!")) return;
    const bool restored = core.restoreCurrentProgram();
    refreshControls();
    notify(restored ? "The program has been restored" : "The program could not be restored");
}

void MarloxEditor::copySound() {
    for (int32_t i = 0; i < kParameters; ++i) clipboard[static_cast<size_t>(i)] = core.parameter(i);
    clipboardHasSound = true;
}

// Each value goes the way of an edit and comes back into its control.
void MarloxEditor::pasteSound() {
    if (!clipboardHasSound) {
        notify("The clipboard is empty");
        return;
    }
    for (int32_t i = 0; i < kParameters; ++i) editorHost()->performEdit(i, clipboard[static_cast<size_t>(i)]);
}

void MarloxEditor::switchPage() {
    currentPage = 1 - currentPage;
    if (pages) pages->selectTab(currentPage);
}

bool MarloxEditor::confirm(const char* question) {
    return messageBox(kCaption, question, MessageBoxButtons::okCancel) == MessageBoxResult::ok;
}

void MarloxEditor::notify(const char* notice) { messageBox(kCaption, notice, MessageBoxButtons::ok); }

}  // namespace synth_a
