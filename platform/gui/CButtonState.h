// Mouse buttons and modifier keys of one mouse event, and what a view answers.
#pragma once

#include <cstdint>

// Buttons and modifiers are distinct bits starting at 1 << 1, so one int can hold a whole event.
// For example, left button with Shift is 0x12.
enum CButton : int32_t {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kDoubleClick = 1 << 8,
};

struct CButtonState {
    int32_t state = 0;

    constexpr CButtonState() = default;
    constexpr CButtonState(int32_t state) : state(state) {}
    constexpr bool isLeftButton() const { return (state & kLButton) != 0; }
    constexpr bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    // Only the four modifier bits are kept; buttons and the double-click bit are dropped.
    constexpr int32_t getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }
    constexpr int32_t getButtonState() const { return state & (kLButton | kMButton | kRButton); }
    constexpr int32_t operator&(int32_t mask) const { return state & mask; }
    // The comparison covers every bit, including kDoubleClick.
    constexpr bool operator==(const CButtonState&) const = default;
};

enum CMouseEventResult {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled,
    kMouseEventNotHandled,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents,
};
