// The controls of synth A's editor as one static table: kind, position and size
// in design units, the parameter each control edits (its tag), the factor from
// parameter value to control value, the entries of pop-up menus and the
// container the control lies in. The editor builds its window from it, and the
// artwork generator prints each control's caption at the same place. Pure data:
// no GUI code is needed to read it.
#pragma once

#include <cstdint>

enum ControlKind : int32_t {
    kLayoutEnd = 0,
    kKnob = 1,
    kVerticalSlider = 2,
    kHorizontalSlider = 3,
    kPopupMenu = 4,
    kOnOffButton = 5,
};

enum LayoutContainer : int32_t { kInFrame = 1, kInPage1 = 2, kInPage2 = 3 };

struct ControlLayoutEntry {
    int32_t kind;        // ControlKind; kLayoutEnd ends the table
    int32_t x, y;        // design units, relative to the container
    int32_t w = 0, h = 0;  // design units; pop-up menus only
    int32_t tag;         // parameter index, also the control's tag
    float scale = 1.f;   // control value per unit of parameter value (N − 1 for a menu of N entries)
    const char* entries = "";  // menu entries separated by ";", empty for other kinds
    int32_t container;   // LayoutContainer
    const char* caption; // short caption printed beside the control in the artwork
};

constexpr int kControlLayoutRows = 244;
extern const ControlLayoutEntry kControlLayout[kControlLayoutRows + 1];

// Design units are 1.25 screen pixels: positions and sizes scale by 0.8,
// truncated toward zero (90 → 72, 18 → 14, 14 → 11).
constexpr int32_t designToScreen(int32_t designUnits) { return designUnits * 4 / 5; }

// Screen sizes of the fixed-size kinds (menus take theirs from the row).
constexpr int32_t kKnobSize = 26;
constexpr int32_t kVerticalSliderWidth = 12;
constexpr int32_t kVerticalSliderHeight = 120;
constexpr int32_t kHorizontalSliderWidth = 72;
constexpr int32_t kHorizontalSliderHeight = 11;
constexpr int32_t kOnOffButtonSize = 16;
