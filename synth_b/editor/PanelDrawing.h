#pragma once

#include "CBitmap.h"
#include "CRect.h"
#include "synth_b/editor/PanelLabel.h"

namespace synth_b {

// Text metrics and the drawing of labels and panel frames into the window
// background that the frame and every panel show. Runs on the editor's thread
// while a window is being built.

// Width and height of a label's text in its font.
CPoint labelExtent(const PanelLabel& label);
// The widest label at a position (0 when there is none).
CCoord widestLabel(const Labels& labels, int32_t position);
// The summed heights of the labels at a position.
CCoord stackedHeight(const Labels& labels, int32_t position);

// Draws a control's labels into the background around the control whose
// top-left corner is origin (window coordinates) and whose size is width x height.
void drawLabels(CBitmap* background, const Labels& labels, CPoint origin, CCoord width, CCoord height);

// Draws a titled panel's frame lines and title box into the background.
void drawPanelFrame(CBitmap* background, const CRect& panel, const char* title);

}  // namespace synth_b
