/*
 * Implements the base view: drawing clipped to an update rectangle, a reference-counted background
 * bitmap, visibility and size changes that invalidate the frame, and coordinate conversion by
 * walking parent links. Each view stores its rectangle in its parent's coordinates. parentOrigin()
 * adds up the ancestors' offsets to reach frame coordinates, and getFrame() finds the topmost
 * ancestor.
 */
#include "CView.h"

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

CView::CView(const CRect& rect) : size(rect) {}

CView::~CView() {
    if (background) background->forget();
}

// Without a background the base view draws nothing.
void CView::draw(CDrawContext* context) {
    if (!background) return;
    if (transparent)
        background->drawTransparent(context, size, backOffset);
    else
        background->draw(context, size, backOffset);
}

void CView::drawRect(CDrawContext* context, const CRect& updateRect) {
    CRect clip = size;
    // Example: size (10, 10, 50, 50) and update (40, 0, 100, 100) clip to (40, 10, 50, 50). No
    // overlap skips drawing and leaves the view dirty.
    clip.bound(updateRect);
    if (clip.isEmpty()) return;
    const CRect oldClip = context->getClipRect();
    clip.bound(oldClip);
    context->setClipRect(clip);
    draw(context);
    // Restoring the previous clip lets later views draw with the caller's clip.
    context->setClipRect(oldClip);
    setDirty(false);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
bool CView::onWheel(const CPoint&, float, const CButtonState&) { return false; }
int32_t CView::onKeyDown(vst2::VstKeyCode&) { return -1; }
int32_t CView::onKeyUp(vst2::VstKeyCode&) { return -1; }

void CView::setVisible(bool state) {
    if (visible == state) return;
    visible = state;
    // Only a real change invalidates, and only when the view sits in a frame.
    if (CFrame* frame = getFrame()) frame->invalidate(getFrameRect());
}

void CView::setViewSize(const CRect& rect, bool invalidate) {
    CFrame* frame = invalidate ? getFrame() : nullptr;
    // Both the old and the new area are invalidated, so the vacated pixels are repainted too.
    if (frame) frame->invalidate(getFrameRect());
    size = rect;
    if (frame) frame->invalidate(getFrameRect());
    setDirty(true);
}

void CView::setBackground(CBitmap* bitmap) {
    if (bitmap == background) return;
    // The view holds one reference: the new bitmap is remembered, the old one forgotten, and the
    // destructor forgets the last.
    if (bitmap) bitmap->remember();
    if (background) background->forget();
    background = bitmap;
    setDirty(true);
}

CFrame* CView::getFrame() const {
    const CView* view = this;
    while (view->parent) view = view->parent;
    // The result is null when the topmost ancestor is not a frame, as for a view not yet added to
    // a window.
    return dynamic_cast<CFrame*>(const_cast<CView*>(view));
}

CPoint CView::parentOrigin() const {
    CPoint origin;
    // Sums every ancestor's left and top, the topmost included. A parent at (20, 30) inside a
    // frame at (0, 0) gives origin (20, 30).
    for (const CView* view = parent; view; view = view->parent) origin.offset(view->size.left, view->size.top);
    return origin;
}

CPoint& CView::frameToLocal(CPoint& point) const {
    const CPoint origin = parentOrigin();
    return point.offset(-origin.h, -origin.v);
}

CRect CView::getFrameRect() const {
    CRect rect = size;
    const CPoint origin = parentOrigin();
    return rect.offset(origin.h, origin.v);
}
