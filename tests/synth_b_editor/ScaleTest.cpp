// Synth B's editor at 100 %, 150 % and 200 %: the window's size, the 2x
// artwork and captions against the 1x picture, the same gestures at the scaled
// window's device pixels, and the zoom menu on the bare background.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "EditorFixture.h"
#include "EditorScale.h"
#include "ScaledPictures.h"
#include "synth_b/editor/Slider.h"

namespace synth_b::test {
namespace {

using namespace scaled_pictures;

// Fixture that points the editor's remembered zoom setting at a scratch folder under the system
// temp directory and wipes that whole folder before and after each test, so a zoom chosen in one
// test or an earlier run cannot decide the factor the next editor opens at.
class ScaleTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        settings = std::filesystem::temp_directory_path() / "corvel_scale_test" / "settings";
        // The folder is removed before the path is handed to the editor, so a leftover setting
        // cannot change the scale of the first opening.
        std::filesystem::remove_all(settings.parent_path());
        editor->setScaleSettingsPath(settings.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(settings.parent_path());
        EditorFixture::TearDown();
    }
    // The factor a host gives; this test host cannot resize, so the window
    // takes it at its next opening.
    void openAt(double scale) {
        editor->useScaleFactor(scale);
        reopen();
        // Later steps such as toDevice read the factor back from the frame, so the test stops here
        // if the reopened window did not take it.
        ASSERT_DOUBLE_EQ(frame()->getScale(), scale);
    }
    // Maps a frame point to the device pixel whose centre it falls on: floor(p * s + s / 2); at s
    // = 1.5, h = 10 gives floor(15.75) = 15, at s = 2 it gives floor(21) = 21, and at s = 1 an
    // integer point maps to itself.
    CPoint toDevice(CPoint p) const {
        const double s = frame()->getScale();
        return {static_cast<CCoord>(std::floor(p.h * s + s / 2)), static_cast<CCoord>(std::floor(p.v * s + s / 2))};
    }
    void deviceInput(CPoint device, int32_t buttons, bool down) {
        // Device pixels go back through the frame's own conversion, so the control receives the
        // coordinates a scaled window would deliver.
        CPoint at = frame()->deviceToFrame(device.h, device.v);
        down ? frame()->onMouseDown(at, CButtonState(buttons)) : frame()->onMouseUp(at, CButtonState(buttons));
    }
    // A press, a single move straight to the end point and a release; the control sees one jump,
    // not a path.
    void deviceDrag(CPoint from, CPoint to) {
        deviceInput(from, kLButton, true);
        CPoint at = frame()->deviceToFrame(to.h, to.v);
        frame()->onMouseMoved(at, CButtonState(kLButton));
        deviceInput(to, kLButton, false);
    }

