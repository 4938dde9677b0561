#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The oscillator panel: LFO and pulse-width amounts, waveform switches, sub-oscillator and noise levels.
class UIVCO : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
