// Value mapping and mouse behaviour of the kit's controls, driven off screen.
#include <cmath>

#include "GuiFixture.h"
#include "TestArtwork.h"

using ControlsTest = GuiFixture;

TEST_F(ControlsTest, LinearKnobFollowsVerticalAndHorizontalDragAndReportsTheGesture) {
    const CPoint start = centre(DemoEditor::kKnobRect);
    press(start);
    move(CPoint(start.h, start.v - 50));  // up: a quarter of the 200-pixel range
    EXPECT_NEAR(plugin->getParameter(kGain), 0.25f, 1e-6f);
    move(CPoint(start.h + 50, start.v - 50));  // right adds as much again
    EXPECT_NEAR(plugin->getParameter(kGain), 0.5f, 1e-6f);
    move(CPoint(start.h, start.v - 400));  // far beyond the end
    EXPECT_FLOAT_EQ(plugin->getParameter(kGain), 1.f);
    release(CPoint(start.h, start.v - 400));

    const HostRecord& host = hostRecord();
    EXPECT_EQ(host.beginEdits, std::vector<int32_t>{kGain});
    EXPECT_EQ(host.endEdits, std::vector<int32_t>{kGain});
    ASSERT_FALSE(host.automated.empty());
    EXPECT_FLOAT_EQ(host.automated.back().second, 1.f);

    // Shift drags ten times finer.
    drag(start, CPoint(start.h, start.v + 100), kLButton | kShift);
    EXPECT_NEAR(plugin->getParameter(kGain), 0.95f, 1e-5f);
}

TEST_F(ControlsTest, KnobShowsTheFilmStripFrameOfItsValueWithTransparentCorners) {
    struct Case {
        float value;
        int32_t frame;
    };
    for (const Case c : {Case{0.f, 0}, Case{0.5f, 5}, Case{0.94f, 8}, Case{1.f, 9}}) {
        plugin->setParameter(kGain, c.value);
        editor->idle();
        const CRect r = DemoEditor::kKnobRect;
        EXPECT_EQ(frame->getPixel(r.left + 10, r.top + 10), test_artwork::knobFrameColor(c.frame)) << c.value;
        // Magenta corners let the background through.
        EXPECT_EQ(frame->getPixel(r.left, r.top), test_artwork::kBackgroundColor) << c.value;
    }
}

TEST_F(ControlsTest, SliderMovesOnlyWhenTheHandleIsGrabbed) {
    plugin->setParameter(kCutoff, 0.f);
    auto* slider = static_cast<CSlider*>(editor->control(kCutoff));
    const CRect handle = slider->getHandleRect();
    EXPECT_EQ(handle, CRect(70, DemoEditor::kSliderBottom, 82, DemoEditor::kSliderBottom + 10));

    // Free click is off: a click on the body beside the handle changes nothing.
    click(CPoint(75, 40));
    drag(CPoint(75, 40), CPoint(75, 30));
    EXPECT_FLOAT_EQ(plugin->getParameter(kCutoff), 0.f);
    EXPECT_TRUE(hostRecord().beginEdits.empty());

    // Grabbed, the handle keeps its distance to the pointer: 45 of 90 pixels up is half.
    const CPoint grab(75, handle.top + 3);
    drag(grab, CPoint(75, grab.v - 45));
    EXPECT_NEAR(plugin->getParameter(kCutoff), 0.5f, 1e-6f);
    EXPECT_EQ(slider->getHandleRect().top, DemoEditor::kSliderTop + 45);
    EXPECT_EQ(hostRecord().beginEdits, std::vector<int32_t>{kCutoff});

    // Dragging past the top stops at 1.
    const CPoint again(75, slider->getHandleRect().top + 1);
    drag(again, CPoint(75, -200));
    EXPECT_FLOAT_EQ(plugin->getParameter(kCutoff), 1.f);
    editor->idle();
    EXPECT_EQ(frame->getPixel(75, DemoEditor::kSliderTop + 5), test_artwork::kHandleColor);
}