    std::filesystem::path settings;
};

TEST_F(ScaleTest, WindowSizeFollowsTheFactor) {
    struct Case {
        double scale;
        int32_t width, height;
    };
    // Each size is 756 x 463 times the factor; at 1.5 the height 694.5 is expected as 695.
    for (const Case& c : {Case{1, 756, 463}, Case{1.5, 1134, 695}, Case{2, 1512, 926}}) {
        openAt(c.scale);
        vst2::ERect* rect = nullptr;
        ASSERT_TRUE(editor->getRect(&rect));
        EXPECT_EQ(rect->right - rect->left, c.width) << c.scale;
        EXPECT_EQ(rect->bottom - rect->top, c.height) << c.scale;
        // The back buffer must match the host rectangle, so drawing happens at device pixels
        // rather than being stretched afterwards.
        EXPECT_EQ(imageSurfaceWidth(frame()->getBackBuffer()), c.width) << c.scale;
        EXPECT_EQ(imageSurfaceHeight(frame()->getBackBuffer()), c.height) << c.scale;
        ASSERT_TRUE(frame()->saveScreenshot("synth_b_editor_" + std::to_string(c.width) + ".png"));
    }
}

TEST_F(ScaleTest, TwiceTheScaleKeepsColoursAndSharpensEdges) {
    openAt(1);
    const Picture oneX = pictureOf(frame()->getBackBuffer());
    openAt(2);
    const Picture twoX = pictureOf(frame()->getBackBuffer());
    const FlatAreas flat = compareFlatAreas(oneX, twoX, 4);
    std::printf("flat 1x pixels %lld, kept at 2x %.4f\n", static_cast<long long>(flat.pixels), flat.share());
    // More than a quarter of the 1x picture (756 * 463 / 4 = 87,507 pixels) must count as flat,
    // and at least 99 % of those must keep their colour at 2x.
    EXPECT_GT(flat.pixels, 756 * 463 / 4);
    EXPECT_GT(flat.share(), 0.99);

    // The upper two rows of panels: captions, titles, faders and knobs.
    const EdgeWidths blownUp = measureEdges(enlarged(oneX, 2), 0, 0, 1512, 660);
    // The 1512 x 660 region at 2x is the 756 x 330 top part of the 1x picture; the 1x picture is
    // enlarged by 2 so both are measured over the same area.
    const EdgeWidths sharp = measureEdges(twoX, 0, 0, 1512, 660);
    std::printf("panel edges: 1x enlarged %lld edges, mean width %.3f px; 2x %lld edges, mean width %.3f px\n",
                static_cast<long long>(blownUp.edges), blownUp.mean(), static_cast<long long>(sharp.edges),
                sharp.mean());
    // Without enough edges the mean width would say little, so the comparison is only made above
    // 1000 edges.
    ASSERT_GT(sharp.edges, 1000);
    EXPECT_LT(sharp.mean(), 0.75 * blownUp.mean());
}

TEST_F(ScaleTest, GesturesAtScaledCoordinatesChangeWhatTheyChangeAtOne) {
    struct Gesture {
        const char* name;
        float start;
        CPoint travel;  // frame pixels; none for a click
    };
    const Gesture gestures[] = {
        {"vcf_frq", 0.5f, {0, -20}},
        {"stereo_spread", 0.5f, {0, -30}},
        {"dco_saw_switch", 0.f, {}},
        {"hold_switch", 0.f, {}},
    };
    for (const Gesture& g : gestures) {
        // A value of -1 marks "not yet measured"; scale 1.0 comes first in the loop, so it is
        // always set before the scaled runs compare against it.
        float atOne = -1;
        for (double scale : {1.0, 1.5, 2.0}) {
            openAt(scale);
            CControl* control = controlNamed(g.name);
            ASSERT_NE(control, nullptr) << g.name;
            // Each run starts the control from the same value, and idle lets the editor catch up
            // before the grip position is read.
            control->setValue(g.start);
            control->valueChanged();
            editor->idle();
            CPoint grip = centre(frameRect(control));
            // A vertical switch is grabbed three quarters of the way down: with top 100 and height
            // 40 the grip is at 130.
            if (dynamic_cast<CVerticalSwitch*>(control)) grip.v = frameRect(control).top + frameRect(control).height() * 3 / 4;
            if (auto* slider = dynamic_cast<Slider*>(control)) {
                const CRect handle = slider->drawnHandleRect();
                // The handle rectangle is relative to the control, so it is offset by the
                // control's frame origin to grab the drawn handle rather than the control's
                // centre.
                grip = CPoint(frameRect(control).left + (handle.left + handle.right) / 2,
                              frameRect(control).top + (handle.top + handle.bottom) / 2);
            }
            const CPoint from = toDevice(grip);
            const double s = frame()->getScale();
            // Travel is given in frame pixels and scaled to device pixels: -20 at 1.5 is -30
            // device pixels, which maps back to the same -20 frame pixels. A click has zero
            // travel, so press and release fall on the same point.
            const CPoint to(from.h + static_cast<CCoord>(std::lround(g.travel.h * s)),
                            from.v + static_cast<CCoord>(std::lround(g.travel.v * s)));
            deviceDrag(from, to);
            const float value = control->getValue();
            if (scale == 1.0) {
                EXPECT_NE(value, g.start) << g.name << " does something at 100 %";
                atOne = value;
            } else {
                // Exact agreement is required: the same gesture must give the same value at every
                // factor.
                EXPECT_FLOAT_EQ(value, atOne) << g.name << " at " << scale;
            }
        }
    }
}

// A right click on a panel's bare background opens the zoom menu; on a
// control it does not. Choosing 200 % is remembered and, with a host that
// cannot resize, taken at the next opening.
TEST_F(ScaleTest, ZoomMenuOnTheBackgroundIsRememberedForTheNextOpening) {
    openAt(1);
    press(centre(frameRect(controlNamed("vcf_frq"))), kRButton);
    release(centre(frameRect(controlNamed("vcf_frq"))));
    // A right click on a control must not open any modal view.
    EXPECT_EQ(frame()->getModalView(), nullptr) << "no menu over a control";

    const CRect panel = frameRect(controlNamed("vcf_frq"));
    // Three pixels right of the fader's frame, at its top: a point on the panel with no control
    // under it.
    const CPoint bare(panel.right + 3, panel.top);  // between two faders
    // Confirms the first click left nothing open, so the menu found next belongs to the second
    // click.
    ASSERT_TRUE(frame()->getModalView() == nullptr);
    press(bare, kRButton);
    release(bare);
    COptionMenu* zoom = editor->getBackgroundMenu();
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(zoom->isPopupOpen());
    ASSERT_EQ(zoom->getNbEntries(), 8) << "five zoom steps, a separator and two tuning entries";
    // Index 4 is the fifth zoom step; the separator follows at 5 and the two tuning entries come
    // after it.
    EXPECT_EQ(zoom->getEntry(4), "Zoom 200 %");
    EXPECT_TRUE(zoom->isSeparator(5));
    click(centre(zoom->getPopupEntryRect(4)));
    EXPECT_FALSE(zoom->isPopupOpen());

    vst2::ERect* rect = nullptr;
    ASSERT_TRUE(editor->getRect(&rect));
    // 1512 is 756 * 2: the rectangle reported to the host already has the chosen size even though
    // the window keeps its factor.
    EXPECT_EQ(rect->right - rect->left, 1512) << "the host is told the new size";
    EXPECT_DOUBLE_EQ(frame()->getScale(), 1.0) << "this host cannot resize: the window stays";
    EXPECT_EQ(editor_scale::readSetting(settings.string()), 2.0);
    // Only a reopening applies the remembered factor, read from the settings file checked just
    // above.
    reopen();
    EXPECT_DOUBLE_EQ(frame()->getScale(), 2.0);
}

}  // namespace
}  // namespace synth_b::test
