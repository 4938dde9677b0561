#pragma once

#include "synth_b/editor/UI.h"

namespace synthb {

// The LFO panel: mode switch, rate and delay.
class UILFO : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synthb
