// The window as the layout table and the fixed controls place it.
#include <set>
#include <typeinfo>

#include "EditorFixture.h"

namespace editor_test {
namespace {

using synth_a::MarloxEditor;

class EditorLayoutTest : public EditorFixture {
protected:
    // Maps a row's container code to the view that must hold its control: the frame or one of the
    // two pages.
    CViewContainer* container(int32_t code) {
        switch (code) {
            case kInFrame: return &frame();
            case kInPage1: return editor().page(0);
            case kInPage2: return editor().page(1);
            // An unknown code gives null, so the parent comparison fails for that row.
            default: return nullptr;
        }
    }
};

TEST_F(EditorLayoutTest, WindowAndPages) {
    vst2::ERect* rect = nullptr;
    ASSERT_TRUE(editor().getRect(&rect));
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    // The window is 821 wide and 518 high.
    EXPECT_EQ(rect->bottom, 518);
    EXPECT_EQ(rect->right, 821);
    EXPECT_EQ(frame().getViewSize(), CRect(0, 0, 821, 518));
    // The page view starts 115 down, below the header, and each page fills 519 − 115 = 404 pixels
    // of height.
    EXPECT_EQ(editor().pageView()->getViewSize(), CRect(0, 115, 821, 519));
    EXPECT_EQ(editor().pageView()->getNbTabs(), 2);
    EXPECT_EQ(editor().pageView()->getCurrentSelectedTab(), 0);
    for (int32_t p = 0; p < 2; ++p) EXPECT_EQ(editor().page(p)->getViewSize(), CRect(0, 0, 821, 404));
    EXPECT_EQ(frame().getBackground()->getResourceId(), 10001);
    EXPECT_EQ(editor().page(0)->getBackground()->getResourceId(), 10021);
    EXPECT_EQ(editor().page(1)->getBackground()->getResourceId(), 10022);
}

// Hosts ask for the size before opening, and many never open: the editor
// knows its size from the start and builds everything at its first opening,
// showing the values set before it.
TEST(EditorBeforeOpening, KnowsItsSizeAndShowsEarlierChangesWhenFirstOpened) {
    constexpr int32_t kGain = 0;
    // This test has no fixture, so it clears the shared host log itself.
    hostCalls() = HostCalls();
    synth_a::MarloxVST plugin(recordingHost);
    auto* editor = dynamic_cast<MarloxEditor*>(plugin.getEditor());
    ASSERT_NE(editor, nullptr);
    vst2::ERect* rect = nullptr;
    ASSERT_TRUE(editor->getRect(&rect));
    EXPECT_EQ(CRect(rect->left, rect->top, rect->right, rect->bottom), CRect(0, 0, 821, 518));
    // The size is known before opening, but no controls exist until the first opening.
    EXPECT_EQ(editor->parameterControl(kGain), nullptr);

    plugin.setParameter(kGain, 0.625f);
    ASSERT_TRUE(editor->openOffscreen());
    // A value set before the first opening appears once the controls are built.
    EXPECT_FLOAT_EQ(editor->parameterControl(kGain)->getValue(), 0.625f);
    EXPECT_EQ(editor->getFrame()->getBackground()->getResourceId(), 10001);
    editor->close();
    // Closing drops the controls again.
    EXPECT_EQ(editor->parameterControl(kGain), nullptr);
}

// Rows from every kind and container, at design positions converted by 0.8 and truncated.
TEST_F(EditorLayoutTest, RowsLandAtTheirTruncatedPositions) {
    struct Case {
        int32_t tag;
        int32_t container;
        CRect expected;
    };
    // Design coordinates are scaled by 0.8 and truncated. For example, 90 × 0.8 = 72 and 18 × 0.8
    // = 14.4 → 14; a 20×14 menu at design 90, 102 becomes 16×11 at 72, 81, so it spans 72..88 and
    // 81..92.
    const Case cases[] = {
        {0, kInFrame, {72, 14, 98, 40}},       // first header knob, design 90, 18
        {6, kInFrame, {72, 81, 88, 92}},       // menu 20×14 at design 90, 102
        {1, kInFrame, {385, 24, 423, 35}},     // menu 48×14 at design 482, 30
        {243, kInFrame, {288, 20, 304, 36}},   // on/off at design 360, 26
        {35, kInPage1, {763, 14, 789, 40}},    // rightmost knob, design 954, 18
        {152, kInPage1, {396, 193, 408, 313}}, // vertical slider, design 496, 242
        {37, kInPage1, {368, 24, 412, 35}},    // menu 55×14 at design 460, 30
        {231, kInPage2, {532, 254, 604, 265}}, // horizontal slider, design 666, 318
        {108, kInPage2, {349, 36, 365, 52}},   // fifth pattern step, design 437, 46
        {135, kInPage2, {760, 36, 776, 52}},   // last pattern step, design 950, 46
        {94, kInPage2, {302, 8, 350, 19}},     // menu 60×14 at design 378, 10
    };
    for (const Case& c : cases) {
        CControl* control = editor().parameterControl(c.tag);
        ASSERT_NE(control, nullptr) << c.tag;
        EXPECT_EQ(control->getViewSize(), c.expected) << "parameter " << c.tag;
        EXPECT_EQ(control->getParentView(), container(c.container)) << "parameter " << c.tag;
    }
}

TEST_F(EditorLayoutTest, EveryRowIsOneControlInsideItsContainer) {
    std::set<int32_t> tags;
    // The layout table ends with a row of kind kLayoutEnd, which is not itself checked.
    for (const ControlLayoutEntry* row = kControlLayout; row->kind != kLayoutEnd; ++row) {
        CControl* control = editor().parameterControl(row->tag);
        ASSERT_NE(control, nullptr) << row->tag;
        // insert reports false for a tag it already holds, which catches two rows naming the same
        // parameter.
        EXPECT_TRUE(tags.insert(row->tag).second) << "two rows for " << row->tag;
        EXPECT_EQ(control->getTag(), row->tag);
        CViewContainer* parent = container(row->container);
        ASSERT_EQ(control->getParentView(), parent) << row->tag;
        const CRect& r = control->getViewSize();
        // View sizes are relative to the parent, so the bounds start at 0, 0.
        const CRect bounds(0, 0, parent->getWidth(), parent->getHeight());
        EXPECT_TRUE(r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right &&
                    r.bottom <= bounds.bottom)
            << "parameter " << row->tag << " lies outside its container";
        // Multiplying before dividing applies 0.8 before truncating: 437 × 4 / 5 = 349. Dividing
        // first would give 437 / 5 × 4 = 348.
        const CCoord x = row->x * 4 / 5, y = row->y * 4 / 5;
        EXPECT_EQ(r.left, x) << row->tag;
        EXPECT_EQ(r.top, y) << row->tag;
        switch (row->kind) {
            case kKnob:
                EXPECT_NE(dynamic_cast<CAnimKnob*>(control), nullptr);
                // Knobs, sliders and on/off buttons have fixed sizes; only menus take their size
                // from the row's w and h.
                EXPECT_EQ(r, CRect(x, y, x + 26, y + 26));
                break;
            case kVerticalSlider:
                EXPECT_NE(dynamic_cast<CVerticalSlider*>(control), nullptr);
                EXPECT_EQ(r, CRect(x, y, x + 12, y + 120));
                break;
            case kHorizontalSlider:
                EXPECT_NE(dynamic_cast<CHorizontalSlider*>(control), nullptr);
                EXPECT_EQ(r, CRect(x, y, x + 72, y + 11));
                break;
            case kPopupMenu: {
                auto* menu = dynamic_cast<COptionMenu*>(control);
                ASSERT_NE(menu, nullptr) << row->tag;
                EXPECT_EQ(r, CRect(x, y, x + row->w * 4 / 5, y + row->h * 4 / 5));
                // A menu's scale is its entry count minus one, the highest entry index.
                EXPECT_EQ(static_cast<float>(menu->getNbEntries() - 1), row->scale) << row->tag;
                break;
            }
            case kOnOffButton:
                EXPECT_NE(dynamic_cast<COnOffButton*>(control), nullptr);
                EXPECT_EQ(r, CRect(x, y, x + 16, y + 16));
                break;
            default: ADD_FAILURE() << "unknown kind " << row->kind;
        }
    }
    // 244 distinct tags, one per row.
    EXPECT_EQ(tags.size(), 244u);
    // The same indices the controls test writes without any control behind them.
    for (int32_t missing : {17, 25, 96, 102, 238}) {
        EXPECT_EQ(editor().parameterControl(missing), nullptr) << missing;
        EXPECT_EQ(tags.count(missing), 0u);
    }
}

TEST_F(EditorLayoutTest, MenuEntriesAreThePiecesOfTheirList) {
    auto* oscillatorWave = dynamic_cast<COptionMenu*>(editor().parameterControl(18));
    ASSERT_NE(oscillatorWave, nullptr);
    // The list gives 14 entries, indexed 0 to 13.
    ASSERT_EQ(oscillatorWave->getNbEntries(), 14);
    EXPECT_EQ(oscillatorWave->getEntry(0), "off");
    EXPECT_EQ(oscillatorWave->getEntry(2), "saw up");
    EXPECT_EQ(oscillatorWave->getEntry(13), "wave8");
    auto* noteOrder = dynamic_cast<COptionMenu*>(editor().parameterControl(100));
    ASSERT_NE(noteOrder, nullptr);
    ASSERT_EQ(noteOrder->getNbEntries(), 4);
    EXPECT_EQ(noteOrder->getEntry(3), "Low to high");
}

TEST_F(EditorLayoutTest, FixedControls) {
    struct Kick {
        CCoord left;
        int32_t tag;
    };
    // The kick buttons are 25 pixels apart from 512 to 762, each 24×24 at y 30. Their tags do not
    // follow left-to-right order.
    const Kick kicks[] = {{512, 1002}, {537, 1005}, {562, 1006}, {587, 1007}, {612, 1008}, {637, 1003},
                          {662, 1004}, {687, 1009}, {712, 1010}, {737, 1000}, {762, 1001}};
    for (const Kick& k : kicks) {
        CControl* button = editor().commandControl(k.tag);
        ASSERT_NE(dynamic_cast<CKickButton*>(button), nullptr) << k.tag;
        EXPECT_EQ(button->getViewSize(), CRect(k.left, 30, k.left + 24, 54)) << k.tag;
        EXPECT_EQ(button->getParentView(), &frame());
    }
    CControl* pageSwitch = editor().commandControl(MarloxEditor::kPageSwitchTag);
    ASSERT_NE(dynamic_cast<CKickButton*>(pageSwitch), nullptr);
    EXPECT_EQ(pageSwitch->getViewSize(), CRect(648, 99, 712, 115));
    // The value display spans x 550..650 and the text field 600..700, so the two overlap.
    EXPECT_EQ(editor().valueDisplay()->getViewSize(), CRect(550, 10, 650, 24));
    EXPECT_EQ(editor().textField()->getViewSize(), CRect(600, 10, 700, 24));
    EXPECT_EQ(editor().textField()->getText(), "");
    // The about area covers 762..786 by 30..54, the same rect as the last kick button.
    EXPECT_EQ(editor().aboutArea()->getViewSize(), CRect(762, 30, 786, 54));

    // The text field lies above the value display, the about area above INFO.
    auto indexInFrame = [&](CView* view) {
        for (int32_t i = 0; i < frame().getNbViews(); ++i)
            if (frame().getView(i) == view) return i;
        return -1;
    };
    // Where views overlap, their order in the frame decides which lies above, so each pair is
    // checked by its index.
    EXPECT_LT(indexInFrame(editor().valueDisplay()), indexInFrame(editor().textField()));
    EXPECT_LT(indexInFrame(editor().commandControl(MarloxEditor::kInfoTag)), indexInFrame(editor().aboutArea()));
}

}  // namespace
}  // namespace editor_test
