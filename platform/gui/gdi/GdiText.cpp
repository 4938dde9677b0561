/*
 * Turns the kit's font descriptions into GDI fonts and measures UTF-8 text with them. gdiFont
 * keeps one HFONT per name, size and style in a function-static map, so callers select a font but
 * never delete it. Measuring and drawing with the same handle agree on widths. gdiWideText gives
 * the UTF-16 that GDI's wide calls take. measureText measures on a scratch memory DC when no
 * drawing context exists.
 */
#include "GdiText.h"

#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace {

using FontKey = std::tuple<std::string, CCoord, int32_t>;

// Lives as long as the plug-in: a handful of fonts, made on first use.
std::map<FontKey, HFONT>& fontCache() {
    static std::map<FontKey, HFONT> cache;
    return cache;
}

}  // namespace

HFONT gdiFont(const CFontDesc& font) {
    const FontKey key{font.getName(), font.getSize(), font.getStyle()};
    auto& cache = fontCache();
    // Equal name, size and style always get the same handle back.
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    // A negative height asks for the em height, as the font size means elsewhere in the kit.
    HFONT handle = CreateFontA(-font.getSize(), 0, 0, 0, (font.getStyle() & kBoldFace) ? FW_BOLD : FW_NORMAL,
                               (font.getStyle() & kItalicFace) ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, font.getName().c_str());
    // If CreateFontA fails, the stock GUI font is used and cached under this key, so the failure
    // is not retried.
    if (!handle) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    cache.emplace(key, handle);
    return handle;
}

std::wstring gdiWideText(const char* utf8) {
    if (!utf8 || !*utf8) return {};
    // With -1 the count includes the terminating zero, so "abc" gives 4; 0 means the conversion
    // failed.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // Empty input and failed conversions both give an empty string.
    if (length <= 1) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length - 1));  // without the terminating zero
    return wide;
}

CPoint gdiTextExtent(HDC dc, const char* text) {
    const std::wstring shown = gdiWideText(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // Height is ascent plus descent, without leading, whatever the text. Empty text gives width 0.
    return {static_cast<CCoord>(extent.cx), static_cast<CCoord>(metrics.tmAscent + metrics.tmDescent)};
}

int32_t gdiTextAscent(HDC dc) {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    return metrics.tmAscent;
}

CPoint measureText(const CFontDesc& font, const char* text) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The previous font is put back before the DC is deleted; the font itself stays in the cache.
    HGDIOBJ previous = SelectObject(dc, gdiFont(font));
    const CPoint extent = gdiTextExtent(dc, text);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return extent;
}
