/*
 * A fixed table of eight standard fonts, reachable through named pointers and by index through
 * fontTable. Both point into the same array, so each font has one address.
 */
#include "CFontDesc.h"


namespace {

// Rows follow the order of CFontIndex; the index constants depend on it.
const CFontDesc kFonts[kNumStandardFonts] = {
    {"Arial", 12, kBoldFace},  // system
    {"Arial", 18},             // very big
    {"Arial", 14},             // big
    {"Arial", 12},             // normal
    {"Arial", 11},             // small
    {"Arial", 10},             // smaller
    {"Arial", 9},              // very small
    {"Symbol", 12},            // symbol
};

}  // namespace

const CFontRef kSystemFont = &kFonts[kSystemFontIndex];
const CFontRef kNormalFontVeryBig = &kFonts[kNormalFontVeryBigIndex];
const CFontRef kNormalFontBig = &kFonts[kNormalFontBigIndex];
const CFontRef kNormalFont = &kFonts[kNormalFontIndex];
const CFontRef kNormalFontSmall = &kFonts[kNormalFontSmallIndex];
const CFontRef kNormalFontSmaller = &kFonts[kNormalFontSmallerIndex];
const CFontRef kNormalFontVerySmall = &kFonts[kNormalFontVerySmallIndex];
const CFontRef kSymbolFont = &kFonts[kSymbolFontIndex];

CFontRef fontTable(int32_t index) {
    // For example, -1 or 8 both give the normal font.
    if (index < 0 || index >= kNumStandardFonts) return kNormalFont;
    return &kFonts[index];
}

// measureText() is the text back end's (cairo/TextRendering.cpp, gdi/GdiText.cpp).
