// A font by family name, pixel size (the em height) and style. On Linux families
// are resolved through fontconfig, so "Arial" draws with Liberation Sans, whose
// advance widths and line heights are Arial's; on Windows GDI finds them.
#pragma once

#include <cstdint>
#include <string>

#include "CPoint.h"

enum CTxtFace : int32_t { kNormalFace = 0, kBoldFace = 1, kItalicFace = 2 };

class CFontDesc {
public:
    CFontDesc(const char* name, CCoord size, int32_t style = kNormalFace)
        : name(name), size(size), style(style) {}

    const std::string& getName() const { return name; }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }

private:
    std::string name;
    CCoord size;
    int32_t style;
};

using CFontRef = const CFontDesc*;

// The kit's font table, by index (synth B's labels name fonts by these numbers).
enum CFontIndex : int32_t {
    kSystemFontIndex = 0,
    kNormalFontVeryBigIndex = 1,
    kNormalFontBigIndex = 2,
    kNormalFontIndex = 3,
    kNormalFontSmallIndex = 4,
    kNormalFontSmallerIndex = 5,
    kNormalFontVerySmallIndex = 6,
    kSymbolFontIndex = 7,
    kNumStandardFonts = 8,
};

extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;          // Arial 12
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;  // Arial 9
extern const CFontRef kSymbolFont;

// Entry of the font table; an index out of range gives the normal font.
CFontRef fontTable(int32_t index);

// Extent of one line of text as the kit draws it: advance width and line height
// (ascent + descent), in whole pixels.
CPoint measureText(const CFontDesc& font, const char* text);
