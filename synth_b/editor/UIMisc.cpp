#include "synth_b/editor/UIMisc.h"

#include <cstdio>
#include <vector>

#include "AEffGUIEditor.h"
#include "CControl.h"
#include "CFrame.h"
#include "synth_b/instrument/CorvelControl.h"
#include "synth_b/core/Corvel6Core.h"

namespace synth_b {

namespace {

constexpr size_t kPathBufferSize = 1024;
constexpr const char* kPresetExtension = ".v6c";

PanelLabel black(const char* text, int32_t position = kLabelAbove, int32_t alignment = kAlignCentre) {
    return {text, position, alignment, kNormalFontVerySmallIndex, kTopPanelColour};
}

// Label lists: a blank first line above (or a left-aligned group caption),
// the control's name right above it, blanks at the right to space the group.
Labels named(const char* first, const char* second, const char* rightBlank = nullptr,
             int32_t rightAlignment = kAlignCentre, int32_t firstAlignment = kAlignCentre) {
    Labels labels{black(first, kLabelAbove, firstAlignment), black(second)};
    if (rightBlank) labels.push_back(black(rightBlank, kLabelRight, rightAlignment));
    return labels;
}

constexpr const char* kTwo = "  ";
constexpr const char* kEight = "        ";

}  // namespace

UIMisc::UIMisc(Corvel6Core* core, plugin::EditorHost* host, CBitmap* background, CCoord x, CCoord y,
               const char* panelTitle)
    : UI(core, host, background, x, y, panelTitle),
      importTag(control ? control->findOutputIndex("import_cc") : -1),
      exportTag(control ? control->findOutputIndex("export_cc") : -1) {}

void UIMisc::createControls() {
    addOnOffButton("transpose_switch", named(" ", "transp", kTwo));
    addOnOffButton("stereo_switch", named(" ", "stereo", kTwo));
    addOnOffButton("hold_switch", named(" ", "hold", kEight));
    addOnOffButton("unisono", named("   Unisono", "on/off", kTwo, kAlignCentre, kAlignLeft));
    addKnob("unisono_detune", named(" ", "detune", kEight, kAlignLeft));
    addKnob("stereo_spread", named(" ", "stereo spread", kEight, kAlignLeft));
    addKnob("panning", named(" ", "pan"));
    addKnob("master_tune", named(" ", "tune", kEight, kAlignLeft));
    addOnOffButton("midi_learn", named("     MIDI", "learn", kTwo, kAlignCentre, kAlignLeft));
    addOnOffButton("midi_velocity", named(" ", " velocity", kEight, kAlignLeft));
    addKickButton("import_cc", named("  MIDI CC", "import", kTwo, kAlignCentre, kAlignLeft));
    addKickButton("export_cc", named(" ", " export"));
}

void UIMisc::valueChanged(CControl* changed) {
    if (!changed) return;
    const int32_t tag = changed->getTag();
    if (tag < 0 || (tag != importTag && tag != exportTag)) {
        UI::valueChanged(changed);
        return;
    }
    changed->setDirty(true);
    // Only the press opens the dialog, not the release.
    if (core && changed->getValue() > 0.5f) runPresetDialog(changed, tag == importTag);
}

// The host's file selector when it has one, otherwise the kit's own dialog.
void UIMisc::runPresetDialog(CControl* button, bool import) {
    CFrame* window = getFrame();
    AEffGUIEditor* editor = window ? window->getEditor() : nullptr;
    if (!editor) return;
    vst2::VstFileType presetType{};
    std::snprintf(presetType.name, sizeof presetType.name, "%s", "Velmo6ctrl File");
    std::snprintf(presetType.macType, sizeof presetType.macType, "%s", "v6c");
    std::snprintf(presetType.dosType, sizeof presetType.dosType, "%s", "v6c");
    std::vector<char> path(kPathBufferSize, 0);
    vst2::VstFileSelect select{};
    select.command = import ? vst2::kVstFileLoad : vst2::kVstFileSave;
    select.type = vst2::kVstFileType;
    std::snprintf(select.title, sizeof select.title, "%s", import ? "Open control presets" : "Save control presets");
    select.nbFileTypes = 1;
    select.fileTypes = &presetType;
    select.returnPath = path.data();
    select.sizeReturnPath = static_cast<int32_t>(path.size());
    const bool chosen = editor->openFileSelector(&select) && select.returnPath && select.returnPath[0] != 0;
    // The dialog's clicks leave the frame remembering a press on one of its
    // views, which are gone now; the press that counts is the button's again.
    window->notePress(button);
    if (chosen) {
        const std::string file(select.returnPath);
        if (import)
            importControlPreset(file);
        else
            exportControlPreset(file);
    }
    editor->closeFileSelector(&select);
}

// A file may hold fewer entries than the map: only the entries it holds
// replace the instrument's. Reading into two maps prefilled differently tells
// which entries arrived (they read the same in both).
bool UIMisc::importControlPreset(const std::string& path) {
    if (!core) return false;
    ControllerMap first;
    ControllerMap second;
    first.fill(0x7fffffff);
    second.fill(0x7ffffffe);
    const bool complete = readControlPresetFile(path, first);
    readControlPresetFile(path, second);
    for (size_t controller = 0; controller < first.size(); ++controller) {
        if (first[controller] != second[controller]) continue;
        const int32_t entry = CorvelControl::isMappableControl(first[controller]) ? first[controller] : -1;
        core->post({PluginChange::Kind::ControllerMapEntry, static_cast<int32_t>(controller),
                      static_cast<float>(entry)});
    }
    return complete;
}

bool UIMisc::exportControlPreset(const std::string& path) {
    return control && control->writeControlPreset(path + kPresetExtension);
}

}  // namespace synth_b
