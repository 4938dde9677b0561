#pragma once

#include <string>

#include "synth_b/editor/UI.h"

namespace synth_b {

// The top-left panel: transpose, stereo, hold and unisono switches, detune,
// spread, pan and tune knobs, MIDI learn and velocity, and the import and
// export buttons of the control-preset file (the MIDI controller map).
class UIMisc : public UI {
public:
    UIMisc(Corvel6Core* core, plugin::EditorHost* host,
           CBitmap* background, CCoord x, CCoord y, const char* title);

    void createControls() override;
    // The import and export buttons open a file dialog on their press and
    // send nothing to the plug-in; every other control takes the default.
    void valueChanged(CControl* changed) override;

    // The preset file's controller map, read on the editor's thread and handed
    // to the instrument entry by entry through the plug-in's change queue
    // (the audio thread reads the map for every controller message).
    // False when the file could not be read completely.
    bool importControlPreset(const std::string& path);
    // Writes the controller map to path + ".v6c"; false on failure.
    bool exportControlPreset(const std::string& path);

private:
    void runPresetDialog(CControl* button, bool import);

    int32_t importTag;
    int32_t exportTag;
};

}  // namespace synth_b
