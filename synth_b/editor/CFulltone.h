#pragma once

#include "CControl.h"

namespace synth_b {

// A white key of the on-screen keyboard. Its picture also shows the black key
// at its left and the shadow of a pressed white neighbour at its left, so the
// key shows one of eight pictures: its value is that state, a sum of
//   1  this key is pressed,
//   2  the black key at its left is pressed,
//   4  the white key at its left is pressed.
// setValue takes a command (press, release, neighbour up or down), not a
// state; see setValue. Runs on the editor's thread only.
class CFulltone : public CControl {
public:
    enum Command : int32_t {
        kRelease = 0,
        kPress = 1,
        kBlackLeftDown = 2,
        kWhiteLeftDown = 4,
        kBlackLeftUp = 10,
    };
    static constexpr int32_t kStates = 8;

    CFulltone(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* bitmap);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    // Applies command trunc(command) to the state machine.
    void setValue(float command) override;

    int32_t state() const { return static_cast<int32_t>(getValue()); }
    void setLeftNeighbour(CFulltone* key) { left = key; }
    void setRightNeighbour(CFulltone* key) { right = key; }

private:
    void storeState(int32_t newState) { CControl::setValue(static_cast<float>(newState)); }
    void tellRight(int32_t command);
    void release(int32_t s);
    void followPointer(const CPoint& where);
    void reportIfChanged();
    void finishPlaying();

    CCoord heightOfOneImage;
    CFulltone* left = nullptr;
    CFulltone* right = nullptr;
    int32_t stateBeforePress = 0;  // o: the state when the mouse went down
    int32_t reportedState = -1;    // the state the listener heard last
    bool tracking = false;
};

}  // namespace synth_b
