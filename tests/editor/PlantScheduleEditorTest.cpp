// The plant schedule follows the editor: symbols placed with the insert tool
// count, a deleted one stops counting and comes back with the undo.
#include "EditorTestSupport.h"

#include "drawing/model/ImageList.h"
#include "drawing/model/PlantSchedule.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace {

struct ScheduleEditor : Editor {
    ScheduleEditor()
    {
        images.BytesCode = plan.bytesPerPixel();
        state.SetImageList(&images);
    }
    // The clip-art browser's choice, then one click of the insert tool.
    void placeSymbol(const QString& item, int x, int y)
    {
        Bitmap picture(6, 6, pixfmt::Bits24);
        picture.canvas().setBrushColour(0x00A000);
        picture.canvas().fillRect(QRect(1, 1, 4, 4));
        images.SetWorkImageFromClipArt(picture, "Trees", plan.bytesPerPixel(), item);
        state.SelectTool(ToolCode::Insert);
        state.MousePress(MouseButton::Left, L, x, y);
        state.MousePress(MouseButton::Right, ShiftRight, x, y);
    }
    int count(const QString& item) const { return PlantSchedule::FromPlan(list, images).CountOf("Trees", item); }

    O_ImageList images;
};

TEST(PlantScheduleEditorTest, SevenAndThreeThenSixAfterADeleteAndSevenAfterItsUndo)
{
    ScheduleEditor ed;
    for (int n = 0; n < 7; ++n)
        ed.placeSymbol("oak01", 10 + 20 * n, 20);
    for (int n = 0; n < 3; ++n)
        ed.placeSymbol("ash02", 10 + 20 * n, 80);
    ASSERT_EQ(ed.list.Count(), 10);
    EXPECT_EQ(ed.count("oak01"), 7);
    EXPECT_EQ(ed.count("ash02"), 3);
    // One clip-art reference per item, however often it is placed.
    EXPECT_EQ(ed.images.ClipArtCount(), 2);

    ed.state.SelectTool(ToolCode::SelectObject);
    ed.state.MousePress(MouseButton::Left, L, 52, 22);
    ed.state.MouseRelease(MouseButton::Left, 0, 52, 22);
    ASSERT_EQ(ed.state.SelectedIndex, 2);
    ASSERT_TRUE(ed.state.ApplyToSelected(EditorState::SelectionCommand::Delete).Ok);
    EXPECT_EQ(ed.count("oak01"), 6);
    EXPECT_EQ(ed.count("ash02"), 3);

    ASSERT_TRUE(ed.state.Undo().Ok);
    EXPECT_EQ(ed.count("oak01"), 7);
    const PlantSchedule schedule = PlantSchedule::FromPlan(ed.list, ed.images);
    const PlantScheduleItem* oak = schedule.Find("Trees", "oak01");
    ASSERT_NE(oak, nullptr);
    EXPECT_EQ(oak->objectIndices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

} // namespace
