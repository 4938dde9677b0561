// Pictures of the test editor, made in code with plain colours that the tests
// can look for: every film-strip frame and switch position has its own colour.
#pragma once

#include <cstdint>

#include "CColor.h"

namespace test_artwork {

enum Id : int32_t {
    kBackground = 1,   // 400 x 300, dark grey
    kKnobStrip = 2,    // 20 x 200: 10 frames of 20 x 20, frame i has red = 20 * i, magenta corners
    kSliderBody = 3,   // 12 x 100, light grey
    kSliderHandle = 4, // 12 x 10, orange
    kSwitch = 5,       // 16 x 90: 3 positions of 16 x 30: red, green, blue
    kOnOff = 6,        // 16 x 32: off dark blue on top, on yellow below
    kKick = 7,         // 20 x 40: rest grey on top, pressed white below
};

CColor knobFrameColor(int32_t frame);
inline constexpr CColor kSwitchColors[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
inline constexpr CColor kOnOffOff{0, 0, 128, 255};
inline constexpr CColor kOnOffOn{255, 255, 0, 255};
inline constexpr CColor kBackgroundColor{40, 40, 40, 255};
inline constexpr CColor kHandleColor{255, 128, 0, 255};

}  // namespace test_artwork
