// The editor in a real X11 window: a host-like top-level window, the frame as
// its child, a click sent through XTest, and a picture of the window. Runs under
// its own Xvfb (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "DemoPlugin.h"
#include "TestArtwork.h"
#include "X11Capture.h"
#include "X11DispatcherTest.h"

namespace {

class X11WindowTest : public X11DispatcherTest<DemoPlugin> {
protected:
    X11WindowTest() : X11DispatcherTest({30, 40, 400, 300}) {}
    std::unique_ptr<DemoPlugin> makePlugin() override {
        hostRecord() = HostRecord();
        return std::make_unique<DemoPlugin>(recordingHost);
    }
};

TEST_F(X11WindowTest, EditorEmbedsInTheHostWindowTakesClicksAndShowsItsArtwork) {
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(dispatch(vst2::effEditGetRect, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right - rect->left, 400);
    EXPECT_EQ(rect->bottom - rect->top, 300);
    ASSERT_EQ(dispatch(vst2::effEditOpen, host->parentHandle()), 1);
    DemoEditor* editor = plugin->demoEditor();
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->isOffscreen());

    // The frame's window is a child of the host's.
    const auto frameWindow = static_cast<xcb_window_t>(reinterpret_cast<uintptr_t>(frame->getSystemWindow()));
    EXPECT_EQ(host->parentOf(frameWindow), host->window);

    // A real click on the on/off button reaches the editor's listener.
    const RootPoint origin = host->rootPosition(frameWindow);
    const CRect button = DemoEditor::kOnOffRect;
    // Let the window map and draw before clicking into it.
    ASSERT_TRUE(idleUntil([&] { return host->viewable(frameWindow); }));
    dispatch(vst2::effEditIdle);
    host->fakeClick({origin.x + button.left + 8, origin.y + button.top + 8});
    ASSERT_TRUE(idleUntil([&] { return !editor->changes.empty(); }));
    EXPECT_EQ(editor->changes.front(), std::make_pair(static_cast<int32_t>(kActive), 1.f));
    EXPECT_FLOAT_EQ(plugin->getParameter(kActive), 1.f);
    EXPECT_EQ(hostRecord().beginEdits, std::vector<int32_t>{kActive});
    dispatch(vst2::effEditIdle);

    // The host window now shows the artwork, with the button lit.
    std::string error;
    ASSERT_TRUE(captureX11Window(host->window, "x11_editor.png", error)) << error;
    cairo_surface_t* image = cairo_image_surface_create_from_png("x11_editor.png");
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    const auto* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    auto pixel = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffffu; };
    std::set<uint32_t> colours;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3) colours.insert(pixel(x, y));
    EXPECT_GT(colours.size(), 5u) << "the window must not be blank";
    EXPECT_EQ(pixel(button.left + 8, button.top + 8), 0xffff00u);  // lit
    EXPECT_EQ(pixel(390, 290), 0x282828u);                        // background artwork
    cairo_surface_destroy(image);

    // Typing into the text field: the keys reach the frame through its window.
    const CRect field = DemoEditor::kTextRect;
    host->fakeClick({origin.x + field.left + 5, origin.y + field.top + 5});
    ASSERT_TRUE(idleUntil([&] { return frame->getFocusView() != nullptr; }));
    for (xcb_keysym_t symbol : {xcb_keysym_t('o'), xcb_keysym_t('k'), xcb_keysym_t(0xff0d)})
        ASSERT_TRUE(host->fakeKey(symbol)) << "no key for symbol " << symbol;
    ASSERT_TRUE(idleUntil([&] { return !editor->committedText.empty(); }));
    EXPECT_EQ(editor->committedText, "ok");

    dispatch(vst2::effEditClose);
    EXPECT_EQ(editor->getFrame(), nullptr);
}

}  // namespace
