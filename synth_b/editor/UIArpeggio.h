#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The arpeggio panel: on/off, mode, range, rate and tempo sync.
class UIArpeggio : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
