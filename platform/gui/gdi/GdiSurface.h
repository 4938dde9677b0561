// Inside the Windows back end's image surfaces and drawing contexts: a top-down
// 32-bit DIB section selected into a memory DC, so that GDI draws into it and
// the kit reads and writes its pixels directly (after GdiFlush).
#pragma once

#include <windows.h>

#include <cstdint>

struct GdiSurface {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    uint32_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool withAlpha = false;
    // GDI leaves the alpha bytes of what it draws undefined; they mean something
    // only where the kit wrote the pixels itself (a bitmap's transparency mask).
    bool alphaValid = false;
};

struct GdiContext {
    HDC dc = nullptr;
    int savedState = 0;
};
