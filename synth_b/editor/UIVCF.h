#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The filter panel: high-pass, cutoff, resonance and the cutoff's envelope, LFO and keyboard amounts.
class UIVCF : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
