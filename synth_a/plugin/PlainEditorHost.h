// The host of synth A's editor in the VST 2 shell. The editor's edits reach
// the plug-in the way its plain setParameter does, without an automation
// call to the host: the editor has always written that way, and hosts record
// none of it. Gestures, window size and file dialogs go to the host through
// the plug-in's own VST 2 editor host.
#pragma once

#include "vst2/AudioEffectX.h"

namespace synth_a {

class PlainEditorHost final : public plugin::EditorHost {
public:
    explicit PlainEditorHost(vst2::AudioEffectX& effect) : effect_(effect), host_(effect.editorHost()) {}

    int32_t hostParameterCount() const override { return host_.hostParameterCount(); }
    void beginEdit(int32_t index) override { host_.beginEdit(index); }
    void performEdit(int32_t index, float value) override {
        if (index >= 0 && index < hostParameterCount()) effect_.setParameter(index, value);
    }
    void endEdit(int32_t index) override { host_.endEdit(index); }
    bool resizeWindow(int32_t width, int32_t height) override { return host_.resizeWindow(width, height); }
    bool openHostFileSelector(vst2::VstFileSelect& select) override { return host_.openHostFileSelector(select); }
    bool closeHostFileSelector(vst2::VstFileSelect& select) override { return host_.closeHostFileSelector(select); }

private:
    vst2::AudioEffectX& effect_;
    plugin::EditorHost& host_;
};

}  // namespace synth_a
