/*
 * Forwards an editor's requests to the host through the AudioEffectX it wraps. Edits to indices
 * outside 0..getNumParams()-1 are dropped, and a file selector is used only when the host answers
 * canHostDo with a positive value.
 */
#include "VstEditorHost.h"

#include "AudioEffectX.h"

namespace vst2 {

int32_t VstEditorHost::hostParameterCount() const { return effect_.getNumParams(); }

void VstEditorHost::beginEdit(int32_t index) {
    if (isHostParameter(index)) effect_.beginEdit(index);
}

void VstEditorHost::performEdit(int32_t index, float value) {
    if (isHostParameter(index)) effect_.setParameterAutomated(index, value);
}

void VstEditorHost::endEdit(int32_t index) {
    if (isHostParameter(index)) effect_.endEdit(index);
}

bool VstEditorHost::resizeWindow(int32_t width, int32_t height) {
    return effect_.sizeWindow(width, height);
}

bool VstEditorHost::openHostFileSelector(VstFileSelect& select) {
    return effect_.canHostDo("openFileSelector") > 0 && effect_.openFileSelector(&select);
}

bool VstEditorHost::closeHostFileSelector(VstFileSelect& select) {
    // Closing counts as done when the host never offered a selector, since there is then nothing
    // to close.
    return effect_.canHostDo("openFileSelector") <= 0 || effect_.closeFileSelector(&select);
}

}  // namespace vst2
