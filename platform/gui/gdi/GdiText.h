// Text through GDI: one cached HFONT per font description (family, em height in
// pixels, style), measured and drawn with the same font so that both agree.
#pragma once

#include <windows.h>

#include <string>

#include "CFontDesc.h"
#include "CPoint.h"

HFONT gdiFont(const CFontDesc& font);
// The kit's texts are UTF-8; GDI's wide calls take UTF-16.
std::wstring gdiWideText(const char* utf8);
// Width (advance) and height (ascent + descent) in pixels, with font selected into dc.
CPoint gdiTextExtent(HDC dc, const char* text);
// Distance from the top of a line to its baseline, with font selected into dc.
int32_t gdiTextAscent(HDC dc);
