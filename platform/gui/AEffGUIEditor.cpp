#include "AEffGUIEditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CBitmap.h"
#include "EditorScale.h"
#include "ImageSurface.h"
#include "NativeDialogs.h"
#include "TuningDialogs.h"
#include "WindowPlatform.h"
#include "os/PluginPath.h"
#include "vst2/AudioEffect.h"

namespace {

constexpr double kZoomSteps[] = {1.0, 1.25, 1.5, 1.75, 2.0};
constexpr const char* kZoomLabels[] = {"Zoom 100 %", "Zoom 125 %", "Zoom 150 %", "Zoom 175 %", "Zoom 200 %"};
// The background menu is the kit's own control; its tag is no parameter.
constexpr int32_t kBackgroundMenuTag = -2;
// Any object of the kit: its address names the plug-in file the kit is in.
const char kModuleAnchor = 0;

int16_t scaled(int16_t kitPixels, double scale) { return static_cast<int16_t>(std::lround(kitPixels * scale)); }

int32_t nearestZoomStep(double scale) {
    int32_t nearest = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kZoomSteps)); ++i)
        if (std::abs(kZoomSteps[i] - scale) < std::abs(kZoomSteps[nearest] - scale)) nearest = i;
    return nearest;
}

constexpr int32_t kDefaultPathSize = 1024;
// Marks a returnPath that openFileSelector allocated, for closeFileSelector.
constexpr intptr_t kKitAllocatedPath = 0x4b495450;

}  // namespace

class AEffGUIEditor::BackgroundMenuListener : public CControlListener {
public:
    explicit BackgroundMenuListener(AEffGUIEditor& editor) : editor(editor) {}
    void valueChanged(CControl* control) override {
        editor.backgroundMenuChosen(static_cast<COptionMenu*>(control)->getCurrent());
    }

private:
    AEffGUIEditor& editor;
};

AEffGUIEditor::AEffGUIEditor(plugin::EditorHost* host)
    : vst2::AEffEditor(nullptr), host(host), backgroundListener(std::make_unique<BackgroundMenuListener>(*this)) {}

AEffGUIEditor::~AEffGUIEditor() { delete frame; }

bool AEffGUIEditor::getRect(vst2::ERect** result) {
    const double factor = getScaleFactor();
    deviceRect = {scaled(rect.top, factor), scaled(rect.left, factor), scaled(rect.bottom, factor),
                  scaled(rect.right, factor)};
    *result = &deviceRect;
    return true;
}

bool AEffGUIEditor::open(void* window) {
    // A host that opens again without closing gets one window, not two.
    if (frame) close();
    vst2::AEffEditor::open(window);
    parentWindow = window;
    // The derived editor decodes its pictures next, for this window's scale.
    CBitmap::prepareForScale(getScaleFactor());
    return true;
}

void AEffGUIEditor::close() {
    backgroundMenu = nullptr;
    reopenPending = false;
    delete frame;
    frame = nullptr;
    parentWindow = nullptr;
    CBitmap::prepareForScale(1);
    vst2::AEffEditor::close();
}

const std::string& AEffGUIEditor::scaleSettingsPath() {
    if (settingsPath.empty()) settingsPath = editor_scale::settingsPathFor(os::moduleFilePath(&kModuleAnchor));
    return settingsPath;
}

double AEffGUIEditor::getScaleFactor() {
    if (scale == 0) scale = imageSurfacesScale() ? editor_scale::choose(scaleSettingsPath(), desktopDpi) : 1.0;
    return scale;
}

bool AEffGUIEditor::setScaleFactor(float factor) {
    if (!imageSurfacesScale() || !std::isfinite(factor)) return false;
    useScaleFactor(factor);
    return true;
}

void AEffGUIEditor::chooseZoom(double factor) {
    editor_scale::writeSetting(scaleSettingsPath(), factor);
    useScaleFactor(factor);
}

// The window is rebuilt at the next idle step, outside the input handling
// that chose the factor; a host that cannot resize gets it at the next opening.
void AEffGUIEditor::useScaleFactor(double factor) {
    if (!imageSurfacesScale()) return;
    factor = std::clamp(factor, editor_scale::kMinimum, editor_scale::kMaximum);
    if (factor == getScaleFactor()) return;
    scale = factor;
    if (!frame) return;
    vst2::ERect* size = nullptr;
    getRect(&size);
    if (host && host->resizeWindow(size->right - size->left, size->bottom - size->top)) reopenPending = true;
}

void AEffGUIEditor::reopenAtNewScale() {
    reopenPending = false;
    void* window = parentWindow;
    close();
    open(window);
}

bool AEffGUIEditor::onBackgroundRightClick(const CPoint& where) {
    if (!frame || frame->getModalView()) return false;
    if (!backgroundMenu) backgroundMenu = createBackgroundMenu();
    if (!backgroundMenu) return false;
    backgroundMenu->setViewSize(CRect(where.h, where.v, where.h + 1, where.v + 1), false);
    // The mark shows the zoom step in use.
    if (backgroundEntries.front() == BackgroundEntry::Zoom)
        backgroundMenu->setValue(static_cast<float>(nearestZoomStep(getScaleFactor())));
    backgroundMenu->openPopup();
    return true;
}

