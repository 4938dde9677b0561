#pragma once

#include "CControl.h"

namespace synth_b {

class CFulltone;

// A black key of the on-screen keyboard. It draws nothing: its picture is part
// of the white key to its right (the linked key), which follows it through
// the commands "black key at the left down / up". Value 1 while pressed.
// Runs on the editor's thread only.
class CSemitone : public CControl {
public:
    CSemitone(const CRect& size, CControlListener* listener, int32_t tag);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    void setValue(float value) override;

    void setLinkedKey(CFulltone* key) { linked = key; }

private:
    void followPointer(const CPoint& where);
    void finishPlaying();

    CFulltone* linked = nullptr;
    float valueBeforePress = 0.f;
    float reportedValue = -1.f;
    bool tracking = false;
};

}  // namespace synth_b
