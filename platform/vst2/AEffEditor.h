// Base of a plug-in's editor as the dispatcher sees it. The GUI kit derives its
// AEffGUIEditor from this; a plug-in without an editor simply has none.
#pragma once

#include "Vst2Abi.h"

namespace vst2 {

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect) : effect(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    // Called by the host (effEditGetRect) before and after open; *rect stays
    // owned by the editor.
    virtual bool getRect(ERect** rect) {
        *rect = nullptr;
        return false;
    }
    // parentWindow is the host's native window (an X11 window id on Linux).
    virtual bool open(void* parentWindow) {
        systemWindow = parentWindow;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual bool isOpen() const { return systemWindow != nullptr; }
    // Called regularly by the host on its interface thread while the editor is open.
    virtual void idle() {}
    virtual bool onKeyDown(VstKeyCode&) { return false; }
    virtual bool onKeyUp(VstKeyCode&) { return false; }
    virtual bool setKnobMode(int32_t) { return false; }
    // The host's display scale (device pixels per pixel of the editor's
    // design); false when the editor cannot follow it.
    virtual bool setScaleFactor(float) { return false; }

    AudioEffect* getEffect() const { return effect; }
    void* getSystemWindow() const { return systemWindow; }

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};

}  // namespace vst2