// Null when there is nothing to offer: a kit that cannot scale and no target.
COptionMenu* AEffGUIEditor::createBackgroundMenu() {
    backgroundEntries.clear();
    if (imageSurfacesScale()) backgroundEntries.assign(std::size(kZoomSteps), BackgroundEntry::Zoom);
    if (tuningTarget) {
        if (!backgroundEntries.empty()) backgroundEntries.push_back(BackgroundEntry::Separator);
        backgroundEntries.push_back(BackgroundEntry::LoadTuning);
        backgroundEntries.push_back(BackgroundEntry::StandardTuning);
    }
    if (backgroundEntries.empty()) return nullptr;
    auto* menu = new COptionMenu(CRect(), backgroundListener.get(), kBackgroundMenuTag);
    for (size_t i = 0; i < backgroundEntries.size(); ++i) {
        switch (backgroundEntries[i]) {
            case BackgroundEntry::Zoom: menu->addEntry(kZoomLabels[i]); break;
            case BackgroundEntry::Separator: menu->addSeparator(); break;
            case BackgroundEntry::LoadTuning: menu->addEntry("Load tuning…"); break;
            case BackgroundEntry::StandardTuning: menu->addEntry("Standard tuning"); break;
        }
    }
    menu->setVisible(false);
    frame->addView(menu);
    return menu;
}

// Inside the menu's click: the zoom waits for the next idle step, the tuning
// dialogs run here as modal dialogs.
void AEffGUIEditor::backgroundMenuChosen(int32_t entry) {
    if (entry < 0 || entry >= static_cast<int32_t>(backgroundEntries.size())) return;
    switch (backgroundEntries[static_cast<size_t>(entry)]) {
        case BackgroundEntry::Zoom: chooseZoom(kZoomSteps[entry]); break;
        case BackgroundEntry::Separator: break;
        case BackgroundEntry::LoadTuning: loadTuningThroughDialogs(*this, *tuningTarget); break;
        case BackgroundEntry::StandardTuning: tuningTarget->clearTuning(); break;
    }
}

CFrame* AEffGUIEditor::createFrame(const CRect& size) {
    auto* created = new CFrame(size, parentWindow, this, getScaleFactor());
    // A host window that could not be used (no display, an id that names no
    // window) must not turn into an editor the user cannot see.
    if (parentWindow && created->isOffscreen()) {
        delete created;
        return nullptr;
    }
    return created;
}

void AEffGUIEditor::idle() {
    if (!frame || frame->isInModalLoop()) return;
    if (reopenPending) {
        reopenAtNewScale();
        return;
    }
    updateFlag.store(false, std::memory_order_relaxed);
    frame->idle();
}

bool AEffGUIEditor::onKeyDown(vst2::VstKeyCode& key) { return frame && frame->onKeyDown(key) != -1; }
bool AEffGUIEditor::onKeyUp(vst2::VstKeyCode& key) { return frame && frame->onKeyUp(key) != -1; }

bool AEffGUIEditor::setKnobMode(int32_t mode) {
    if (mode < kCircularMode || mode > kLinearMode) return false;
    knobMode = mode;
    return true;
}

// Controls that are not bound to a parameter (command buttons, keys) carry tags
// outside the parameter range; a host must never hear of those.
void AEffGUIEditor::beginEdit(int32_t index) {
    if (host && index >= 0 && index < host->hostParameterCount()) host->beginEdit(index);
}

void AEffGUIEditor::endEdit(int32_t index) {
    if (host && index >= 0 && index < host->hostParameterCount()) host->endEdit(index);
}

MessageBoxResult AEffGUIEditor::messageBox(const char* caption, const char* text, MessageBoxButtons buttons) {
    return showMessageBox(frame, caption, text, buttons);
}

bool AEffGUIEditor::openFileSelector(vst2::VstFileSelect* select) {
    if (!select) return false;
    if (!select->returnPath || select->sizeReturnPath <= 0) {
        select->returnPath = new char[kDefaultPathSize]();
        select->sizeReturnPath = kDefaultPathSize;
        select->reserved = kKitAllocatedPath;
    }
    select->returnPath[0] = 0;
    if (host && host->openHostFileSelector(*select)) return select->returnPath[0] != 0;
    const std::string chosen = chooseFile(frame, *select);
    if (chosen.empty()) return false;
    vst2::copyString(select->returnPath, chosen.c_str(), select->sizeReturnPath - 1);
    select->nbReturnPath = 1;
    return true;
}

bool AEffGUIEditor::closeFileSelector(vst2::VstFileSelect* select) {
    if (!select) return false;
    if (select->reserved == kKitAllocatedPath) {
        delete[] select->returnPath;
        select->returnPath = nullptr;
        select->sizeReturnPath = 0;
        select->reserved = 0;
        return true;
    }
    // A caller's own buffer filled by the kit's dialog needs no release.
    return !host || host->closeHostFileSelector(*select);
}
