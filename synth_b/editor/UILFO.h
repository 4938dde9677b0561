#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The LFO panel: mode switch, rate and delay.
class UILFO : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
