#pragma once

#include "synth_b/editor/Slider.h"

namespace synth_b {

// The vertical fader that most panels use; a Slider under the name the panels
// ask for.
class VerticalSlider : public Slider {
public:
    using Slider::Slider;
};

}  // namespace synth_b
