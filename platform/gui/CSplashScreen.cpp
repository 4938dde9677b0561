/*
 * Opens a picture as the frame's modal view when clicked and closes it again. The nested Picture
 * view draws the bitmap in the display rectangle and sends its own clicks back to unSplash().
 * shownIn remembers which frame received the modal view, so isShown(), unSplash() and the
 * destructor can check and clear it.
 */
#include "CSplashScreen.h"

#include "CBitmap.h"
#include "CFrame.h"

// The shown picture: the splash screen's bitmap in the display rectangle.
class CSplashScreen::Picture : public CView {
public:
    Picture(CSplashScreen& owner, const CRect& rect, CBitmap* bitmap, const CPoint& offset)
        : CView(rect), owner(owner) {
        setBackground(bitmap);
        setBackOffset(offset);
    }
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
        owner.unSplash();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

private:
    CSplashScreen& owner;
};

CSplashScreen::CSplashScreen(const CRect& rect, CControlListener* owner, int32_t splashTag, CBitmap* bitmap,
                             const CRect& displayRect, const CPoint& bitmapOffset)
    : CControl(rect, owner, splashTag), toDisplay(displayRect), offset(bitmapOffset) {
    picture = std::make_unique<Picture>(*this, toDisplay, bitmap, offset);
}

CSplashScreen::~CSplashScreen() {
    // Clearing the modal view keeps the frame from holding the Picture after the unique_ptr
    // destroys it.
    if (isShown()) shownIn->setModalView(nullptr);
}

// The click area itself is invisible: it lies over artwork drawn by others.
void CSplashScreen::draw(CDrawContext*) {}

bool CSplashScreen::isShown() const { return shownIn && shownIn->getModalView() == picture.get(); }

CMouseEventResult CSplashScreen::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (!buttons.isLeftButton()) return kMouseEventNotHandled;
    CFrame* frame = getFrame();
    // Nothing opens when the control is not in a frame or any modal view is already up, including
    // this one.
    if (!frame || frame->getModalView()) return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    shownIn = frame;
    frame->setModalView(picture.get());
    setValue(1.f);
    valueChanged();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::unSplash() {
    if (isShown()) shownIn->setModalView(nullptr);
    // The close is reported even when the picture was not shown.
    setValue(0.f);
    valueChanged();
}
