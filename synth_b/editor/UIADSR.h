#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The envelope panel: attack, decay, sustain, release.
class UIADSR : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
