// Synth B's editor as the LV2 edition's X11 user interface, over the core of
// the plug-in instance it belongs to (instance-access).
#include <lv2/ui/ui.h>

#include "AEffGUIEditor.h"
#include "Velmo6Plugin.h"
#include "X11EditorUi.h"
#include "synth_b/core/EditorSeam.h"

namespace lv2bundle {

namespace {

// Keeps the seam alive for as long as the editor reference taken from its window is used, since
// destroying the holder destroys the seam and with it the editor.
class Velmo6Editor : public EditorHolder {
public:
    Velmo6Editor(std::unique_ptr<synth_b::EditorSeam> seam, AEffGUIEditor& editor)
        : seam_(std::move(seam)), editor_(editor) {}
    AEffGUIEditor& editor() override { return editor_; }

private:
    std::unique_ptr<synth_b::EditorSeam> seam_;  // owns the editor
    AEffGUIEditor& editor_;
};

Velmo6Plugin& pluginOf(LV2_Handle instance) {
    // The handle is the shell object the plug-in made, so it goes through InstrumentShell before
    // the downcast; this holds only for instances of this plug-in.
    return *static_cast<Velmo6Plugin*>(static_cast<InstrumentShell*>(instance));
}

std::unique_ptr<EditorHolder> createEditor(LV2_Handle instance, plugin::EditorHost& host) {
    std::unique_ptr<synth_b::EditorSeam> seam = pluginOf(instance).core().createEditor(host);
    // No seam, or a window that is not an AEffGUIEditor, gives no holder and the UI does not open.
    auto* editor = seam ? dynamic_cast<AEffGUIEditor*>(seam->window()) : nullptr;
    if (!editor) return nullptr;
    return std::make_unique<Velmo6Editor>(std::move(seam), *editor);
}

// Turns a host value 0..1 into the control's own value for its kind, the scale the ports hold; the
// caller checks the index.
float portValue(int32_t parameter, float hostValue) {
    return synth_b::controlValueFromHost(synth_b::Corvel6Core::parameterTable()[static_cast<size_t>(parameter)].kind,
                                        hostValue);
}

void applyEdit(LV2_Handle instance, int32_t parameter, float hostValue) {
    // The core gets the host value at once; the port write is a separate step in performEdit.
    pluginOf(instance).core().setParameter(parameter, hostValue);
}

const EditorUiBinding kBinding = {synth_b::Corvel6Core::kParameterCount, portValue, applyEdit, createEditor};

}  // namespace

}  // namespace lv2bundle

// The binary offers one UI, at index 0.
extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? lv2bundle::editorUiDescriptor(lv2bundle::kSynthBUiUri, lv2bundle::kBinding) : nullptr;
}
