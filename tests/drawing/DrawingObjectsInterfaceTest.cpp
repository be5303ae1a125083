// Strokes, curves and raster effects driven as the editor drives them: on
// the object the type table made, through the base class only.
#include "ItemTestSupport.h"

#include "drawing/items/Curve.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

using namespace itemtest;

namespace {

std::unique_ptr<OL_DrawItem> made(const char* className)
{
    return StandardDrawItems().Create(QLatin1String(className));
}

// A plan with a blue square in a black outline in the middle, the canvas
// pen red.
Bitmap squarePlan()
{
    Bitmap b(200, 150, pixfmt::Bits24);
    b.canvas().setBrush(brush(Blue));
    b.canvas().fillRect(QRect(QPoint(51, 41), QPoint(109, 99)));
    for (int i = 50; i <= 110; ++i) {
        b.canvas().setPixel(i, 40, colour::Black);
        b.canvas().setPixel(i, 100, colour::Black);
        b.canvas().setPixel(50, i - 10, colour::Black);
        b.canvas().setPixel(110, i - 10, colour::Black);
    }
    b.canvas().setPen(pen(Red, 2));
    b.canvas().setBrush(brush(Blue));
    return b;
}

// Press inside the square, moves with the button held, a move with Ctrl, a
// further press and move, as a tool does.
void drawInTheSquare(OL_DrawItem& item, Bitmap& b)
{
    item.StartAt(b, 80, 70);
    item.DragTo(b, 90, 80, false);
    item.MoveWhileDrawing(b, 95, 75);
    item.ClickAt(b, 95, 75);
    item.DragTo(b, 70, 60, false);
    item.ReleaseAt(b, 70, 60);
}

} // namespace

TEST(DrawingObjectsInterface, AFinishedObjectIsWhatItDrawsFromTheList)
{
    struct Case {
        const char* className;
        bool paints;  // visible on the plan
    };
    const Case cases[] = {
        {"OL_FreeHand", true}, {"OL_ClosedFreeHand", true}, {"OL_Curve", true},  {"OL_Fill", true},
        {"OL_Spray", true},    {"OL_Blend", false},  // blue dots on blue         {"OL_Zoom", false},  {"OL_Erase", true},
        {"OL_EraseSpecial", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        prng::Seed(4);
        auto item = made(c.className);
        ASSERT_NE(item, nullptr);
        Bitmap b = squarePlan();
        const Bitmap before = b;
        drawInTheSquare(*item, b);
        EXPECT_TRUE(item->FinishDrawing(b));
        EXPECT_EQ(samePixels(b, before), !c.paints);

        // Drawn as the list draws it over the same plan: the same pixels.
        Bitmap rendered = squarePlan();
        item->Draw(rendered, false, 0, 0, rendered.width(), rendered.height());
        EXPECT_TRUE(samePixels(b, rendered));
        // Every change lies in the bounds.
        Bitmap unchanged = before;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                if (at(b, x, y) != at(unchanged, x, y)) {
                    ASSERT_TRUE(item->ContainsPoint(x, y)) << x << ", " << y;
                }
            }
        auto back = roundTrip(*item);
        EXPECT_EQ(back->SaveToStream()->bytes(), item->SaveToStream()->bytes());
    }
}

TEST(DrawingObjectsInterface, ClosedStrokeIsClosedByTheToolsEnd)
{
    auto item = made("OL_ClosedFreeHand");
    Bitmap b = squarePlan();
    item->StartAt(b, 20, 20);
    item->DragTo(b, 60, 20, false);
    item->DragTo(b, 60, 60, false);
    item->FinishDrawing(b);
    const auto& stroke = static_cast<const OL_ClosedFreeHand&>(*item);
    EXPECT_EQ(stroke.PointCount, 4);
    EXPECT_EQ(QPoint(stroke.PointsX[3], stroke.PointsY[3]), QPoint(20, 20));
    EXPECT_EQ(at(b, 40, 40), Red);  // the closing diagonal
}

TEST(DrawingObjectsInterface, CurveIsPlacedPickedDraggedAndGivenUpThroughTheBase)
{
    auto item = made("OL_Curve");
    Bitmap b = busyBitmap(300, 200, pixfmt::Bits16);
    b.canvas().setPen(pen(Red, 1));
    const Bitmap before = b;
    // Four points in a row through the press: (50, 100) .. (250, 100).
    item->StartAt(b, 150, 100);
    const auto& curve = static_cast<const OL_Curve&>(*item);
    EXPECT_EQ(curve.ControlCount, 4);
    EXPECT_EQ(curve.SelectedIndex(), -1);  // no point under the press
    item->DragTo(b, 10, 10, false);         // nothing picked: nothing moves
    EXPECT_EQ(QPoint(curve.ControlX[0], curve.ControlY[0]), QPoint(50, 100));
    item->ClickAt(b, 52, 98);
    EXPECT_EQ(curve.SelectedIndex(), 0);
    item->DragTo(b, 40, 30, false);
    EXPECT_EQ(QPoint(curve.ControlX[0], curve.ControlY[0]), QPoint(40, 30));
    item->MoveWhileDrawing(b, 60, 40);
    EXPECT_EQ(QPoint(curve.ControlX[3], curve.ControlY[3]), QPoint(270, 110));
    item->CancelDrawing(b);
    EXPECT_TRUE(samePixels(b, before));

    // Placed in a column with another count.
    OL_Curve column;
    column.InitialCount = 3;
    column.InitialHorizontal = 0;
    column.StartAt(b, 150, 100);
    EXPECT_EQ(QPoint(column.ControlX[0], column.ControlY[0]), QPoint(150, 0));
    EXPECT_EQ(column.SelectedIndex(), 1);  // the middle point lies under the press
    column.CancelDrawing(b);
    EXPECT_TRUE(samePixels(b, before));
}

TEST(DrawingObjectsInterface, ColourEraserTakesTheColourUnderThePress)
{
    auto item = made("OL_EraseSpecial");
    Bitmap b = squarePlan();
    item->StartAt(b, 50, 70);  // on the black outline
    item->DragTo(b, 80, 100, false);
    EXPECT_EQ(at(b, 50, 70), colour::White);
    EXPECT_EQ(at(b, 80, 100), colour::White);
    EXPECT_EQ(at(b, 55, 70), Blue);           // another colour in the stamp
    EXPECT_EQ(at(b, 50, 50), colour::Black);  // outside the stamps
}
