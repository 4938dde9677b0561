// Synth A's editor drawn and used at 100 %, 150 % and 200 %: the window's size,
// the 2x artwork against the 1x picture, and the same gestures at the
// scaled window's device pixels changing the same values.
#include <cmath>
#include <cstdio>
#include <string>

#include "EditorFixture.h"
#include "ScaledPictures.h"
#include "synth_a/engine/Parameters.h"

namespace editor_test {
namespace {

using namespace scaled_pictures;
using synth_a::MarloxEditor;

class EditorScaleTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        editor().setScaleSettingsPath((std::filesystem::temp_directory_path() / "qv7_scale_test_settings").string());
    }
    // The factor a host gives; this test host cannot resize, so the window
    // takes it at its next opening.
    void openAt(double scale) {
        editor().useScaleFactor(scale);
        ASSERT_TRUE(instance->reopen());
        ASSERT_DOUBLE_EQ(frame().getScale(), scale);
    }
    // A device pixel inside the frame pixel at p, as the window reports it.
    CPoint toDevice(CPoint p) const {
        const double s = instance->frame().getScale();
        return {static_cast<CCoord>(std::floor(p.h * s + s / 2)), static_cast<CCoord>(std::floor(p.v * s + s / 2))};
    }
    void deviceDown(CPoint device) {
        CPoint at = frame().deviceToFrame(device.h, device.v);
        frame().onMouseDown(at, CButtonState(kLButton));
    }
    void deviceMove(CPoint device) {
        CPoint at = frame().deviceToFrame(device.h, device.v);
        frame().onMouseMoved(at, CButtonState(kLButton));
    }
    void deviceUp(CPoint device) {
        CPoint at = frame().deviceToFrame(device.h, device.v);
        frame().onMouseUp(at, CButtonState(kLButton));
    }
    Picture page1At(double scale) {
        openAt(scale);
        editor().idle();
        return pictureOf(frame().getBackBuffer());
    }
};

TEST_F(EditorScaleTest, WindowAndHostSizeFollowTheFactor) {
    struct Case {
        double scale;
        int32_t width, height;
    };
    for (const Case& c : {Case{1, 821, 518}, Case{1.5, 1232, 777}, Case{2, 1642, 1036}}) {
        openAt(c.scale);
        vst2::ERect* rect = nullptr;
        ASSERT_TRUE(editor().getRect(&rect));
        EXPECT_EQ(rect->right - rect->left, c.width) << c.scale;
        EXPECT_EQ(rect->bottom - rect->top, c.height) << c.scale;
        EXPECT_EQ(imageSurfaceWidth(frame().getBackBuffer()), c.width) << c.scale;
        EXPECT_EQ(imageSurfaceHeight(frame().getBackBuffer()), c.height) << c.scale;
        EXPECT_EQ(frame().getViewSize(), CRect(0, 0, 821, 518)) << "views keep kit pixels";
        ASSERT_TRUE(frame().saveScreenshot("synth_a_editor_" + std::to_string(c.width) + ".png"));
    }
    pressCommand(MarloxEditor::kPageSwitchTag);
    editor().idle();
    EXPECT_EQ(editor().selectedPage(), 1);
    ASSERT_TRUE(frame().saveScreenshot("synth_a_editor_page2_1642.png"));
}

// The flat parts of the 2x picture are the 1x colours; its text and knob
// edges are narrower than in the 1x picture blown up to the same size.
TEST_F(EditorScaleTest, TwiceTheScaleKeepsColoursAndSharpensEdges) {
    const Picture oneX = page1At(1);
    const Picture twoX = page1At(2);
    const FlatAreas flat = compareFlatAreas(oneX, twoX, 4);
    std::printf("flat 1x pixels %lld, kept at 2x %.4f\n", static_cast<long long>(flat.pixels), flat.share());
    EXPECT_GT(flat.pixels, 821 * 518 / 4);
    EXPECT_GT(flat.share(), 0.99);

    // The header: captions, knobs and buttons.
    const EdgeWidths blownUp = measureEdges(enlarged(oneX, 2), 0, 0, 1642, 230);
    const EdgeWidths sharp = measureEdges(twoX, 0, 0, 1642, 230);
    std::printf("header edges: 1x enlarged %lld edges, mean width %.3f px; 2x %lld edges, mean width %.3f px\n",
                static_cast<long long>(blownUp.edges), blownUp.mean(), static_cast<long long>(sharp.edges),
                sharp.mean());
    ASSERT_GT(sharp.edges, 1000);
    EXPECT_LT(sharp.mean(), 0.75 * blownUp.mean());
}

// Each gesture at 150 % and 200 %, at the device pixels under the points it
// uses at 100 %, gives the value it gives at 100 %.
TEST_F(EditorScaleTest, GesturesAtScaledCoordinatesChangeWhatTheyChangeAtOne) {
    enum class Kind { Drag, Click, MenuEntry };
    struct Gesture {
        const char* name;
        int32_t parameter;
        float start;
        Kind kind;
        CPoint travel;  // frame pixels, for drags
        int32_t entry;  // for menus
    };
    const Gesture gestures[] = {
        {"header knob up", synth_a::param::Gain, 0.2f, Kind::Drag, {0, -40}, 0},
        {"page knob right", 138, 0.5f, Kind::Drag, {25, 0}, 0},
        {"slider up", 152, 0.f, Kind::Drag, {0, -30}, 0},
        {"on/off", synth_a::param::LowPassOn, 0.f, Kind::Click, {}, 0},
        {"menu entry", 27, 0.f, Kind::MenuEntry, {}, 3},
    };
    for (const Gesture& g : gestures) {
        float atOne = -1;
        for (double scale : {1.0, 1.5, 2.0}) {
            openAt(scale);
            plugin().setParameter(g.parameter, g.start);
            editor().idle();
            CControl* control = editor().parameterControl(g.parameter);
            ASSERT_NE(control, nullptr) << g.name;
            CRect r = control->getFrameRect();
            const CPoint centre = centreOf(r);
            if (g.kind == Kind::Drag) {
                // A slider is taken by its handle.
                CPoint grip = centre;
                if (auto* slider = dynamic_cast<CSlider*>(control)) {
                    grip = centreOf(slider->getHandleRect());  // in its container's coordinates
                    grip.offset(r.left - control->getViewSize().left, r.top - control->getViewSize().top);
                }
                const CPoint from = toDevice(grip);
                const auto s = frame().getScale();
                const CPoint to(from.h + static_cast<CCoord>(std::lround(g.travel.h * s)),
                                from.v + static_cast<CCoord>(std::lround(g.travel.v * s)));
                deviceDown(from);
                deviceMove(to);
                deviceUp(to);
            } else {
                deviceDown(toDevice(centre));
                deviceUp(toDevice(centre));
                if (g.kind == Kind::MenuEntry) {
                    auto* menu = static_cast<COptionMenu*>(control);
                    ASSERT_TRUE(menu->isPopupOpen()) << g.name << " at " << scale;
                    const CPoint entry = toDevice(centreOf(menu->getPopupEntryRect(g.entry)));
                    deviceDown(entry);
                    deviceUp(entry);
                }
            }
            const float value = plugin().getParameter(g.parameter);
            if (scale == 1.0) {
                EXPECT_NE(value, g.start) << g.name << " does something at 100 %";
                atOne = value;
            } else {
                EXPECT_FLOAT_EQ(value, atOne) << g.name << " at " << scale;
            }
        }
    }
}

}  // namespace
}  // namespace editor_test
