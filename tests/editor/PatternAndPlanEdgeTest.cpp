// The pattern tool fills with the work image, and presses beside the plan.
#include "EditorTestSupport.h"

#include "drawing/items/Fill.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/ImageList.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace {

// A 4 x 4 picture of two colours in stripes two pixels wide.
Bitmap stripes(Colour a, Colour b)
{
    Bitmap picture(4, 4, pixfmt::Bits24);
    picture.canvas().setBrushColour(a);
    picture.canvas().fillRect(QRect(0, 0, 4, 4));
    picture.canvas().setBrushColour(b);
    picture.canvas().fillRect(QRect(2, 0, 2, 4));
    return picture;
}

int pixelsOf(const Bitmap& b, Colour c)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) == c;
    return n;
}

TEST(EditorPattern, FillsWithTheWorkImageAndSavesItsIndex)
{
    Editor ed;
    O_ImageList images;
    ed.state.SetImageList(&images);
    images.SetWorkImage(stripes(0x00C000, 0x804000), 3);
    ASSERT_TRUE(ed.state.SelectTool(ToolCode::Pattern).Ok);
    const EditorResult r = ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 75);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ASSERT_EQ(ed.list.Count(), 1);
    auto* fill = dynamic_cast<OL_Fill*>(ed.list.Item(0));
    ASSERT_NE(fill, nullptr);
    // The work image joined the image list and the fill names it.
    EXPECT_EQ(images.ImageCount(), 1);
    EXPECT_TRUE(images.HasWorkIndex());
    EXPECT_EQ(fill->PatternIndex, images.WorkIndex());
    // Both colours of the picture, none of the current colour.
    EXPECT_GT(pixelsOf(ed.plan, 0x00C000), 1000);
    EXPECT_GT(pixelsOf(ed.plan, 0x804000), 1000);
    EXPECT_EQ(pixelsOf(ed.plan, ed.state.Options().CurrentColour), 0);
    EXPECT_TRUE(itemtest::samePixels(ed.plan, ed.rendered()));

    // A second pattern uses the same image, without adding it again.
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 10, 10);
    EXPECT_EQ(images.ImageCount(), 1);
}

TEST(EditorPattern, WithoutAWorkImageFillsPlainly)
{
    Editor ed;
    O_ImageList images;
    ed.state.SetImageList(&images);
    ASSERT_TRUE(ed.state.SelectTool(ToolCode::Pattern).Ok);
    ASSERT_TRUE(ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 75).Ok);
    ASSERT_EQ(ed.list.Count(), 1);
    EXPECT_EQ(static_cast<OL_Fill*>(ed.list.Item(0))->PatternIndex, -1);
    EXPECT_EQ(images.ImageCount(), 0);
    EXPECT_EQ(pixelsOf(ed.plan, ed.state.Options().CurrentColour), 200 * 150);
}

// The plan is 200 x 150: a press in the grey beyond its edges starts on the
// nearest edge, so the object drawn from there shows on the plan.
TEST(EditorPlanEdge, APressBesideThePlanStartsOnItsNearestEdge)
{
    struct Case {
        const char* name;
        ToolCode tool;
        QPoint press, to;
        QPoint start;  // where the object starts
    };
    const Case cases[] = {
        {"line from the left", ToolCode::Line, {-40, 60}, {50, 60}, {0, 60}},
        {"line from the top right", ToolCode::Line, {260, -30}, {100, 100}, {199, 0}},
        {"rectangle from the bottom right", ToolCode::Rectangle, {250, 200}, {150, 100}, {199, 149}},
        {"line from far away", ToolCode::Line, {-2000000000, 2000000000}, {10, 10}, {0, 149}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        ASSERT_TRUE(ed.state.SelectTool(c.tool).Ok);
        ASSERT_TRUE(ed.state.MousePress(MouseButton::Left, ShiftLeft, c.press.x(), c.press.y()).Ok);
        ASSERT_TRUE(ed.state.MouseMove(ShiftLeft, c.to.x(), c.to.y()).Ok);
        ed.state.MouseRelease(MouseButton::Left, 0, c.to.x(), c.to.y());
        ed.state.MousePress(MouseButton::Right, ShiftRight, c.to.x(), c.to.y());
        ASSERT_EQ(ed.list.Count(), 1);
        if (auto* line = dynamic_cast<OL_Line*>(ed.list.Item(0))) {
            EXPECT_EQ(QPoint(line->X1, line->Y1), c.start);
        } else {
            auto* box = dynamic_cast<OL_Rectangle*>(ed.list.Item(0));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(QPoint(box->X1, box->Y1), c.start);
        }
        EXPECT_TRUE(ed.list.Item(0)->Bounds().intersects(QRect(0, 0, 200, 150)));
        EXPECT_TRUE(itemtest::samePixels(ed.plan, ed.rendered()));
    }
}

TEST(EditorPlanEdge, FillAndColourSelectIgnoreAPressBesideThePlan)
{
    for (ToolCode tool : {ToolCode::Fill, ToolCode::Pattern, ToolCode::ColourSelect}) {
        SCOPED_TRACE(int(tool));
        Editor ed;
        ASSERT_TRUE(ed.state.SelectTool(tool).Ok);
        const Bitmap before = ed.plan;
        const EditorResult r = ed.state.MousePress(MouseButton::Left, ShiftLeft, 230, 40);
        EXPECT_TRUE(r.Ok);
        EXPECT_FALSE(ed.state.InProgress);
        EXPECT_EQ(ed.list.Count(), 0);
        EXPECT_TRUE(itemtest::samePixels(before, ed.plan));
        // On the plan they work as ever.
        ed.state.MousePress(MouseButton::Left, ShiftLeft, 20, 40);
        EXPECT_TRUE(ed.state.InProgress || ed.list.Count() == 1);
    }
}

} // namespace
