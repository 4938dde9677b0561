// The window's layout: panels, controls and labels placed the same at every
// opening, panel edges from the labels, and controls following the control
// object while the window is open and after it opens again.
#include <cairo.h>

#include <cstring>

#include "EditorFixture.h"
#include "synth_b/editor/EditorBitmaps.h"
#include "synth_b/editor/PanelDrawing.h"
#include "synth_b/editor/Slider.h"
#include "synth_b/instrument/ControlTable.h"

namespace synth_b::test {
namespace {

// rects lists each panel's rectangle followed by its views' rectangles, in panel order; two
// snapshots are equal only if the layout, the decorated background and the drawn window all match.
struct Snapshot {
    std::vector<CRect> rects;
    std::vector<unsigned char> background;
    std::vector<unsigned char> window;
};

std::vector<unsigned char> pixelsOf(cairo_surface_t* surface) {
    // Flushing first makes any pending cairo drawing part of the bytes read back.
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    // stride * height covers every row including its padding, so two surfaces of the same size
    // compare byte for byte.
    const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
                         static_cast<size_t>(cairo_image_surface_get_height(surface));
    return {data, data + bytes};
}

class LayoutTest : public EditorFixture {
protected:
    Snapshot snapshot() {
        Snapshot shot;
        for (int32_t i = 0; i < editor->panelCount(); ++i) {
            UI* panel = editor->panel(i);
            shot.rects.push_back(panel->getViewSize());
            for (int32_t v = 0; v < panel->getNbViews(); ++v) shot.rects.push_back(panel->getView(v)->getViewSize());
        }
        shot.background = pixelsOf(editor->getBackground()->getSurface());
        // The window is redrawn before its back buffer is read, so the copy shows the controls as
        // they are now and not some earlier frame.
        frame()->redraw();
        shot.window = pixelsOf(frame()->getBackBuffer());
        return shot;
    }
    // Pixels of the background that differ from the bitmap as loaded, inside r.
    int32_t decoratedPixels(const CRect& r) {
        // A fresh copy of the background as loaded; pixels where the editor's copy differs are the
        // frames and labels drawn into it while opening.
        CBitmap pristine(kBackgroundBitmap);
        int32_t count = 0;
        for (CCoord y = r.top; y < r.bottom; ++y)
            for (CCoord x = r.left; x < r.right; ++x)
                if (!(editor->getBackground()->getPixel(x, y) == pristine.getPixel(x, y))) ++count;
        return count;
    }
};

TEST_F(LayoutTest, ReopeningGivesTheSameLayoutAndLabels) {
    ASSERT_EQ(editor->panelCount(), 12);
    EXPECT_NE(plugin->getAeffect()->flags & vst2::kFlagHasEditor, 0);
    const Snapshot first = snapshot();
    EXPECT_TRUE(frame()->saveScreenshot("synth_b_editor_offscreen.png"));
    // Every titled panel got its frame and labels drawn into the background.
    for (int32_t i = 2; i < 11; ++i)
        EXPECT_GT(decoratedPixels(editor->panel(i)->getViewSize()), 100) << "panel " << i;
    // Fixed pixel positions: the keyboard is 726 by 127 at (19, 334), and it holds 61 views, the
    // keys 0 to 60 that KeyboardTest addresses.
    EXPECT_EQ(editor->panel(4)->getViewSize().left, 363);
    EXPECT_EQ(editor->keyboard()->getViewSize(), CRect(19, 334, 19 + 726, 334 + 127));
    EXPECT_EQ(editor->keyboard()->key(30)->getViewSize().left, 352);
    EXPECT_EQ(editor->keyboard()->getNbViews(), 61);

    // Closing and opening again rebuilds controls and background; each part of the snapshot must
    // come out equal to the first.
    reopen();
    const Snapshot second = snapshot();
    EXPECT_EQ(first.rects, second.rects);
    EXPECT_TRUE(first.background == second.background) << "labels or frames drawn differently";
    EXPECT_TRUE(first.window == second.window) << "the window shows something else";
}

// Hosts query the size before opening, and many never open: until then the
// editor holds its panels, but no controls and no pictures, and closing gives
// both back.
TEST(EditorBeforeOpening, KnowsItsSizeButHoldsNoControlsOrPictures) {
    // No fixture here: the editor is made but not opened, as a host that only asks for the size
    // would leave it.
    VstCorvel6 plugin(editorHostCallback);
    auto* editor = dynamic_cast<Editor*>(plugin.getEditor());
    ASSERT_NE(editor, nullptr);
    vst2::ERect* rect = nullptr;
    ASSERT_TRUE(editor->getRect(&rect));
    // The size is known before opening: 756 by 463 from the origin.
    EXPECT_EQ(CRect(rect->left, rect->top, rect->right, rect->bottom), CRect(0, 0, 756, 463));

    for (int32_t i = 0; i < editor->panelCount(); ++i) EXPECT_EQ(editor->panel(i)->getNbViews(), 0) << "panel " << i;
    EXPECT_EQ(editor->getBackground(), nullptr);

    // Automation before the first opening shows in it.
    plugin.setParameter(kVcfFrq, 0.75f);
    // The value set before the first opening must appear in the newly built slider, so controls
    // take their values from the core when they are created.
    ASSERT_TRUE(editor->openOffscreen());
    ASSERT_NE(editor->getBackground(), nullptr);
    for (int32_t i = 0; i < editor->panelCount(); ++i) {
        UI* panel = editor->panel(i);
        // The keyboard is skipped; the tag check applies to the other panels' views.
        if (panel == editor->keyboard()) continue;
        for (int32_t v = 0; v < panel->getNbViews(); ++v) {
            const auto* control = dynamic_cast<const CControl*>(panel->getView(v));
            ASSERT_NE(control, nullptr);
            EXPECT_GE(control->getTag(), 0) << "panel " << i << " view " << v << " names no control output";
        }
    }
    EXPECT_FLOAT_EQ(editor->panel(4)->findControl(kVcfFrq)->getValue(), 0.75f);

    // Closing frees the background again and leaves every panel without views, the same state as
    // before the first opening.
    editor->close();
    EXPECT_EQ(editor->getBackground(), nullptr);
    for (int32_t i = 0; i < editor->panelCount(); ++i) EXPECT_EQ(editor->panel(i)->getNbViews(), 0) << "panel " << i;
}

// A panel laid out away from the window: a slider with the standard labels,
// then a three-way switch with labels at its right.
class ProbePanel : public UI {
public:
    using UI::UI;
    void createControls() override {
        addVerticalSlider("vcf_frq", standardSet("cutoff", "high", "low"));
        addThreeWaySwitch("dco_pwm_mod", {above("pwm", kCaptionColour), above("mode", kCaptionColour),
                                          rightOf(" lfo", kScaleColour, kAlignLeft),
                                          rightOf(" man", kScaleColour, kAlignLeft),
                                          rightOf(" envelope", kScaleColour, kAlignLeft)});
    }
};

TEST_F(LayoutTest, PanelEdgesFollowTheLastLabelsAndTheTallestColumn) {
    // The panel gets the bitmap pointer; forget at the end releases it after detachPanel has let
    // go of the panel's views.
    auto* background = new CBitmap(kBackgroundBitmap);
    ProbePanel panel(&plugin->core(), nullptr, background, 100, 50, "Probe");
    panel.createControls();
    const CCoord m = UI::kTitledMargin;
    auto height = [](const char* text) { return measureText(*kNormalFontVerySmall, text).v; };
    auto width = [](const char* text) { return measureText(*kNormalFontVerySmall, text).h; };

    // Each control sits below the labels above it. The slider is at x = m, 26 wide and 65 tall;
    // the switch starts at m + 31, 5 pixels past the slider, and is 15 wide and 45 tall.
    const CCoord sliderAbove = height("cutoff") + height("high");
    const CCoord switchAbove = height("pwm") + height("mode");
    EXPECT_EQ(panel.getView(0)->getViewSize(), CRect(m, m + sliderAbove, m + 26, m + sliderAbove + 65));
    EXPECT_EQ(panel.getView(1)->getViewSize(), CRect(m + 31, m + switchAbove, m + 46, m + switchAbove + 45));

    // The right edge comes from the switch's right side at m + 46 plus the width of " envelope",
    // the last of its labels on the right; the bottom comes from the taller column, where the
    // slider column also counts the "low" label below it.
    const CCoord lastLabels = m + 46 + width(" envelope");
    const CCoord tallest = std::max(sliderAbove + 65 + height("low"), switchAbove + 45);
    // The origin (100, 50) is the one given to the constructor; a margin m is added on every side.
    EXPECT_EQ(panel.getViewSize(), CRect(100, 50, 100 + lastLabels + m, 50 + m + tallest + m));
    panel.detachPanel();
    background->forget();
}

TEST_F(LayoutTest, ThreeWayAndBipolarControlsShowTheirPositions) {
    // A control value v is shown as (v + 1) / 2: -1 gives 0, 0 gives 0.5, 1 gives 1, for three-way
    // and bipolar controls alike.
    const struct {
        float value;
        float shown;
    } cases[] = {{-1.f, 0.f}, {0.f, 0.5f}, {1.f, 1.f}};
    for (const auto& c : cases) {
        for (const char* name : {"octave_transpose", "dco_pwm_mod", "bender"})
            plugin->core().post({PluginChange::Kind::Control, indexOf(name), c.value});
        editor->idle();
        for (const char* name : {"octave_transpose", "dco_pwm_mod", "bender"})
            EXPECT_FLOAT_EQ(controlNamed(name)->getValue(), c.shown) << name << " at " << c.value;
    }
    // After reopening, the controls show the last posted value, 1, which is 1 on screen as well.
    reopen();
    EXPECT_FLOAT_EQ(controlNamed("octave_transpose")->getValue(), 1.f);
    EXPECT_FLOAT_EQ(controlNamed("bender")->getValue(), 1.f);
}

TEST_F(LayoutTest, HostAutomationMovesTheSliderWhileOpenAndShowsAfterReopening) {
    plugin->setParameter(kVcfFrq, 0.25f);
    editor->idle();
    EXPECT_FLOAT_EQ(controlNamed("vcf_frq")->getValue(), 0.25f);

    editor->close();
    plugin->setParameter(kVcfFrq, 0.75f);
    editor->idle();  // closed: nothing to show, nothing breaks
    EXPECT_FLOAT_EQ(plugin->core().control().value(kVcfFrq), 0.75f);
    ASSERT_TRUE(editor->openOffscreen());
    EXPECT_FLOAT_EQ(controlNamed("vcf_frq")->getValue(), 0.75f);

    // A program change reaches every control too.
    plugin->core().post({PluginChange::Kind::Control, kVcfFrq, 0.1f});
    editor->idle();
    EXPECT_FLOAT_EQ(controlNamed("vcf_frq")->getValue(), 0.1f);
    // Whatever program 0 holds, the slider must agree with the core's value once idle has run.
    plugin->setProgram(0);
    editor->idle();
    EXPECT_FLOAT_EQ(controlNamed("vcf_frq")->getValue(), plugin->core().control().value(kVcfFrq));
}

TEST_F(LayoutTest, SliderHandleSitsAtTheTopForOneAndAtTheBottomForZero) {
    auto* slider = dynamic_cast<Slider*>(controlNamed("vcf_frq"));
    ASSERT_NE(slider, nullptr);
    CBitmap handle(kSliderHandleBitmap);
    // The handle is 10 pixels high and moves from top 2 at value 1 to top 53 at value 0, a travel
    // of 51 pixels.
    for (const auto& [value, expected] : {std::pair{1.f, CRect(2, 2, 24, 12)}, std::pair{0.f, CRect(2, 53, 24, 63)}}) {
        slider->setValue(value);
        EXPECT_EQ(slider->drawnHandleRect(), expected) << "value " << value;
        frame()->redraw();
        const CRect inWindow = slider->getFrameRect();
        // Point (11, 5) lies inside the handle, so the window pixel there must match the same
        // pixel of the handle bitmap.
        EXPECT_EQ(frame()->getPixel(inWindow.left + expected.left + 11, inWindow.top + expected.top + 5),
                  handle.getPixel(11, 5))
            << "the handle is drawn where it belongs";
    }
}

}  // namespace
}  // namespace synth_b::test
