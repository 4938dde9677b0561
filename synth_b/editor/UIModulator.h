#pragma once

#include "synth_b/editor/UI.h"

namespace synthb {

// The modulator panel: pitch bender and its depths, octave transpose, LFO trigger.
class UIModulator : public UI {
public:
    using UI::UI;
    void createControls() override;
};

}  // namespace synthb
