#pragma once

#include "synth_b/editor/UI.h"

namespace synthb {

// The arpeggio panel: on/off, mode, range, rate and tempo sync.
class UIArpeggio : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synthb
