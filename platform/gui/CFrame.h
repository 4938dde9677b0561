// The window of an editor: the outermost container, the back buffer every view
// draws into, and the entry points through which mouse and key input arrive.
// Given a parent window (what a host passes to effEditOpen: an X11 window id on
// Linux, an HWND on Windows) it opens a child window there; given none it lives off screen, where tests feed it
// input through the same entry points and save what it shows as PNG.
// At a scale factor above 1 the window and the back buffer are that many
// times the frame's size in device pixels, while the views, their drawing and
// the input entry points keep kit pixels: the frame's own size.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CViewContainer.h"
#include "NativeGraphics.h"

class AEffGUIEditor;
class FramePlatform;

class CFrame : public CViewContainer {
public:
    CFrame(const CRect& size, void* systemWindow, AEffGUIEditor* editor, double scale = 1);
    ~CFrame() override;

    AEffGUIEditor* getEditor() const { return editor; }
    bool isOffscreen() const;
    // The frame's own window (X11 window id or HWND), null off screen.
    void* getSystemWindow() const;

    // Called by the editor's idle step: takes in pending input, then redraws
    // what is dirty and shows it.
    void idle();
    // Redraws the dirty views now (also part of idle).
    void drawDirty();
    // Marks a rectangle (frame coordinates) for redrawing at the next idle step.
    void invalidate(const CRect& rect);
    // Draws everything at once, for the first picture and after exposure.
    void redraw();

    // Device pixels per kit pixel.
    double getScale() const { return scale; }
    // The frame point under a device pixel of the window (what the platform
    // hands to the entry points below).
    CPoint deviceToFrame(CCoord x, CCoord y) const;
    // The device pixels a frame rectangle covers.
    CRect frameToDevice(const CRect& rect) const;

    // Input entry points, frame coordinates. The platform calls them for real
    // input; tests call them directly.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, float distance, const CButtonState& buttons) override;
    int32_t onKeyDown(vst2::VstKeyCode& key) override;
    int32_t onKeyUp(vst2::VstKeyCode& key) override;

    // A modal view lies above everything and alone takes the input. Not owned.
    void setModalView(CView* view);
    CView* getModalView() const { return modalView; }
    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    void setMouseCapture(CView* view) { mouseCapture = view; }
    CView* getMouseCapture() const { return mouseCapture; }
    // Containers tell the frame which view a press is being handed to, so that a
    // modal loop opened by that press still delivers the view its release.
    void notePress(CView* view) {
        pressedView = view;
        pressReleased = false;
    }
    bool pressWasReleased(const CView* view) const { return pressedView == view && pressReleased; }
    // A view leaves the tree: forget every reference to it or to its children.
    void viewRemoved(CView* view);

    // Shows view as the modal view and handles input until finished() answers
    // true (or no more input can come). Answers whether finished() became true.
    bool runModal(CView* view, const std::function<bool()>& finished);
    bool isInModalLoop() const { return modalDepth > 0; }
    // Off screen there is no user: a modal loop calls this handler each time it
    // waits; it may inspect the frame and call its entry points. It answers false
    // to give up the loop. With no handler the loop gives up at once.
    using ModalHandler = std::function<bool(CFrame&)>;
    static void setModalHandler(ModalHandler handler);
    static bool callModalHandler(CFrame& frame);

    // The picture (ImageSurface.h, with alpha; device pixels) and helpers on it.
    NativeSurface* getBackBuffer() const { return backBuffer; }
    // The pixel at a frame point (its top-left device pixel).
    CColor getPixel(CCoord x, CCoord y) const;
    bool saveScreenshot(const std::string& pngPath);

    void drawRect(CDrawContext* context, const CRect& updateRect) override;

private:
    CView* captureTarget(CPoint& where);
    // No control lies under the point, only containers' backgrounds.
    bool isBareBackground(const CPoint& where) const;

    AEffGUIEditor* editor;
    double scale;
    NativeSurface* backBuffer;
    std::unique_ptr<FramePlatform> platform;
    CView* modalView = nullptr;
    CView* focusView = nullptr;
    CView* mouseCapture = nullptr;
    // The view that held the mouse when a modal loop began; it still gets its release.
    CView* pendingRelease = nullptr;
    CView* pressedView = nullptr;
    bool pressReleased = false;
    int32_t modalDepth = 0;
    std::vector<CRect> invalidRects;
};
