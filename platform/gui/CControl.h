// A view with a value the user changes: knobs, sliders, switches, buttons, menus,
// text fields. It carries a tag (for the editors, the parameter it edits), tells
// its listener about every user change and brackets mouse gestures with
// beginEdit/endEdit so that hosts can group automation. The value may be set from
// any thread; drawing waits for the frame's idle step.
#pragma once

#include <atomic>

#include "CControlListener.h"
#include "CView.h"

class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* background = nullptr);

    // Stores the value and marks the control dirty when it changed.
    virtual void setValue(float value);
    virtual float getValue() const { return value.load(std::memory_order_relaxed); }
    void setMax(float v) { vmax = v; }
    // The value as a fraction of min..max.
    float getValueNormalized() const;
    void setValueNormalized(float normalized);

    void setTag(int32_t newTag) { tag = newTag; }
    int32_t getTag() const { return tag; }
    void setListener(CControlListener* newListener) { listener = newListener; }
    // Tells the listener (if any) that the user changed the value.
    void valueChanged();

    // Start and end of a mouse gesture, passed to the plug-in's host.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing; }


protected:
    // The mouse wheel moves continuous controls (knobs, sliders) by wheelInc of
    // their range per notch, a tenth of that with Shift; they call this from onWheel.
    bool wheelStep(float distance, const CButtonState& buttons);
    // Draws the background (with transparency when set) into size.
    void drawBackground(CDrawContext* context, const CPoint& offset);

    CControlListener* listener;
    int32_t tag;
    std::atomic<float> value{0.f};
    float vmin = 0.f;
    float vmax = 1.f;
    float defaultValue = 0.5f;
    float wheelInc = 0.1f;
    bool editing = false;
};
