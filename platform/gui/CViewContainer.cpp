/*
 * Keeps an ordered list of child views and routes drawing, mouse presses, wheel turns and
 * dirty-rectangle collection through it. Each route moves coordinates from the parent's space into
 * this container's space by subtracting its top-left corner. Drawing walks the children from first
 * to last, so later ones paint over earlier ones, while hit tests walk from last to first, so the
 * topmost child wins. Removal tells the frame before unlinking the view and, with forget, deleting
 * it.
 */
#include "CViewContainer.h"

#include <algorithm>

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

CViewContainer::CViewContainer(const CRect& rect, CFrame*, CBitmap* bitmap) : CView(rect) {
    setBackground(bitmap);
}

CViewContainer::~CViewContainer() { removeAll(true); }

void CViewContainer::addView(CView* view) {
    // Adding a view that is already a child does nothing, so each child appears once in the list
    // and is drawn once; marking it dirty gets its area into the next collection of dirty
    // rectangles.
    if (!view || isChild(view)) return;
    children.push_back(view);
    view->setParentView(this);
    view->setDirty(true);
}

bool CViewContainer::removeView(CView* view, bool withForget) {
    auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end()) return false;
    // The frame is notified before the view is unlinked, so viewRemoved and getFrameRect run while
    // the view still has this container as its parent.
    if (CFrame* frame = getFrame()) {
        frame->viewRemoved(view);
        frame->invalidate(view->getFrameRect());
    }
    children.erase(it);
    view->setParentView(nullptr);
    if (withForget) delete view;
    return true;
}

// Removing from the back means each erase takes the last element; removeView always finds a view
// taken from the list, so the loop ends with the list empty.
void CViewContainer::removeAll(bool withForget) {
    while (!children.empty()) removeView(children.back(), withForget);
}

CView* CViewContainer::getView(int32_t index) const {
    // With three children, indexes 0 to 2 return views, while 3 or -1 return null.
    if (index < 0 || index >= getNbViews()) return nullptr;
    return children[static_cast<size_t>(index)];
}

bool CViewContainer::isChild(const CView* view) const {
    return std::find(children.begin(), children.end(), view) != children.end();
}

bool CViewContainer::contains(const CView* view) const {
    // Walks up the parent chain from the view until this container is reached; the view itself
    // counts, and a null view gives false.
    for (const CView* v = view; v; v = v->getParentView())
        if (v == this) return true;
    return false;
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& localRect) {
    // Background drawing uses local coordinates, since drawRect has already moved the context
    // offset to this container's corner. A bitmap is drawn over the whole local rectangle and
    // limited by the clip, a color fills only the part inside localRect, and a color with alpha 0
    // draws nothing.
    const CRect local(0, 0, size.width(), size.height());
    if (background) {
        // The background's offset picks the part of a shared picture this container shows.
        if (transparent)
            background->drawTransparent(context, local, backOffset);
        else
            background->draw(context, local, backOffset);
    } else if (backgroundColor.alpha > 0) {
        context->setFillColor(backgroundColor);
        CRect fill = local;
        context->fillRect(fill.bound(localRect));
    }
}

void CViewContainer::draw(CDrawContext* context) { drawRect(context, size); }

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    // The clip is the overlap of the container's own rectangle, the update rectangle and the
    // current clip, all in parent coordinates. For example, size (10,10,110,60) and update
    // (0,0,50,50) give (10,10,50,50), which becomes local (0,0,40,40) after the shift.
    CRect clip = size;
    clip.bound(updateRect);
    const CRect oldClip = context->getClipRect();
    clip.bound(oldClip);
    if (clip.isEmpty()) return;
    const CPoint oldOffset = context->getOffset();
    // Offsets add up through nesting, so a child's coordinates, which are relative to this
    // container, land in the right place on the device.
    context->setOffset(CPoint(oldOffset.h + size.left, oldOffset.v + size.top));
    CRect local = clip;
    local.offset(-size.left, -size.top);
    context->setClipRect(local);
    drawBackgroundRect(context, local);
    for (CView* child : children) {
        // Children whose rectangle misses the local clip are skipped; the others get the local
        // clip as their update rectangle.
        if (!child->isVisible() || !child->getViewSize().rectOverlap(local)) continue;
        child->drawRect(context, local);
    }
    // The offset and clip are put back so that siblings drawn after this container use the
    // parent's coordinates again.
    context->setOffset(oldOffset);
    context->setClipRect(oldClip);
    setDirty(false);
}

CView* CViewContainer::childAt(const CPoint& local) const {
    // Searching from the back makes the last-added child, drawn on top, win.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (child->isVisible() && child->getMouseEnabled() && child->hitTest(local)) return child;
    }
    return nullptr;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
    CPoint local = where;
    local.offset(-size.left, -size.top);
    // A child that returns not-implemented or not-handled lets the press fall through to the
    // children beneath it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(local)) continue;
        CPoint point = local;
        CFrame* frame = getFrame();
        // Only non-container children are noted as pressed; a nested container notes its own child
        // in its own onMouseDown, so the innermost view is the one recorded.
        if (frame && !child->isContainer()) frame->notePress(child);
        // Nested containers run this same code during this call, so the innermost handler takes
        // the capture first, and the outer levels then find a capture already set and leave it
        // alone. A result that asks for no moves or release returns without any capture.
        const CMouseEventResult result = child->onMouseDown(point, buttons);
        if (result == kMouseEventNotImplemented || result == kMouseEventNotHandled) continue;
        // The innermost view that took the press receives the moves and the release
        // (unless a modal loop inside the press already delivered the release).
        if (frame && result == kMouseEventHandled && !frame->getMouseCapture() && !frame->pressWasReleased(child))
            frame->setMouseCapture(child);
        return result;
    }
    return kMouseEventNotHandled;
}

bool CViewContainer::onWheel(const CPoint& where, float distance, const CButtonState& buttons) {
    CPoint local = where;
    local.offset(-size.left, -size.top);
    CView* child = childAt(local);
    // The wheel goes only to the topmost child under the point, and false comes back when there is
    // none or it declines; unlike a press, it never falls through to the children beneath.
    return child && child->onWheel(local, distance, buttons);
}

void CViewContainer::collectDirtyRects(std::vector<CRect>& rects, const CPoint& origin) {
    // origin is the frame position of this container's parent, and inner is this container's own
    // corner, which becomes the origin for its children.
    const CPoint inner(origin.h + size.left, origin.v + size.top);
    // A dirty container adds its whole rectangle, but its children are still visited, so their
    // flags are cleared too, even if their rectangles overlap it.
    if (isDirty()) {
        setDirty(false);
        CRect rect = size;
        rects.push_back(rect.offset(origin.h, origin.v));
    }
    for (CView* child : children) {
        // A hidden child has its flag cleared without adding a rectangle, and a hidden container
        // is not descended into.
        if (!child->isVisible()) {
            child->setDirty(false);
            continue;
        }
        // For example, this container at (10,20) with origin (5,5) gives inner (15,25), so a dirty
        // child at (0,0,30,10) adds (15,25,45,35).
        if (auto* container = dynamic_cast<CViewContainer*>(child)) {
            container->collectDirtyRects(rects, inner);
        } else if (child->isDirty()) {
            child->setDirty(false);
            CRect rect = child->getViewSize();
            rects.push_back(rect.offset(inner.h, inner.v));
        }
    }
}
