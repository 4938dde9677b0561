#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The chorus panel: a kick button that switches both choruses off, and the
// chorus I and II on/off buttons.
class UIChorus : public UI {
public:
    UIChorus(Corvel6Core* core, plugin::EditorHost* host, CBitmap* background, CCoord x, CCoord y,
             const char* title);

    void createControls() override;
    // The off button sends "both choruses off" on press and again on release;
    // its own value goes nowhere. The two buttons follow through their inputs.
    void valueChanged(CControl* changed) override;

private:
    int32_t offTag;
    int32_t chorusITag;
    int32_t chorusIITag;
};

}  // namespace synth_b
