// The X11 user interface of both LV2 editions: a synth's existing editor (the
// GUI kit's) opened in the host's window (ui:parent), driven by the host's
// idle calls (ui:idleInterface) and sized through ui:resize. The editor works
// on the plug-in's own core, reached through instance-access: it reads the
// core (programs, names, what the host and MIDI changed), gives the core the
// user's edits at once and writes them to the host's ports too, so that the
// host records them and the ports it saves with a project are the ones the
// sound was made with. Host automation, presets and restored states reach the editor
// through the core, which pushes every change into the attached editor.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>

#include "plugin/EditorHost.h"

class AEffGUIEditor;

namespace lv2bundle {

// An editor a synth's UI made over its plug-in instance; destroying it
// detaches it from the core.
class EditorHolder {
public:
    virtual ~EditorHolder() = default;
    virtual AEffGUIEditor& editor() = 0;
};

// What a synth's UI tells the shared one.
struct EditorUiBinding {
    int32_t parameterCount;
    // The port value that shows a host parameter value (0..1).
    float (*portValue)(int32_t parameter, float hostValue);
    // Gives the instance's core the user's edit at once (host value 0..1).
    void (*applyEdit)(LV2_Handle instance, int32_t parameter, float hostValue);
    // The editor over the plug-in instance (the shell object behind the
    // LV2_Handle), reporting the user's edits to host; null when none.
    std::unique_ptr<EditorHolder> (*createEditor)(LV2_Handle instance, plugin::EditorHost& host);
};

// The UI descriptor of a synth, with that binding. One UI per binary: the
// first call fixes both.
const LV2UI_Descriptor* editorUiDescriptor(const char* uiUri, const EditorUiBinding& binding);

}  // namespace lv2bundle
