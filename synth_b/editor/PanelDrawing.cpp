/*
 * Paints label text and titled-panel frames straight into a window background bitmap through an
 * offscreen context, so they become part of the background rather than separate views. Labels are
 * grouped by side: the widest left or right label sets the band beside the control, and the labels
 * on each side stack in list order. drawPanelFrame offsets and clips the context to the panel, so
 * its coordinates are panel-local.
 */
#include "synth_b/editor/PanelDrawing.h"

#include <algorithm>

#include "COffscreenContext.h"

namespace synth_b {

namespace {

constexpr CColor kFrameLightColour{96, 135, 159, 255};
constexpr CColor kTitleBoxColour{127, 159, 178, 255};
const CFontDesc kTitleFont("Arial", 10);

// Offset of a text of width textWidth inside a band of width band.
CCoord alignInBand(int32_t alignment, CCoord band, CCoord textWidth) {
    switch (alignment) {
        case kAlignCentre: return (band - textWidth) / 2;  // truncates toward zero
        case kAlignRight: return band - textWidth;
        default: return 0;
    }
}

}  // namespace

CPoint labelExtent(const PanelLabel& label) { return measureText(*fontTable(label.font), label.text); }

CCoord widestLabel(const Labels& labels, int32_t position) {
    CCoord widest = 0;
    for (const PanelLabel& label : labels)
        if (label.position == position) widest = std::max(widest, labelExtent(label).h);
    return widest;
}

CCoord stackedHeight(const Labels& labels, int32_t position) {
    CCoord height = 0;
    for (const PanelLabel& label : labels)
        if (label.position == position) height += labelExtent(label).v;
    return height;
}

// Left and right labels stack downwards from the control's top in their bands
// beside it; labels above end at the control's top edge, labels below start
// at its bottom edge.
void drawLabels(CBitmap* background, const Labels& labels, CPoint origin, CCoord width, CCoord height) {
    if (!background || !background->isLoaded() || labels.empty()) return;
    const CCoord leftBand = widestLabel(labels, kLabelLeft);
    const CCoord rightBand = widestLabel(labels, kLabelRight);
    // Labels above start this far over the control so that the last one ends on its top edge: two
    // 8-high labels start at origin.v - 16 and origin.v - 8.
    const CCoord aboveHeight = stackedHeight(labels, kLabelAbove);
    // Each side keeps its own running offset, so list order decides stacking only among labels on
    // the same side.
    CCoord placed[4] = {0, 0, 0, 0};  // heights already placed: left, right, above, below

    COffscreenContext context(background);
    for (const PanelLabel& label : labels) {
        const CPoint extent = labelExtent(label);
        CPoint at;
        switch (label.position) {
            case kLabelLeft:
                // The left band ends at the control's left edge: with a band of 30 and a centred
                // label 20 wide, the text starts at origin.h - 25.
                at = CPoint(origin.h - leftBand + alignInBand(label.alignment, leftBand, extent.h), origin.v + placed[0]);
                placed[0] += extent.v;
                break;
            case kLabelRight:
                at = CPoint(origin.h + width + alignInBand(label.alignment, rightBand, extent.h), origin.v + placed[1]);
                placed[1] += extent.v;
                break;
            case kLabelAbove:
                at = CPoint(origin.h + alignInBand(label.alignment, width, extent.h), origin.v - aboveHeight + placed[2]);
                placed[2] += extent.v;
                break;
            case kLabelBelow:
                at = CPoint(origin.h + alignInBand(label.alignment, width, extent.h), origin.v + height + placed[3]);
                placed[3] += extent.v;
                break;
            default:
                // A label with an unknown position is neither drawn nor given room.
                continue;
        }
        context.setFont(fontTable(label.font));
        context.setFontColor(label.colour);
        context.drawStringAt(label.text, at);
    }
}

void drawPanelFrame(CBitmap* background, const CRect& panel, const char* title) {
    if (!background || !background->isLoaded() || !title) return;
    const CCoord w = panel.width();
    const CCoord h = panel.height();
    COffscreenContext context(background);
    // After this, every coordinate is relative to the panel's top-left corner, and drawing stays
    // inside the panel.
    context.setOffset(CPoint(panel.left, panel.top));
    context.setClipRect(CRect(0, 0, w, h));
    context.setLineWidth(1);
    context.setFrameColor(kFrameLightColour);
    context.drawRect(CRect(10, 10, w - 10, h - 10));
    context.setFrameColor(kBlackCColor);
    // The dark outline is the light one shifted one pixel up and left, which draws a pair of
    // lines.
    context.drawRect(CRect(9, 9, w - 11, h - 11));

    context.setFont(&kTitleFont);
    const CPoint extent = context.getStringExtent(title);
    context.setFillColor(kTitleBoxColour);
    // The box reaches 2 pixels past each side of the text drawn at x 20 and spans y 5 to 15, so it
    // covers the frame lines at y 9 and 10 under the title.
    context.fillRect(CRect(18, 5, extent.h + 22, 15));
    // Centred on the 10-pixel box; the text may be taller than the box.
    context.setFontColor(kBlackCColor);
    // A text 12 high gives y = 5 + (10 - 12) / 2 = 4.
    context.drawStringAt(title, CPoint(20, 5 + (10 - extent.v) / 2));
}

}  // namespace synth_b
