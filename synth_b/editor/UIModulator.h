#pragma once

#include "synth_b/editor/UI.h"

namespace synth_b {

// The modulator panel: pitch bender and its depths, octave transpose, LFO trigger.
class UIModulator : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synth_b
