/*
 * The root container of an editor. It owns a back buffer in device pixels, a window platform or an
 * offscreen fallback, and a list of invalid rectangles. idle dispatches events and then runs
 * drawDirty, which gathers invalid rectangles and dirty views, merges them, draws into the back
 * buffer and presents each one. Mouse and key routing goes through shared pointers: modal view,
 * focus, capture, pending release and pressed view. These take precedence over ordinary child
 * hit-testing. viewRemoved clears any of them that point into a removed view, and runModal nests
 * an event loop around a modal view.
 */
#include "CFrame.h"

#include <cmath>

#include "AEffGUIEditor.h"
#include "CDrawContext.h"
#include "ImageSurface.h"
#include "OffscreenPlatform.h"
#include "WindowPlatform.h"

namespace {

CFrame::ModalHandler& modalHandler() {
    // A function-local static gives one handler for the whole process, built on first use.
    static CFrame::ModalHandler handler;
    return handler;
}

// Beyond this many separate rectangles one redraw of their union is cheaper.
constexpr size_t kMaxSeparateRects = 16;

// Overlapping rectangles become one, so that no view is drawn twice in one pass.
void mergeOverlapping(std::vector<CRect>& rects) {
    // Passes repeat until no pair overlaps, because a grown union may now reach a rectangle
    // checked earlier.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (rects[i].rectOverlap(rects[j])) {
                    rects[i].unite(rects[j]);
                    rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
                    merged = true;
                }
    }
}

}  // namespace

CFrame::CFrame(const CRect& rect, void* systemWindow, AEffGUIEditor* owner, double factor)
    : CViewContainer(CRect(0, 0, rect.width(), rect.height())),
      editor(owner),
      scale(imageSurfacesScale() && factor > 0 ? factor : 1) {
    const CRect device = frameToDevice(size);
    // The buffer is sized in device pixels, so 400x300 at 1.5 gives 600x450.
    backBuffer = createImageSurface(device.width(), device.height(), true);
    if (backBuffer)
        setImageSurfaceScale(backBuffer, scale);
    else
        backBuffer = createImageSurface(1, 1, true);
    setBackgroundColor(kBlackCColor);
    if (systemWindow) platform = createWindowPlatform(*this, systemWindow, device.width(), device.height());
    // Without a system window, or when creating the window platform fails, drawing goes offscreen.
    // isOffscreen detects this by the null native window.
    if (!platform) platform = std::make_unique<OffscreenPlatform>(*this);
    // The whole frame is marked invalid, so the first drawDirty paints everything.
    invalidate(size);
}

CFrame::~CFrame() {
    // The routing pointers are cleared before the children are removed. The platform goes before
    // the back buffer.
    modalView = focusView = mouseCapture = pendingRelease = pressedView = nullptr;
    removeAll(true);
    platform.reset();
    destroyImageSurface(backBuffer);
}

CPoint CFrame::deviceToFrame(CCoord x, CCoord y) const {
    // Coordinates are floored, so device (3, 3) gives (1, 1) at scale 2 and (2, 2) at 1.5.
    return {static_cast<CCoord>(std::floor(x / scale)), static_cast<CCoord>(std::floor(y / scale))};
}

CRect CFrame::frameToDevice(const CRect& rect) const {
    // Left and top are floored and right and bottom ceiled, so the device rectangle covers every
    // partial pixel. Kit (1, 1, 3, 3) at 1.5 gives (1, 1, 5, 5).
    return {static_cast<CCoord>(std::floor(rect.left * scale)), static_cast<CCoord>(std::floor(rect.top * scale)),
            static_cast<CCoord>(std::ceil(rect.right * scale)), static_cast<CCoord>(std::ceil(rect.bottom * scale))};
}

bool CFrame::isOffscreen() const { return platform->nativeWindow() == nullptr; }
void* CFrame::getSystemWindow() const { return platform->nativeWindow(); }

void CFrame::idle() {
    platform->dispatchEvents();
    drawDirty();
}

void CFrame::invalidate(const CRect& rect) {
    CRect bounded = rect;
    // Rectangles are clipped to the frame; anything left empty is dropped.
    bounded.bound(size);
    if (!bounded.isEmpty()) invalidRects.push_back(bounded);
}

void CFrame::redraw() {
    invalidate(size);
    drawDirty();
}

