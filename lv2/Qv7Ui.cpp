// Synth A's editor as the LV2 edition's X11 user interface, over the core of
// the plug-in instance it belongs to (instance-access).
#include <lv2/ui/ui.h>

#include "AEffGUIEditor.h"
#include "Qv7Plugin.h"
#include "SynthAPortValue.h"
#include "X11EditorUi.h"

namespace lv2bundle {

namespace {

// Owns the link the core returned; createEditor has already checked it is an AEffGUIEditor, so the
// cast in editor() always succeeds.
class Qv7Editor : public EditorHolder {
public:
    explicit Qv7Editor(std::unique_ptr<synth_a::EditorLink> link) : link_(std::move(link)) {}
    AEffGUIEditor& editor() override { return dynamic_cast<AEffGUIEditor&>(*link_); }

private:
    std::unique_ptr<synth_a::EditorLink> link_;
};

// The handle is the plug-in instance the UI reaches through instance-access; it is turned back
// into its Qv7Plugin.
Qv7Plugin& pluginOf(LV2_Handle instance) { return *static_cast<Qv7Plugin*>(static_cast<InstrumentShell*>(instance)); }

std::unique_ptr<EditorHolder> createEditor(LV2_Handle instance, plugin::EditorHost& host) {
    std::unique_ptr<synth_a::EditorLink> link = pluginOf(instance).core().createEditor(host);
    // A core that gives no link, or one that is not an AEffGUIEditor, leaves the UI with no
    // editor.
    if (!link || !dynamic_cast<AEffGUIEditor*>(link.get())) return nullptr;
    return std::make_unique<Qv7Editor>(std::move(link));
}

// The editor's value goes to the core as it is, without the port-value conversion applyPort
// performs.
void applyEdit(LV2_Handle instance, int32_t parameter, float hostValue) {
    pluginOf(instance).core().setParameter(parameter, hostValue);
}

const EditorUiBinding kBinding = {synth_a::MarloxCore::kParameters, synthAPortValueFromNorm, applyEdit, createEditor};

}  // namespace

}  // namespace lv2bundle

// The bundle has exactly one user interface, so only index 0 answers.
extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? lv2bundle::editorUiDescriptor(lv2bundle::kSynthAUiUri, lv2bundle::kBinding) : nullptr;
}
