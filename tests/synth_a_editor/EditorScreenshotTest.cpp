// Pictures of both pages, for the documentation and for a look at the artwork
// under the controls.
#include "EditorFixture.h"

namespace editor_test {
namespace {

using synth_a::MarloxEditor;

class EditorScreenshotTest : public EditorFixture {};

TEST_F(EditorScreenshotTest, BothPages) {
    editor().idle();
    ASSERT_TRUE(frame().saveScreenshot("synth_a_editor_page1.png"));
    const CColor page1 = frame().getPixel(400, 300);
    pressCommand(MarloxEditor::kPageSwitchTag);
    editor().idle();
    ASSERT_TRUE(frame().saveScreenshot("synth_a_editor_page2.png"));
    // Below the header the two pages differ; the header stays.
    bool differs = false;
    for (CCoord y = 130; y < 510 && !differs; y += 7)
        for (CCoord x = 5; x < 815 && !differs; x += 7) differs = frame().getPixel(x, y) != page1 || differs;
    EXPECT_TRUE(differs);
    EXPECT_EQ(frame().getPixel(5, 5), frame().getBackground()->getPixel(5, 5));
}

}  // namespace
}  // namespace editor_test