void CFrame::drawDirty() {
    std::vector<CRect> rects;
    // Swapping first sends invalidations made during this pass to the next one.
    rects.swap(invalidRects);
    collectDirtyRects(rects, CPoint());
    // The modal view is not a child, so its dirty flag is checked here and its whole rectangle is
    // redrawn.
    if (modalView && modalView->isDirty()) {
        modalView->setDirty(false);
        rects.push_back(modalView->getViewSize());
    }
    if (rects.empty()) return;
    mergeOverlapping(rects);
    // For example, 17 separate rectangles become their single union.
    if (rects.size() > kMaxSeparateRects) {
        CRect all;
        for (const CRect& r : rects) all.unite(r);
        rects.assign(1, all);
    }
    CDrawContext context(backBuffer);
    for (CRect& rect : rects) {
        rect.bound(size);
        if (rect.isEmpty()) continue;
        drawRect(&context, rect);
    }
    // The buffer is flushed once, after all drawing and before any rectangle is presented.
    flushImageSurface(backBuffer);
    for (const CRect& rect : rects)
        if (!rect.isEmpty()) platform->present(frameToDevice(rect));
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
    CViewContainer::drawRect(context, updateRect);
    // The modal view is drawn after the children, so it lies on top, and only where it meets the
    // update.
    if (modalView && modalView->getViewSize().rectOverlap(updateRect)) modalView->drawRect(context, updateRect);
}

CView* CFrame::captureTarget(CPoint& where) {
    // Capture comes first. Otherwise a press that began below a modal view still receives its
    // release.
    CView* target = mouseCapture ? mouseCapture : pendingRelease;
    if (target) target->frameToLocal(where);
    return target;
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // While a button is held, further presses reach the captured view as moves.
    if (mouseCapture) {
        // A second button while one is held: the held view sees it as a move.
        CPoint local = where;
        CView* target = captureTarget(local);
        return target->onMouseMoved(local, buttons);
    }
    if (focusView) {
        CRect focusRect = focusView->getFrameRect();
        // A click outside the focused view drops focus before the click is routed.
        if (!focusRect.pointInside(where)) setFocusView(nullptr);
    }
    if (modalView) {
        // While a modal view is shown, clicks outside it reach no view below.
        if (!modalView->isVisible() || !modalView->hitTest(where)) return kMouseEventNotHandled;
        CPoint local = where;
        const CMouseEventResult result = modalView->onMouseDown(local, buttons);
        // A handled press makes the modal view the capture, so its moves and release come back to
        // it.
        if (result == kMouseEventHandled && !mouseCapture) mouseCapture = modalView;
        return result;
    }
    const CMouseEventResult result = CViewContainer::onMouseDown(where, buttons);
    // A right click on the bare background is the editor's (its zoom menu).
    if (result == kMouseEventNotHandled && buttons.getButtonState() == kRButton && editor &&
        isBareBackground(where) && editor->onBackgroundRightClick(where))
        return kMouseEventHandled;
    return result;
}

bool CFrame::isBareBackground(const CPoint& where) const {
    const CViewContainer* container = this;
    CPoint local = where;
    // The search descends through containers, shifting the point into each one's coordinates. Any
    // non-container under the point means the background is not bare.
    while (CView* child = container->childAt(local)) {
        if (!child->isContainer()) return false;
        container = static_cast<const CViewContainer*>(child);
        local.offset(-container->getViewSize().left, -container->getViewSize().top);
    }
    return true;
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
    CPoint local = where;
    CView* target = captureTarget(local);
    if (!target) return kMouseEventNotHandled;
    // Only the pointer that delivered the release is cleared.
    if (target == mouseCapture)
        mouseCapture = nullptr;
    else
        pendingRelease = nullptr;
    // pressReleased tells setModalView that this press no longer needs its release.
    if (target == pressedView) pressReleased = true;
    return target->onMouseUp(local, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!mouseCapture) {
        // A modal view follows the pointer even with no button down (menu highlight).
        CPoint local = where;
        // Without a capture, moves reach only a modal view.
        return modalView ? modalView->onMouseMoved(local, buttons) : kMouseEventNotHandled;
    }
    CPoint local = where;
    return captureTarget(local)->onMouseMoved(local, buttons);
}

