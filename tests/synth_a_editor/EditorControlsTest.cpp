// Values between the controls and the plug-in, both ways; the value display,
// the page switch and the about area.
#include <array>
#include <atomic>
#include <thread>

#include "EditorFixture.h"

namespace editor_test {
namespace {

using synth_a::MarloxEditor;

// Parameter indices, used both with the plug-in's get/setParameter and with the editor's
// parameterControl.
constexpr int32_t kGain = 0;
constexpr int32_t kOsc1AmpLfo = 27;  // menu "off;1;2;3;4"
constexpr int32_t kLfo1Rate = 138;   // page 1 knob
constexpr int32_t kEnv1Attack = 152; // page 1 vertical slider

class EditorControlsTest : public EditorFixture {};

TEST_F(EditorControlsTest, MenuShowsEntryOfTheValueAndSendsTheEntrysValue) {
    auto* menu = dynamic_cast<COptionMenu*>(editor().parameterControl(kOsc1AmpLfo));
    ASSERT_NE(menu, nullptr);
    // With five entries the menu steps by a quarter: 0.25 × 4 selects entry 1, whose text is "1".
    plugin().setParameter(kOsc1AmpLfo, 0.25f);
    EXPECT_EQ(menu->getCurrent(), 1);
    EXPECT_EQ(menu->getDisplayText(), "1");

    menu->openPopup();
    ASSERT_TRUE(menu->isPopupOpen());
    clickCentre(menu->getPopupEntryRect(4));  // "4"
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getDisplayText(), "4");
    // Entry 4 reaches the plug-in normalised as 4 / 4 = 1, while the value display shows the
    // menu's own value, 4.
    EXPECT_FLOAT_EQ(plugin().getParameter(kOsc1AmpLfo), 1.f);
    EXPECT_EQ(editor().valueDisplay()->getDisplayText(), "4.00") << "the display shows the control value";
}

TEST_F(EditorControlsTest, KnobDragChangesTheParameterWithoutAutomation) {
    plugin().setParameter(kLfo1Rate, 0.2f);
    CControl* knob = editor().parameterControl(kLfo1Rate);
    ASSERT_NE(knob, nullptr);
    const CPoint from = centreOf(knob->getFrameRect());
    drag(from, CPoint(from.h, from.v - 40));  // linear mode: 200 pixels for the whole range
    // 40 of 200 pixels adds 0.2 to the starting 0.2, giving 0.4.
    EXPECT_NEAR(plugin().getParameter(kLfo1Rate), 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(knob->getValue(), plugin().getParameter(kLfo1Rate));
    // Any call to the host's automate would have been logged by recordingHost, so an empty log
    // means none was made.
    EXPECT_TRUE(hostCalls().automated.empty()) << "the editor writes with the plain setParameter";
}

TEST_F(EditorControlsTest, SliderClickBesideTheHandleDoesNotMoveIt) {
    plugin().setParameter(kEnv1Attack, 0.f);
    CControl* slider = editor().parameterControl(kEnv1Attack);
    ASSERT_NE(slider, nullptr);
    const CRect r = slider->getFrameRect();
    // At value 0 the handle sits at the bottom, so this click lands well away from it and must not
    // make the value jump.
    click(CPoint(r.left + 6, r.top + 5));  // near the top, far from the handle at the bottom
    EXPECT_FLOAT_EQ(plugin().getParameter(kEnv1Attack), 0.f);
    const CRect handle = static_cast<CSlider*>(slider)->getHandleRect();
    // The handle's top is 110 below the top of the 120-pixel-high slider, which is where value 0
    // places it.
    EXPECT_EQ(handle.top, slider->getViewSize().top + 110) << "value 0 at the bottom of the travel";
}

TEST_F(EditorControlsTest, ValueDisplayFollowsTheMouseAndIgnoresAutomation) {
    plugin().setParameter(kGain, 0.5f);
    CControl* knob = editor().parameterControl(kGain);
    const CPoint from = centreOf(knob->getFrameRect());
    drag(from, CPoint(from.h, from.v - 6));
    const float moved = knob->getValue();
    EXPECT_FLOAT_EQ(editor().valueDisplay()->getValue(), moved);
    char expected[16];
    // The display formats its value with two decimals, so the expected text is built the same way.
    std::snprintf(expected, sizeof expected, "%.2f", moved);
    EXPECT_EQ(editor().valueDisplay()->getDisplayText(), expected);

    // A write coming from the plug-in side counts as automation: the control follows it, but the
    // value display keeps the last value the mouse set.
    plugin().setParameter(kLfo1Rate, 0.9f);
    EXPECT_FLOAT_EQ(editor().parameterControl(kLfo1Rate)->getValue(), 0.9f);
    EXPECT_FLOAT_EQ(editor().valueDisplay()->getValue(), moved) << "automation leaves the display alone";
}

TEST_F(EditorControlsTest, AutomationWhileClosedShowsAfterReopening) {
    // Closing removes the frame and every control along with it.
    editor().close();
    EXPECT_EQ(editor().getFrame(), nullptr);
    // With the window closed the controls are gone: nothing may touch them.
    plugin().setParameter(kGain, 0.7f);
    plugin().setParameter(kOsc1AmpLfo, 0.75f);
    // An idle call while closed must not touch the controls that no longer exist.
    editor().idle();
    EXPECT_EQ(editor().parameterControl(kGain), nullptr);

    ASSERT_TRUE(instance->reopen());
    EXPECT_FLOAT_EQ(editor().parameterControl(kGain)->getValue(), 0.7f);
    // 0.75 × 4 selects entry 3 of the five-entry menu.
    EXPECT_EQ(static_cast<COptionMenu*>(editor().parameterControl(kOsc1AmpLfo))->getCurrent(), 3);
}

// A host automating from its own thread while the user closes and opens the
// window: no write may reach a control that is being destroyed.
TEST_F(EditorControlsTest, AutomationFromAnotherThreadWhileTheWindowOpensAndCloses) {
    std::atomic<bool> stop{false};
    std::thread host([&] {
        // The host thread writes to every parameter in turn, so writes reach controls on both
        // pages while the window is torn down and rebuilt.
        for (int32_t n = 0; !stop.load(); ++n) plugin().setParameter(n % MarloxEditor::kParameters, 0.5f);
    });
    for (int i = 0; i < 8; ++i) {
        editor().close();
        ASSERT_TRUE(instance->reopen());
    }
    stop.store(true);
    host.join();
    // After the last reopening, a write must still reach the newly built control.
    plugin().setParameter(kGain, 0.25f);
    EXPECT_FLOAT_EQ(editor().parameterControl(kGain)->getValue(), 0.25f);
}

TEST_F(EditorControlsTest, ParametersWithoutControlsStillWork) {
    // These indices have no control in the layout, but the plug-in still stores and returns their
    // values.
    for (int32_t index : {17, 25, 96, 102, 238}) {
        plugin().setParameter(index, 0.375f);
        EXPECT_FLOAT_EQ(plugin().getParameter(index), 0.375f) << index;
    }
}

TEST_F(EditorControlsTest, ProgramChangeRefreshesEveryControl) {
    plugin().setProgram(3);
    // These writes go into program 3, which is the current program at this point.
    plugin().setParameter(kGain, 0.125f);
    plugin().setParameter(kOsc1AmpLfo, 0.5f);
    plugin().setProgram(0);
    // Switching program must refresh the controls to that program's stored values.
    EXPECT_FLOAT_EQ(editor().parameterControl(kGain)->getValue(), plugin().getParameter(kGain));
    plugin().setProgram(3);
    EXPECT_FLOAT_EQ(editor().parameterControl(kGain)->getValue(), 0.125f);
    // 0.5 × 4 selects entry 2 of the five-entry menu.
    EXPECT_EQ(static_cast<COptionMenu*>(editor().parameterControl(kOsc1AmpLfo))->getCurrent(), 2);
}

TEST_F(EditorControlsTest, PageSwitchTogglesAndSurvivesReopening) {
    pressCommand(MarloxEditor::kPageSwitchTag);
    EXPECT_EQ(editor().selectedPage(), 1);
    EXPECT_EQ(editor().pageView()->getCurrentSelectedTab(), 1);

    // The chosen page survives the window being destroyed and rebuilt.
    ASSERT_TRUE(instance->reopen());
    EXPECT_EQ(editor().pageView()->getCurrentSelectedTab(), 1);
    // Page 2's controls take the mouse now.
    CControl* combOn = editor().parameterControl(201);
    clickCentre(combOn->getFrameRect());
    EXPECT_FLOAT_EQ(plugin().getParameter(201), combOn->getValue());

    pressCommand(MarloxEditor::kPageSwitchTag);
    EXPECT_EQ(editor().selectedPage(), 0);
    EXPECT_EQ(editor().pageView()->getCurrentSelectedTab(), 0);
}

TEST_F(EditorControlsTest, AboutAreaShowsThePictureAndChangesNothing) {
    // Every parameter and the program are saved first, so that anything the about area changed
    // would show up afterwards.
    std::array<float, MarloxEditor::kParameters> before{};
    for (int32_t i = 0; i < MarloxEditor::kParameters; ++i) before[i] = plugin().getParameter(i);
    const int32_t program = plugin().getProgram();

    clickCentre(editor().aboutArea()->getFrameRect());
    EXPECT_TRUE(editor().aboutArea()->isShown());
    ASSERT_NE(frame().getModalView(), nullptr);
    EXPECT_EQ(frame().getModalView()->getFrameRect(), CRect(100, 50, 540, 350));
    // Clicking inside the picture's own rect dismisses it.
    clickCentre(CRect(100, 50, 540, 350));
    EXPECT_FALSE(editor().aboutArea()->isShown());

    for (int32_t i = 0; i < MarloxEditor::kParameters; ++i) EXPECT_EQ(plugin().getParameter(i), before[i]) << i;
    EXPECT_EQ(plugin().getProgram(), program);
}

TEST_F(EditorControlsTest, KeysAreNotHandled) {
    vst2::VstKeyCode key{'a', 0, 0};
    // false tells the caller the editor did not handle the key.
    EXPECT_FALSE(editor().onKeyDown(key));
    EXPECT_FALSE(editor().onKeyUp(key));
}

}  // namespace
}  // namespace editor_test
