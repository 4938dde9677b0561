/*
 * Draws a dialog in two steps: first its own draw() under a clip limited to its rectangle and the
 * update area, then the container's child controls on top. drawFrame paints the shared border and
 * caption bar for a dialog's draw() to call.
 */
#include "DialogPanel.h"

#include "CDrawContext.h"

void DialogPanel::drawRect(CDrawContext* context, const CRect& updateRect) {
    CRect clip = size;
    clip.bound(updateRect);
    const CRect oldClip = context->getClipRect();
    context->setClipRect(clip);
    draw(context);
    context->setClipRect(oldClip);
    // The old clip is restored before the base call, because the base drawRect takes the context's
    // current clip into its own clip and does its own offsetting.
    CViewContainer::drawRect(context, updateRect);
}

void DialogPanel::drawFrame(CDrawContext* context, const std::string& caption) {
    context->setFillColor(MakeCColor(240, 240, 236));
    context->setFrameColor(MakeCColor(60, 70, 80));
    context->drawRect(size, kDrawFilledAndStroked);
    // The bar sits one pixel inside the border and reaches kDialogCaptionHeight below the top. For
    // example, top 100 gives a bar from 101 to 120, with the caption text starting 8 pixels in.
    const CRect bar(size.left + 1, size.top + 1, size.right - 1, size.top + kDialogCaptionHeight);
    context->setFillColor(MakeCColor(70, 96, 120));
    context->fillRect(bar);
    context->setFont(kSystemFont);
    context->setFontColor(kWhiteCColor);
    context->drawString(caption.c_str(), CRect(bar.left + 8, bar.top, bar.right, bar.bottom), kLeftText);
}
