#include "AEffGUIEditor.h"

#include <cstring>

#include "NativeDialogs.h"
#include "vst2/AudioEffect.h"

namespace {

constexpr int32_t kDefaultPathSize = 1024;
// Marks a returnPath that openFileSelector allocated, for closeFileSelector.
constexpr intptr_t kKitAllocatedPath = 0x4b495450;

}  // namespace

AEffGUIEditor::AEffGUIEditor(plugin::EditorHost* host) : vst2::AEffEditor(nullptr), host(host) {}

AEffGUIEditor::~AEffGUIEditor() { delete frame; }

bool AEffGUIEditor::getRect(vst2::ERect** result) {
    *result = &rect;
    return true;
}

bool AEffGUIEditor::open(void* window) {
    // A host that opens again without closing gets one window, not two.
    if (frame) close();
    vst2::AEffEditor::open(window);
    parentWindow = window;
    return true;
}

void AEffGUIEditor::close() {
    delete frame;
    frame = nullptr;
    parentWindow = nullptr;
    vst2::AEffEditor::close();
}

CFrame* AEffGUIEditor::createFrame(const CRect& size) {
    auto* created = new CFrame(size, parentWindow, this);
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
