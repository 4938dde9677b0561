// Base of everything in a window: a rectangle in its parent container's
// coordinates that can draw itself, take mouse and key events and be marked dirty.
// A dirty view is redrawn by the frame at the next idle step; setDirty() may be
// called from any thread (hosts automate parameters from theirs), everything else
// runs on the host's user-interface thread.
#pragma once

#include <atomic>

#include "CButtonState.h"
#include "CColor.h"
#include "CRect.h"
#include "vst2/Vst2Abi.h"

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;

class CView {
public:
    explicit CView(const CRect& size);
    virtual ~CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    // Draws the whole view; the context's coordinates are the parent container's.
    virtual void draw(CDrawContext* context);
    // Draws the part of the view inside updateRect (parent coordinates).
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);

    // Mouse positions are in the parent container's coordinates, like the size.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, float distance, const CButtonState& buttons);
    // Keys reach the focus view first; -1 means not handled.
    virtual int32_t onKeyDown(vst2::VstKeyCode& key);
    virtual int32_t onKeyUp(vst2::VstKeyCode& key);
    virtual void takeFocus() {}
    virtual void looseFocus() {}
    virtual bool hitTest(const CPoint& where) const { return size.pointInside(where); }

    void setDirty(bool state = true) { dirty.store(state, std::memory_order_relaxed); }
    bool isDirty() const { return dirty.load(std::memory_order_relaxed); }

    void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }
    void setTransparency(bool state) { transparent = state; }
    bool getTransparency() const { return transparent; }

    const CRect& getViewSize() const { return size; }
    CRect& getViewSize(CRect& rect) const { return rect = size; }
    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    CCoord getWidth() const { return size.width(); }
    CCoord getHeight() const { return size.height(); }

    virtual void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background; }
    void setBackOffset(const CPoint& offset) { backOffset = offset; }

    CViewContainer* getParentView() const { return parent; }
    void setParentView(CViewContainer* newParent) { parent = newParent; }
    CFrame* getFrame() const;
    // Converts a point from frame coordinates to this view's parent coordinates.
    CPoint& frameToLocal(CPoint& point) const;
    // This view's rectangle in frame coordinates.
    CRect getFrameRect() const;

    virtual bool isContainer() const { return false; }

protected:
    // The frame pixel origin of this view's parent container.
    CPoint parentOrigin() const;

    CRect size;
    CViewContainer* parent = nullptr;
    CBitmap* background = nullptr;
    CPoint backOffset;
    std::atomic<bool> dirty{true};
    bool mouseEnabled = true;
    bool visible = true;
    bool transparent = false;
};
