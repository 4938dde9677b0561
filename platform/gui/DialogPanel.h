// What the kit's own dialogs (message box, file dialog) share: a framed panel
// with a caption bar, drawn under the dialog's buttons and fields.
#pragma once

#include <string>

#include "CViewContainer.h"

constexpr CCoord kDialogCaptionHeight = 20;

class DialogPanel : public CViewContainer {
public:
    using CViewContainer::CViewContainer;

    // The dialog's own drawing (draw()) first, then its child controls on top.
    void drawRect(CDrawContext* context, const CRect& updateRect) override;

protected:
    // Background, border, and the caption bar with its text.
    void drawFrame(CDrawContext* context, const std::string& caption);
};
