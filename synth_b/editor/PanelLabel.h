#pragma once

#include <cstdint>
#include <vector>

#include "CColor.h"
#include "CFontDesc.h"

namespace synth_b {

// Where a label sits around its control (the numbers are those of the layout
// description the panels are written from).
enum LabelPosition : int32_t { kLabelLeft = 8, kLabelRight = 16, kLabelAbove = 32, kLabelBelow = 64 };
// Alignment inside the label's band.
enum LabelAlignment : int32_t { kAlignCentre = 1, kAlignLeft = 8, kAlignRight = 16 };

inline constexpr CColor kCaptionColour{0, 255, 0, 255};  // a control's caption
inline constexpr CColor kScaleColour{255, 255, 255, 255};  // scale marks
inline constexpr CColor kTopPanelColour{0, 0, 0, 255};     // the two untitled panels at the top

// One text label drawn into the window background next to a control. Labels
// made of blanks only reserve room, so that captions line up.
struct PanelLabel {
    const char* text;
    int32_t position;
    int32_t alignment = kAlignCentre;
    int32_t font = kNormalFontVerySmallIndex;
    CColor colour = kScaleColour;
};

using Labels = std::vector<PanelLabel>;

inline PanelLabel above(const char* text, CColor colour = kScaleColour, int32_t alignment = kAlignCentre) {
    return {text, kLabelAbove, alignment, kNormalFontVerySmallIndex, colour};
}
inline PanelLabel below(const char* text, CColor colour = kScaleColour, int32_t alignment = kAlignCentre) {
    return {text, kLabelBelow, alignment, kNormalFontVerySmallIndex, colour};
}
inline PanelLabel rightOf(const char* text, CColor colour = kScaleColour, int32_t alignment = kAlignCentre) {
    return {text, kLabelRight, alignment, kNormalFontVerySmallIndex, colour};
}

// Caption above (green), upper scale mark above, lower scale mark below.
inline Labels standardSet(const char* caption, const char* upper, const char* lower) {
    return {above(caption, kCaptionColour), above(upper), below(lower)};
}

}  // namespace synth_b
