// The editor's host in a VST 2 shell: edits become automation calls to the
// host through the plug-in, a resize is audioMasterSizeWindow.
#pragma once

#include "plugin/EditorHost.h"

namespace vst2 {

class AudioEffectX;

class VstEditorHost final : public plugin::EditorHost {
public:
    explicit VstEditorHost(AudioEffectX& effect) : effect_(effect) {}

    int32_t hostParameterCount() const override;
    void beginEdit(int32_t index) override;
    void performEdit(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    bool resizeWindow(int32_t width, int32_t height) override;
    bool openHostFileSelector(VstFileSelect& select) override;
    bool closeHostFileSelector(VstFileSelect& select) override;

private:
    bool isHostParameter(int32_t index) const { return index >= 0 && index < hostParameterCount(); }

    AudioEffectX& effect_;
};

}  // namespace vst2
