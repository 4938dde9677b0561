// A click area that shows a picture above the whole window (the frame's modal
// view) in a given rectangle; a click on the picture hides it again. The
// listener hears value 1 when it opens and 0 when it closes.
#pragma once

#include <memory>

#include "CControl.h"

class CSplashScreen : public CControl {
public:
    CSplashScreen(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
                  const CRect& toDisplay, const CPoint& offset = CPoint());
    ~CSplashScreen() override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool isShown() const;
    void unSplash();

private:
    class Picture;

    CRect toDisplay;
    CPoint offset;
    std::unique_ptr<Picture> picture;
    CFrame* shownIn = nullptr;
};