TEST_F(ControlsTest, VerticalSwitchPicksThePositionUnderThePointer) {
    struct Case {
        CCoord y;
        float value;
        CColor shown;
    };
    const Case cases[] = {{DemoEditor::kSwitchRect.top + 2, 0.f, test_artwork::kSwitchColors[0]},
                          {DemoEditor::kSwitchRect.top + 15, 0.5f, test_artwork::kSwitchColors[1]},
                          {DemoEditor::kSwitchRect.bottom - 1, 1.f, test_artwork::kSwitchColors[2]}};
    for (const Case& c : cases) {
        click(CPoint(108, c.y));
        EXPECT_FLOAT_EQ(plugin->getParameter(kMode), c.value) << c.y;
        editor->idle();
        EXPECT_EQ(frame->getPixel(108, DemoEditor::kSwitchRect.top + 10), c.shown) << c.y;
    }
    // Dragging across moves it through the positions.
    drag(CPoint(108, DemoEditor::kSwitchRect.bottom - 2), CPoint(108, DemoEditor::kSwitchRect.top - 30));
    EXPECT_FLOAT_EQ(plugin->getParameter(kMode), 0.f);
}

TEST_F(ControlsTest, OnOffButtonTogglesOnEachPress) {
    const CPoint where = centre(DemoEditor::kOnOffRect);
    click(where);
    EXPECT_FLOAT_EQ(plugin->getParameter(kActive), 1.f);
    editor->idle();
    EXPECT_EQ(frame->getPixel(where.h, where.v), test_artwork::kOnOffOn);
    click(where);
    EXPECT_FLOAT_EQ(plugin->getParameter(kActive), 0.f);
    editor->idle();
    EXPECT_EQ(frame->getPixel(where.h, where.v), test_artwork::kOnOffOff);
    EXPECT_EQ(hostRecord().beginEdits.size(), 2u);
}

TEST_F(ControlsTest, KickButtonIsOnWhilePressedAndSendsNoGestureForItsCommandTag) {
    const CPoint where = centre(DemoEditor::kKickRect);
    press(where);
    EXPECT_EQ(editor->changes, (std::vector<std::pair<int32_t, float>>{{kKickTag, 1.f}}));
    editor->idle();
    EXPECT_EQ(frame->getPixel(where.h, where.v), kWhiteCColor);
    // Off the button it lets go, back on it presses again.
    move(CPoint(where.h + 100, where.v));
    move(where);
    release(where);
    EXPECT_EQ(editor->changes,
              (std::vector<std::pair<int32_t, float>>{{kKickTag, 1.f}, {kKickTag, 0.f}, {kKickTag, 1.f}, {kKickTag, 0.f}}));
    editor->idle();
    EXPECT_EQ(frame->getPixel(where.h, where.v), kGreyCColor);
    // The command tag is no parameter, so the host hears nothing of it.
    EXPECT_TRUE(hostRecord().beginEdits.empty());
}

TEST_F(ControlsTest, OptionMenuOpensAListAndSetsThePickedEntry) {
    auto* menu = static_cast<COptionMenu*>(editor->control(kWave));
    plugin->setParameter(kWave, 0.25f);
    EXPECT_EQ(menu->getCurrent(), 1);
    EXPECT_EQ(menu->getDisplayText(), "1");

    click(centre(DemoEditor::kMenuRect));
    ASSERT_TRUE(menu->isPopupOpen());
    editor->idle();
    const CRect entry = menu->getPopupEntryRect(4);
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_GE(entry.top, DemoEditor::kMenuRect.bottom);  // the list opens below the menu
    frame->saveScreenshot("option_menu_open.png");
    click(centre(entry));
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getCurrent(), 4);
    EXPECT_FLOAT_EQ(plugin->getParameter(kWave), 1.f);
    EXPECT_EQ(menu->getDisplayText(), "4");

    // A click beside the list closes it unchanged, and the click reaches nothing else.
    click(centre(DemoEditor::kMenuRect));
    ASSERT_TRUE(menu->isPopupOpen());
    click(centre(DemoEditor::kOnOffRect));
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getCurrent(), 4);
    EXPECT_FLOAT_EQ(plugin->getParameter(kActive), 0.f);
}

TEST_F(ControlsTest, TextEditCommitsTypedTextOnEnterAndRestoresOnEscape) {
    auto* text = static_cast<CTextEdit*>(editor->control(kTextTag));
    typeKey('x');  // no field has the focus yet
    EXPECT_EQ(text->getText(), "");

    click(centre(DemoEditor::kTextRect));
    ASSERT_TRUE(text->isEditingText());
    for (char c : std::string("Pad 2")) typeKey(c);
    typeKey(0, VKEY_BACK);
    typeKey('3');
    EXPECT_EQ(text->getText(), "");  // nothing is committed while typing
    typeKey(0, VKEY_RETURN);
    EXPECT_FALSE(text->isEditingText());
    EXPECT_EQ(text->getText(), "Pad 3");
    EXPECT_EQ(editor->committedText, "Pad 3");

    click(centre(DemoEditor::kTextRect));
    typeKey('!');
    typeKey(0, VKEY_ESCAPE);
    EXPECT_EQ(text->getText(), "Pad 3");

    // A click elsewhere commits as well.
    click(centre(DemoEditor::kTextRect));
    typeKey('!');
    click(CPoint(390, 290));
    EXPECT_EQ(editor->committedText, "Pad 3!");
}

