#pragma once

#include <cstdint>

namespace synth_b {

// Resource ids of the editor's pictures (drawn by the artwork generator and
// embedded in the plug-in). Multi-state pictures are stacked top to bottom.
enum EditorBitmap : int32_t {
    kBackgroundBitmap = 2200,    // 756 x 463: the whole window
    kSliderBodyBitmap = 2201,    // 26 x 65
    kSliderHandleBitmap = 2202,  // 22 x 10
    kThreeWayBitmap = 2203,      // 3 states of 15 x 45
    kTwoWayBitmap = 2204,        // 2 states of 16 x 45
    kButtonBitmap = 2205,        // 2 states of 18 x 18
    kWhiteKeyCBitmap = 2210,     // white keys: 8 states of 127 rows each
    kWhiteKeyDBitmap = 2211,
    kWhiteKeyEBitmap = 2212,
    kWhiteKeyFBitmap = 2213,
    kWhiteKeyGBitmap = 2214,
    kWhiteKeyABitmap = 2215,
    kWhiteKeyBBitmap = 2216,
    kLowestKeyBitmap = 2217,
    kTopKeyBitmap = 2218,
    kKnobBitmap = 2219,    // 64 frames of 21 x 21
    kBenderBitmap = 2220,  // 64 frames of 11 x 75, green transparent
};

}  // namespace synth_b
