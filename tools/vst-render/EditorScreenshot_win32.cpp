// The editor screenshot on Windows: a top-level window of the editor's size,
// the editor opened into it, messages pumped and idle calls made until its
// picture settles, then the window's pixels copied into a DIB and written as
// PNG by the GUI kit's own writer (there is no image library here).
#include <windows.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "EditorScreenshot.h"
#include "PngWriter.h"
#include "vst2/host/HostedPlugin.h"

namespace {

using Clock = std::chrono::steady_clock;

// Same fallback size, look count and timings as the X11 capture.
constexpr int kFallbackWidth = 640;
constexpr int kFallbackHeight = 480;
constexpr int kSettledLooks = 3;
constexpr auto kLookInterval = std::chrono::milliseconds(100);
constexpr auto kMaxWait = std::chrono::seconds(5);
// Registered by create and unregistered by the destructor.
constexpr char kClassName[] = "VstRenderEditorHost";

struct Size {
    int width = 0;
    int height = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

Size editorSize(vst2::HostedPlugin& plugin) {
    vst2::ERect rect{};
    if (!plugin.editorRect(rect) || rect.right <= rect.left || rect.bottom <= rect.top) return {};
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// A borderless top-level window at the screen's corner: its client area is the
// whole window, so the capture holds the editor and nothing else.
class HostWindow {
public:
    bool create(Size size, std::string& error) {
        WNDCLASSA windowClass{};
        // DefWindowProcA gives the window default handling of every message; the black brush fills
        // what the editor leaves uncovered.
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = kClassName;
        // If registration fails, creating a window of this class fails too, which create reports.
        RegisterClassA(&windowClass);
        // WS_EX_TOOLWINDOW keeps the window off the taskbar; WS_CLIPCHILDREN keeps the window's
        // own painting out of the editor's child window.
        window = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "vst-render editor", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                 size.width, size.height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!window) {
            error = "cannot create the editor window";
            return false;
        }
        // Shown without taking focus; UpdateWindow sends the first paint at once.
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        return true;
    }
    void resize(Size size) { SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER); }
    // Drains every queued message of the calling thread, so the editor's child window gets its
    // messages too.
    void pumpMessages() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    ~HostWindow() {
        if (window) DestroyWindow(window);
        UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
    }
    HWND handle() const { return window; }

    // What the window shows, the editor's child window included.
    bool capture(Picture& picture) const {
        RECT client{};
        GetClientRect(window, &client);
        // Client coordinates start at 0,0, so right and bottom are the width and height.
        picture.width = client.right;
        picture.height = client.bottom;
        if (picture.width <= 0 || picture.height <= 0) return false;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture.width;
        // A negative height makes the DIB top-down: the first row in memory is the top row, as
        // Picture keeps it.
        info.bmiHeader.biHeight = -picture.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        // The system allocates the pixels and returns them through bits; they live until the
        // bitmap is deleted.
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap) return false;
        HDC windowDc = GetDC(window);
        HDC memoryDc = CreateCompatibleDC(windowDc);
        HGDIOBJ previous = SelectObject(memoryDc, bitmap);
        // CAPTUREBLT includes layered windows over the area in the copy.
        const bool copied = BitBlt(memoryDc, 0, 0, picture.width, picture.height, windowDc, 0, 0, SRCCOPY | CAPTUREBLT);
        // Completes batched GDI drawing before bits is read directly.
        GdiFlush();
        const auto* words = static_cast<const uint32_t*>(bits);
        picture.pixels.assign(words, words + static_cast<size_t>(picture.width) * picture.height);
        // Clears the top byte to give 0x00RRGGBB; in memory each pixel is blue, green, red, then
        // zero.
        for (uint32_t& px : picture.pixels) px &= 0xffffffu;
        SelectObject(memoryDc, previous);
        DeleteDC(memoryDc);
        ReleaseDC(window, windowDc);
        DeleteObject(bitmap);
        // The pixels are copied out before the bitmap is deleted; the result is false only when
        // BitBlt failed.
        return copied;
    }

private:
    HWND window = nullptr;
};

// Compares each pixel with the first; an empty picture counts as blank.
bool isBlank(const Picture& picture) {
    for (uint32_t px : picture.pixels)
        if (px != picture.pixels.front()) return false;
    return true;
}

// Pumps messages, idles the editor and looks at the window until its picture settles.
bool settledPicture(vst2::HostedPlugin& plugin, HostWindow& window, Picture& result, std::string& error) {
    Picture last;
    int unchanged = 0;
    const auto deadline = Clock::now() + kMaxWait;
    while (Clock::now() < deadline) {
        const auto lookAt = Clock::now() + kLookInterval;
        while (Clock::now() < lookAt) {
            window.pumpMessages();
            plugin.idleEditor();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Picture now;
        // A failed capture ends the whole screenshot at once, with no picture kept.
        if (!window.capture(now)) {
            error = "cannot copy the editor window's pixels";
            return false;
        }
        // The first look compares against empty pixels, so it never counts; a blank capture resets
        // the count.
        unchanged = now.pixels == last.pixels && !isBlank(now) ? unchanged + 1 : 0;
        last = std::move(now);
        if (unchanged >= kSettledLooks) break;
    }
    // Empty pixels mean no look finished before the deadline.
    if (last.pixels.empty() || isBlank(last)) {
        error = "the editor drew nothing into its window";
        return false;
    }
    result = std::move(last);  // settled, or the latest picture of an animated editor
    return true;
}

}  // namespace

int takeEditorScreenshot(vst2::HostedPlugin& plugin, const std::string& pngPath, std::string& error, double scale) {
    if (!plugin.hasEditor()) {
        error = "the plug-in has no editor";
        return 1;
    }
    if (scale > 0 && !plugin.setEditorScale(static_cast<float>(scale))) {
        error = "the plug-in's editor cannot draw at another scale";
        return 1;
    }
    Size size = editorSize(plugin);
    if (size.width <= 0) size = {kFallbackWidth, kFallbackHeight};
    HostWindow window;
    if (!window.create(size, error)) return 1;
    // The HWND itself is the parent handle the editor opens into.
    plugin.openEditor(window.handle());
    const Size opened = editorSize(plugin);
    if (opened.width > 0 && (opened.width != size.width || opened.height != size.height)) window.resize(opened);

    Picture picture;
    int result = 1;
    if (settledPicture(plugin, window, picture, error)) {
        // Rows are width * 4 bytes with no padding, since each pixel is one 32-bit word.
        if (writePng(pngPath, reinterpret_cast<const uint8_t*>(picture.pixels.data()), picture.width, picture.height,
                     picture.width * 4))
            result = 0;
        else
            error = "cannot write " + pngPath;
    }
    // Closed before HostWindow's destructor destroys the parent window on return.
    plugin.closeEditor();
    return result;
}