TEST_F(ControlsTest, ValueDisplayShowsTheLastUserChangeWithTwoDecimals) {
    click(CPoint(108, DemoEditor::kSwitchRect.top + 15));
    EXPECT_EQ(editor->display()->getDisplayText(), "0.50");
    click(centre(DemoEditor::kMenuRect));
    click(centre(static_cast<COptionMenu*>(editor->control(kWave))->getPopupEntryRect(3)));
    EXPECT_EQ(editor->display()->getDisplayText(), "3.00");
    plugin->setParameter(kGain, 0.53f);  // host changes do not reach the display
    EXPECT_EQ(editor->display()->getDisplayText(), "3.00");
}

TEST_F(ControlsTest, SplashScreenShowsItsPictureUntilClicked) {
    click(centre(DemoEditor::kSplashRect));
    ASSERT_NE(frame->getModalView(), nullptr);
    EXPECT_EQ(frame->getModalView()->getViewSize(), CRect(50, 50, 350, 250));
    // While shown it takes every click inside it; controls under it stay untouched.
    click(CPoint(60, 60));
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_EQ(editor->changes, (std::vector<std::pair<int32_t, float>>{{kSplashTag, 1.f}, {kSplashTag, 0.f}}));
}

TEST_F(ControlsTest, ClosingAndReopeningRebuildsTheControlsFromThePlugin) {
    plugin->setParameter(kActive, 1.f);
    editor->close();
    EXPECT_EQ(editor->getFrame(), nullptr);
    plugin->setParameter(kGain, 0.5f);  // closed: nothing to update
    ASSERT_TRUE(editor->openOffscreen());
    EXPECT_FLOAT_EQ(editor->control(kGain)->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(editor->control(kActive)->getValue(), 1.f);
    // Opened again without a close: a new window replaces the old one.
    ASSERT_TRUE(editor->openOffscreen());
    EXPECT_EQ(editor->getFrame()->getNbViews(), 9);
}

TEST_F(ControlsTest, WheelMovesKnobsAndSlidersOnly) {
    frame->onWheel(centre(DemoEditor::kKnobRect), 2.f, CButtonState());
    EXPECT_NEAR(plugin->getParameter(kGain), 0.2f, 1e-6f);
    frame->onWheel(centre(DemoEditor::kKnobRect), -1.f, CButtonState(kShift));
    EXPECT_NEAR(plugin->getParameter(kGain), 0.19f, 1e-6f);
    frame->onWheel(CPoint(75, 60), 1.f, CButtonState());
    EXPECT_NEAR(plugin->getParameter(kCutoff), 0.1f, 1e-6f);
    // Menus and buttons keep their whole-numbered values.
    frame->onWheel(centre(DemoEditor::kMenuRect), 1.f, CButtonState());
    frame->onWheel(centre(DemoEditor::kOnOffRect), 1.f, CButtonState());
    EXPECT_FLOAT_EQ(plugin->getParameter(kWave), 0.f);
    EXPECT_FLOAT_EQ(plugin->getParameter(kActive), 0.f);
    EXPECT_EQ(hostRecord().beginEdits, (std::vector<int32_t>{kGain, kGain, kCutoff}));
}

TEST_F(ControlsTest, LongMenuListStaysInsideTheWindow) {
    auto* menu = new COptionMenu(CRect(300, 250, 380, 262), editor, 200);
    for (int i = 1; i <= 40; ++i) menu->addEntry(std::to_string(i).c_str());
    frame->addView(menu);
    click(CPoint(340, 255));
    ASSERT_TRUE(menu->isPopupOpen());
    const CRect list = menu->getPopupRect();
    EXPECT_GE(list.left, 0);
    EXPECT_GE(list.top, 0);
    EXPECT_LE(list.right, 400);
    EXPECT_LE(list.bottom, 300);
    // Every entry can be reached, the last one too.
    const CRect last = menu->getPopupEntryRect(39);
    EXPECT_TRUE(list.rectOverlap(last));
    click(centre(last));
    EXPECT_EQ(menu->getCurrent(), 39);
    EXPECT_FLOAT_EQ(editor->changes.back().second, 39.f);
}