bool CFrame::onWheel(const CPoint& where, float distance, const CButtonState& buttons) {
    // With a modal view shown, the wheel works only over it and never reaches views below.
    if (modalView) return modalView->hitTest(where) && modalView->onWheel(where, distance, buttons);
    return CViewContainer::onWheel(where, distance, buttons);
}

int32_t CFrame::onKeyDown(vst2::VstKeyCode& key) {
    // The focused view comes first, then the modal view. -1 means no one took the key.
    if (focusView) return focusView->onKeyDown(key);
    if (modalView) return modalView->onKeyDown(key);
    return -1;
}

int32_t CFrame::onKeyUp(vst2::VstKeyCode& key) {
    if (focusView) return focusView->onKeyUp(key);
    if (modalView) return modalView->onKeyUp(key);
    return -1;
}

void CFrame::setModalView(CView* view) {
    if (modalView == view) return;
    if (modalView) {
        invalidate(modalView->getViewSize());
        // Focus held inside the outgoing modal view is dropped, so keys do not go to a detached
        // view.
        if (focusView && (focusView == modalView ||
                          (modalView->isContainer() && static_cast<CViewContainer*>(modalView)->contains(focusView))))
            setFocusView(nullptr);
        if (mouseCapture == modalView) mouseCapture = nullptr;
        modalView->setParentView(nullptr);
    }
    modalView = view;
    if (modalView) {
        modalView->setParentView(this);
        modalView->setDirty(true);
        // A view below that still holds the mouse must not see the modal view's clicks.
        if (mouseCapture)
            pendingRelease = mouseCapture;
        else if (pressedView && !pressReleased)
            pendingRelease = pressedView;
        mouseCapture = nullptr;
    }
}

void CFrame::setFocusView(CView* view) {
    if (focusView == view) return;
    CView* old = focusView;
    focusView = view;
    // The old view loses focus before the new one takes it.
    if (old) old->looseFocus();
    if (focusView) focusView->takeFocus();
}

void CFrame::viewRemoved(CView* view) {
    // The test is true when v is the view itself or any of v's ancestors is.
    auto inside = [view](CView* v) {
        for (; v; v = v->getParentView())
            if (v == view) return true;
        return false;
    };
    if (inside(mouseCapture)) mouseCapture = nullptr;
    if (inside(pendingRelease)) pendingRelease = nullptr;
    if (inside(focusView)) focusView = nullptr;
    if (inside(pressedView)) pressedView = nullptr;
}

void CFrame::setModalHandler(ModalHandler handler) { modalHandler() = std::move(handler); }

bool CFrame::callModalHandler(CFrame& frame) {
    ModalHandler& handler = modalHandler();
    // With no handler set, the answer is false.
    return handler && handler(frame);
}

bool CFrame::runModal(CView* view, const std::function<bool()>& finished) {
    CView* previous = modalView;
    CView* outerPress = pressedView;
    setModalView(view);
    ++modalDepth;
    // The modal view is drawn once before the first wait, so it shows even if no event comes.
    drawDirty();
    bool done = finished();
    // The loop also ends when the platform can wait no longer. done is then false and is returned
    // as false.
    while (!done && platform->waitForEvents()) {
        drawDirty();
        done = finished();
    }
    --modalDepth;
    // The caller frees the modal view once this returns: nothing may keep
    // pointing into it. A press made inside it means the press that opened it
    // has long been released.
    const bool pressedInside = pressedView != outerPress;
    viewRemoved(view);
    if (pressedInside) {
        pressedView = outerPress;
        pressReleased = true;
    }
    // The outer modal view of a nested call comes back and is redrawn.
    setModalView(previous);
    if (previous) previous->setDirty(true);
    drawDirty();
    return done;
}

CColor CFrame::getPixel(CCoord x, CCoord y) const {
    if (!size.pointInside(CPoint(x, y))) return kBlackCColor;
    // The answer is the top-left device pixel of the kit pixel.
    const CRect device = frameToDevice(CRect(x, y, x + 1, y + 1));
    return imageSurfacePixel(backBuffer, device.left, device.top);
}

bool CFrame::saveScreenshot(const std::string& pngPath) {
    // Pending redraws are made first, so the file shows the current picture.
    drawDirty();
    return writeImageSurfacePng(backBuffer, pngPath);
}
