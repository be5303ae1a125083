// The Zoom tool's magnifier and the Grid command, on a real plan.
#include "EditorTestSupport.h"

#include "drawing/items/Dots.h"
#include "drawing/items/Grid.h"
#include "drawing/items/RasterSupport.h"
#include "editor/GridCommand.h"
#include "editor/ViewTransform.h"
#include "editor/ZoomSession.h"
#include "platform/Canvas.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

using namespace editortest;
using itemtest::samePixels;

namespace {

// Counts what the editor tells its window about the zoom.
struct ZoomListener : EditorListener {
    void zoomChanged() override { ++changes; }
    // Only the last call's selectLast is kept, so a test that expects several list changes can
    // check the flag of the final one alone.
    void objectListChanged(bool selectLast) override { lastSelected = selectLast; ++listChanges; }
    int changes = 0;
    int listChanges = 0;
    bool lastSelected = false;
};

// The coordinates are pixels of the 300 x 300 picture, not of the plan; dividing them by the
// factor gives the place in the square.
Colour pictureAt(const ZoomSession& zoom, int a, int b) { return zoom.Picture().pixel(a, b); }

} // namespace

TEST(ZoomSquare, SizesAndFactorsFollowThePosition)
{
    struct Case {
        int position;
        int square;
        int factor;
    };
    // The factor is 300 div the square, so 13 gives 23 and the blocks fill only 299 of the 300
    // pixels. Positions below 1 act as 1 and those above 15 as 15.
    const Case cases[] = {{1, 150, 2},  {2, 100, 3},  {3, 75, 4},   {4, 50, 6},   {5, 30, 10},
                          {6, 25, 12},  {7, 20, 15},  {8, 15, 20},  {9, 13, 23},  {10, 12, 25},
                          {11, 10, 30}, {12, 6, 50},  {13, 5, 60},  {14, 4, 75},  {15, 2, 150},
                          {0, 150, 2},  {-7, 150, 2}, {16, 2, 150}, {99, 2, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const int square = ZoomSession::SquareForPosition(c.position);
        EXPECT_EQ(square, c.square);
        EXPECT_EQ(ZoomSession::FactorFor(square), c.factor);
    }
}

TEST(ZoomSquare, IsCentredOnThePoint)
{
    // left = x - s div 2, right = left + s.
    EXPECT_EQ(ZoomSession::SquareAround(50, 60, 13), QRect(QPoint(44, 54), QPoint(57, 67)));
    // The far corner is one past the square's last pixel, yet it is stored in QRect's inclusive
    // corner. So width() is one more than the square, and code that walks the pixels must stop
    // before right().
    EXPECT_EQ(ZoomSession::SquareAround(50, 60, 2), QRect(QPoint(49, 59), QPoint(51, 61)));
    // The square isn't moved to fit the plan: around (0, 0) it reaches to -75, and the users of
    // the rectangle have to allow for that.
    EXPECT_EQ(ZoomSession::SquareAround(0, 0, 150), QRect(QPoint(-75, -75), QPoint(75, 75)));
}

TEST(ZoomSession, PictureShowsTheSquareMagnifiedAndGreyOffThePlan)
{
    Bitmap plan(100, 80, pixfmt::Bits24);
    // Both pixels are set before the session opens, so they are part of the plan it magnifies.
    plan.canvas().setPixel(44, 54, Red);   // the square's top-left pixel
    plan.canvas().setPixel(56, 66, Green);  // its bottom-right one
    ZoomSession zoom(plan, 50, 60, 9);     // square 13, factor 23
    ASSERT_EQ(zoom.Factor(), 23);
    EXPECT_EQ(zoom.Picture().width(), 300);
    EXPECT_EQ(zoom.Picture().height(), 300);
    EXPECT_EQ(zoom.Picture().pixelFormat(), plan.pixelFormat());
    // First, middle and last pixel of the 23-pixel block that shows plan (44, 54); the block of
    // (45, 54) begins at 23.
    for (int a : {0, 11, 22})
        EXPECT_EQ(pictureAt(zoom, a, a), Red) << a;
    EXPECT_EQ(pictureAt(zoom, 23, 0), colour::White);
    // The thirteenth block starts at 12 * 23 = 276 and ends at 298, showing plan (44 + 12, 54 +
    // 12) = (56, 66).
    EXPECT_EQ(pictureAt(zoom, 12 * 23, 12 * 23), Green);
    EXPECT_EQ(pictureAt(zoom, 12 * 23 + 22, 12 * 23 + 22), Green);

    // Near the corner, the part of the square beyond the plan is grey.
    ZoomSession corner(plan, 0, 0, 4);  // square 50 from (-25, -25), factor 6
    EXPECT_NE(pictureAt(corner, 0, 0), colour::White);
    // 149 div 6 is block 24, plan -25 + 24 = -1, the last one off the plan. Only the grey's
    // evenness is checked, not its shade.
    EXPECT_EQ(pictureAt(corner, 0, 0), pictureAt(corner, 149, 149));
    EXPECT_EQ(pictureAt(corner, 150, 150), colour::White);  // plan (0, 0)
    corner.Close();
    zoom.Close();
}

TEST(ZoomSession, ClickSetsThePlanPixelTheObjectAndTheBlock)
{
    Bitmap plan(100, 80, pixfmt::Bits24);
    OL_Zoom item;
    item.PrepareZoom(plan);
    ZoomSession zoom(plan, 50, 60, 9);  // square 13 from (44, 54), factor 23
    // The two 46s agree by chance: picture 46 div 23 is block 2, and 44 + 2 is plan x 46. The y
    // shows the difference, 0 becoming 54.
    const std::optional<QPoint> p = zoom.SetPixel(item, 46, 0, Red);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(*p, QPoint(46, 54));  // two right of the square's left edge
    EXPECT_EQ(plan.pixel(46, 54), Red);
    ASSERT_EQ(item.DotCount, 1);
    EXPECT_EQ(item.DotX[0], 46);
    EXPECT_EQ(item.DotY[0], 54);
    // The object stores the colour as the plan's raw pixel value, so it has to be compared in the
    // plan's format and not as a Colour.
    EXPECT_EQ(uint32_t(item.DotColour[0]), rasterpix::RawOf(plan, Red));
    // The bounds are those of the whole square, although only one dot has been set.
    EXPECT_EQ(item.Bounds(), zoom.SquareRect());
    // The block of the pixel, and nothing beside it.
    EXPECT_EQ(pictureAt(zoom, 46, 0), Red);
    // The block runs from 46 to 68 across and 0 to 22 down; the checks that follow step one pixel
    // beyond it to the left, right and below.
    EXPECT_EQ(pictureAt(zoom, 68, 22), Red);
    EXPECT_EQ(pictureAt(zoom, 45, 0), colour::White);
    EXPECT_EQ(pictureAt(zoom, 69, 0), colour::White);
    EXPECT_EQ(pictureAt(zoom, 46, 23), colour::White);
    zoom.Close();
}

TEST(ZoomSession, PointsOffThePictureOrOffThePlanSetNothing)
{
    Bitmap plan(100, 80, pixfmt::Bits24);
    OL_Zoom item;
    item.PrepareZoom(plan);
    // Copied before a session opens, because opening one already draws the marker on the plan.
    const Bitmap before = plan;
    ZoomSession middle(plan, 50, 40, 4);  // square 50 from (25, 15)
    // The picture's pixels run from 0 to 299. The negative ones need a test before the division,
    // since -1 / 6 is 0 in C++ and would hit the first block.
    for (QPoint a : {QPoint(-1, 0), QPoint(0, -1), QPoint(300, 10), QPoint(10, 300), QPoint(1000, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(a.x()).arg(a.y()).toStdString());
        EXPECT_FALSE(middle.SetPixel(item, a.x(), a.y(), Red).has_value());
    }
    middle.Close();
    ZoomSession corner(plan, 99, 79, 4);  // square 50 from (74, 54): its right and lower half is off the plan
    // 299 div 6 is 49, so this is plan (123, 103). The next click is off the bottom only, at (74,
    // 103), and must be refused as well.
    EXPECT_FALSE(corner.SetPixel(item, 299, 299, Red).has_value());
    EXPECT_FALSE(corner.SetPixel(item, 0, 299, Red).has_value());
    EXPECT_TRUE(corner.SetPixel(item, 0, 0, Red).has_value());
    corner.Close();
    EXPECT_EQ(item.DotCount, 1);
    // With both sessions closed their markers are gone, so the single accepted click is the only
    // difference left.
    EXPECT_EQ(changedArea(plan, before), QRect(74, 54, 1, 1));
}

TEST(ZoomSession, MarkerIsTakenOffExactly)
{
    // The pixels under the marker must come back bit for bit in each of these formats, so the
    // whole sequence runs once for each.
    for (int format : {pixfmt::Bits8, pixfmt::Bits16, pixfmt::Bits24, pixfmt::Bits32}) {
        SCOPED_TRACE(format);
        Bitmap plan(120, 90, format);
        plan.canvas().setPenColour(0x336699);
        plan.canvas().rectangle(10, 10, 110, 80);
        const Bitmap before = plan;
        ZoomSession zoom(plan, 60, 45, 9);
        // The frame lies 5 pixels outside the 13-pixel square.
        const QRect square = zoom.SquareRect();
        // The square runs from 54 to 67 with 67 already outside it, so right + 4 is the fifth
        // pixel out. The frame spans 49 to 71, which is 13 + 10 pixels.
        EXPECT_EQ(zoom.Marker(), QRect(QPoint(square.left() - 5, square.top() - 5),
                                       QPoint(square.right() + 4, square.bottom() + 4)));
        EXPECT_FALSE(samePixels(plan, before));
        EXPECT_TRUE(zoom.Marker().contains(changedArea(plan, before)));
        // Another square and another point, then closed.
        zoom.SetPosition(2);
        zoom.MoveTo(5, 85);  // partly off the plan
        zoom.SetPosition(15);
        const QRect shown = zoom.Marker();
        EXPECT_EQ(shown, QRect(QPoint(-1, 79), QPoint(10, 90)));
        // The marker reaches from (-1, 79) to (10, 90), but the area reported for repainting is
        // cut to the 120 x 90 plan.
        EXPECT_EQ(zoom.Close(), QRect(QPoint(0, 79), QPoint(10, 89)));
        EXPECT_TRUE(samePixels(plan, before));
        EXPECT_TRUE(zoom.Close().isEmpty());  // a second close changes nothing
        EXPECT_TRUE(samePixels(plan, before));
    }
}

TEST(ZoomWindowPlace, GoesToTheCornerAwayFromThePoint)
{
    const QRect scroller(100, 50, 800, 600);
    const QSize rulers(25, 25), window(310, 340);
    struct Case {
        QPoint point;
        QPoint scroll;
        QPoint place;
    };
    // Each axis is decided by itself. If the point less the scroll is more than the window's size,
    // the window goes beside the ruler, otherwise to the far edge. In the third case 700 - 600 =
    // 100 sends x to 590, while 500 > 340 keeps y at 75.
    const Case cases[] = {
        // Near the top-left: the window goes to the bottom-right corner.
        {{20, 20}, {0, 0}, {100 + 800 - 310, 50 + 600 - 340}},
        // Far to the right and down: top-left, beside the rulers.
        {{700, 500}, {0, 0}, {125, 75}},
        // The same plan point scrolled near the view's left edge.
        {{700, 500}, {600, 0}, {100 + 800 - 310, 75}},
        // Exactly the window's size away is not more than it.
        {{310, 340}, {0, 0}, {590, 310}},
        {{311, 341}, {0, 0}, {125, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.point.x()).arg(c.point.y()).toStdString());
        EXPECT_EQ(ZoomWindowPlace(scroller, rulers, c.scroll, c.point, window), c.place);
    }
}

TEST(ZoomWindowPlace, AtAZoomedViewThePointIsMeasuredOnTheScreen)
{
    const QRect scroller(100, 50, 800, 600);
    const QSize rulers(25, 25), window(310, 340);
    struct Case {
        int step;
        QPoint offset;  // the view's, in screen pixels
        QPoint point;
        QPoint place;
    };
    // In the last case the cell of 19 starts at 304, within 310, but its middle is 312. Likewise
    // 21 gives 336 and 344 against 340, so measuring from the cell's corner would choose the
    // opposite corner of the view.
    const Case cases[] = {
        // 1 : 1, as the scroll offsets alone say.
        {0, {0, 0}, {20, 20}, {590, 310}},
        {0, {600, 0}, {700, 500}, {590, 75}},
        // Four times: a point 100 plan pixels in is 400 screen pixels in.
        {2, {0, 0}, {100, 100}, {125, 75}},
        {2, {300, 0}, {100, 100}, {590, 75}},
        // A quarter: 1000 plan pixels in is only 250 on the screen.
        {-2, {0, 0}, {1000, 1000}, {590, 310}},
        {-2, {0, 0}, {2000, 2000}, {125, 75}},
        // Sixteen times: the middle of the point's cell.
        {4, {0, 0}, {19, 21}, {125, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("step %1 at %2,%3").arg(c.step).arg(c.point.x()).arg(c.point.y()).toStdString());
        ViewTransform view;
        view.SetStep(c.step);
        view.SetOffset(c.offset);
        EXPECT_EQ(ZoomWindowPlace(scroller, rulers, view, c.point, window), c.place);
        // At 1 : 1 screen and plan pixels are the same, so the overload that takes plain scroll
        // offsets must agree.
        if (c.step == 0) {
            EXPECT_EQ(ZoomWindowPlace(scroller, rulers, c.offset, c.point, window), c.place);
        }
    }
}

TEST(EditorZoomTool, AnEditedZoomIsAddedAndTheMarkerLeavesThePlan)
{
    Editor ed;
    ZoomListener listener;
    ed.state.SetListener(&listener);
    ed.state.SelectTool(ToolCode::Zoom);
    // Taken before the press, which puts the marker on the plan.
    const Bitmap blank = ed.plan;
    EXPECT_TRUE(ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 75).Ok);
    ASSERT_NE(ed.state.Zoom(), nullptr);
    EXPECT_TRUE(ed.state.InProgress);
    // The listener was set before the tool was chosen, so a count of 1 also shows that choosing
    // the tool gives no zoom notice.
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(ed.state.Zoom()->Position(), ZoomSession::StartPosition);
    // The release doesn't end the zoom: it stays open for edits until another press or command
    // finishes it.
    EXPECT_TRUE(ed.state.MouseRelease(MouseButton::Left, 0, 100, 75).Ok);

    // Square 13 around (100, 75) starts at (94, 69).
    EXPECT_TRUE(ed.state.SetZoomPosition(9).Ok);
    EXPECT_EQ(listener.changes, 2);
    ASSERT_EQ(ed.state.Zoom()->Square(), 13);
    const EditorResult edit = ed.state.ZoomEdit(46, 0);
    EXPECT_TRUE(edit.Ok);
    // 46 div 23 is 2, so the pixel is 94 + 2 = 96. Only that plan pixel is reported, not the
    // square or the marker.
    EXPECT_EQ(edit.Dirty, QRect(96, 69, 1, 1));
    EXPECT_EQ(ed.plan.pixel(96, 69), Red);

    // The place of the right press doesn't matter; (10, 10) is well outside the square.
    const EditorResult end = ed.state.MousePress(MouseButton::Right, ShiftRight, 10, 10);
    EXPECT_TRUE(end.Ok);
    EXPECT_EQ(ed.state.Zoom(), nullptr);
    EXPECT_FALSE(ed.state.InProgress);
    EXPECT_EQ(listener.changes, 3);
    EXPECT_TRUE(end.Dirty.contains(QRect(89, 64, 23, 23)));  // the marker's frame was repainted
    ASSERT_EQ(ed.list.Count(), 1);
    auto* zoom = dynamic_cast<OL_Zoom*>(ed.list.Item(0));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->KindName, QStringLiteral("Zoom"));
    ASSERT_EQ(zoom->DotCount, 1);
    EXPECT_EQ(QPoint(zoom->DotX[0], zoom->DotY[0]), QPoint(96, 69));
    EXPECT_TRUE(listener.lastSelected);
    // The plan is what the list paints: the pixel stays, the marker is gone.
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    // Against the plan from before the press, the marker must have left no trace and the edit
    // exactly one pixel.
    EXPECT_EQ(changedArea(ed.plan, blank), QRect(96, 69, 1, 1));
}

TEST(EditorZoomTool, AZoomWithoutAnEditIsNotAdded)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Zoom);
    const Bitmap blank = ed.plan;
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 30, 30);
    // Points off the picture or off the plan set nothing.
    ed.state.SetZoomPosition(1);  // square 150 from (-45, -45)
    // At factor 2, (89, 89) is block 44 and plan -45 + 44 = -1, the last point off the plan; (90,
    // 90) would already set plan (0, 0).
    for (QPoint a : {QPoint(300, 0), QPoint(0, -1), QPoint(0, 0), QPoint(89, 89)})
        EXPECT_TRUE(ed.state.ZoomEdit(a.x(), a.y()).Dirty.isEmpty());
    ed.state.MousePress(MouseButton::Right, ShiftRight, 30, 30);
    // Without a dot the item is dropped on closing, so a mere look through the magnifier leaves no
    // object in the list.
    EXPECT_EQ(ed.list.Count(), 0);
    EXPECT_TRUE(samePixels(ed.plan, blank));
    // Nothing to edit once the zoom has closed.
    EXPECT_TRUE(ed.state.ZoomEdit(150, 150).Dirty.isEmpty());
    EXPECT_TRUE(samePixels(ed.plan, blank));
}

TEST(EditorZoomTool, ALeftPressElsewhereEndsTheZoomAndStartsTheNextWithTheSameSquare)
{
    Editor ed;
    ZoomListener listener;
    ed.state.SetListener(&listener);
    ed.state.SelectTool(ToolCode::Zoom);
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 40, 40);
    ed.state.SetZoomPosition(15);  // square 2, factor 150
    ed.state.ZoomEdit(0, 0);      // plan (39, 39)
    // Read after the position change and the edit, so that only notices from the second press are
    // counted.
    const int before = listener.changes;
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 150, 100);
    // One notice: the window follows the new point rather than closing.
    EXPECT_EQ(listener.changes, before + 1);
    ASSERT_NE(ed.state.Zoom(), nullptr);
    EXPECT_EQ(ed.state.Zoom()->Centre(), QPoint(150, 100));
    EXPECT_EQ(ed.state.Zoom()->Position(), 15);
    EXPECT_EQ(ed.list.Count(), 1);
    // 299 div 150 is block 1, and the square of 2 starts at (149, 99).
    ed.state.ZoomEdit(299, 299);  // plan (150, 100)
    // Choosing another tool finishes the open zoom just as a press does, so its edited item joins
    // the list as the second.
    ed.state.SelectTool(ToolCode::Pen);
    EXPECT_EQ(ed.state.Zoom(), nullptr);
    ASSERT_EQ(ed.list.Count(), 2);
    auto* second = dynamic_cast<OL_Zoom*>(ed.list.Item(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(QPoint(second->DotX[0], second->DotY[0]), QPoint(150, 100));
    EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    // After a tool change, a press of the new tool opens no zoom.
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 20, 20);
    EXPECT_EQ(ed.state.Zoom(), nullptr);
}

TEST(EditorZoomTool, CommandsThatFinishCloseTheZoom)
{
    Editor ed;
    ed.state.SelectTool(ToolCode::Zoom);
    const Bitmap blank = ed.plan;
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 75);
    // Each of the three commands gets a freshly opened zoom with no edit, so the plan must match
    // the blank one every time, with no marker left behind.
    EXPECT_TRUE(ed.state.Refresh(true).Ok);
    EXPECT_EQ(ed.state.Zoom(), nullptr);
    EXPECT_TRUE(samePixels(ed.plan, blank));
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 75);
    EXPECT_TRUE(ed.state.FinishCurrent(true, false).Ok);
    EXPECT_EQ(ed.state.Zoom(), nullptr);
    EXPECT_TRUE(samePixels(ed.plan, blank));
    ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 75);
    OL_DrawItemList other;
    ed.state.SetObjectList(other);
    EXPECT_EQ(ed.state.Zoom(), nullptr);
    EXPECT_TRUE(samePixels(ed.plan, blank));
}

TEST(EditorGrid, MakesTheGridInTheCurrentGroup)
{
    struct Case {
        uint8_t units;
        QString interval;
        bool dynamic;
        QString name;
        uint8_t fixed;
    };
    // The name is the interval text as typed plus the unit, and a fixed grid has none. It is cut
    // to 100 characters: "1." and 120 zeros keep 98 zeros and lose the unit.
    const Case cases[] = {
        {O_Scale::Metric, QStringLiteral("2"), true, QStringLiteral("2 m"), 0},
        {O_Scale::Imperial, QStringLiteral("10.5"), true, QStringLiteral("10.5 '"), 0},
        {O_Scale::Metric, QStringLiteral("2"), false, QString(), 1},
        {O_Scale::Metric, QStringLiteral("1.") + QString(120, QLatin1Char('0')), true,
         QStringLiteral("1.") + QString(98, QLatin1Char('0')), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Editor ed;
        ZoomListener listener;
        ed.state.SetListener(&listener);
        // Units, ratio, group and colour are set first because PlaceGrid is passed only the
        // interval and the dynamic flag and takes the rest from the editor.
        ed.scale.setUnits(c.units);
        ed.scale.setRatio(1, 100);
        ed.state.Options().GroupIndex = 2;
        ed.state.Options().CurrentColour = Green;
        const EditorResult r = ed.state.PlaceGrid(c.interval, c.dynamic);
        EXPECT_TRUE(r.Ok);
        // The grid's lines may cross the whole plan, so all of it is reported for repainting.
        EXPECT_EQ(r.Dirty, QRect(0, 0, ed.plan.width(), ed.plan.height()));
        ASSERT_EQ(ed.list.Count(), 1);
        auto* grid = dynamic_cast<OL_Grid*>(ed.list.Item(0));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->ItemName, c.name);
        EXPECT_EQ(grid->FixedSpacing, c.fixed);
        // GroupIndex counts from 0 and GroupNo from 1, so index 2 is group 3.
        EXPECT_EQ(grid->GroupNo, 3);
        EXPECT_EQ(grid->Locked, 1);
        EXPECT_EQ(grid->UnitSystem, c.units);
        EXPECT_EQ(grid->GridColour, Green);
        EXPECT_EQ(listener.listChanges, 1);
        EXPECT_TRUE(listener.lastSelected);
        EXPECT_TRUE(samePixels(ed.plan, ed.rendered()));
    }
}

TEST(EditorGrid, NoPositiveIntervalMakesNothing)
{
    // Zero, negative, empty and non-numeric texts are treated alike: the result is still Ok, but
    // no object is made and the plan isn't painted.
    for (const char* interval : {"0", "-1", "", "abc", "0.0"}) {
        SCOPED_TRACE(interval);
        Editor ed;
        const Bitmap blank = ed.plan;
        EXPECT_TRUE(ed.state.PlaceGrid(QString::fromLatin1(interval), true).Ok);
        EXPECT_EQ(ed.list.Count(), 0);
        EXPECT_TRUE(samePixels(ed.plan, blank));
    }
}

TEST(EditorGrid, DialogTexts)
{
    EXPECT_EQ(GridUnitsText(O_Scale::Metric), QStringLiteral("(Meters)"));
    EXPECT_EQ(GridUnitsText(O_Scale::Imperial), QStringLiteral("(Feet)"));
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Only a negative number is cleared from the field. Zero and text that is no number stay as
    // typed, and it is PlaceGrid that makes nothing of them.
    const Case cases[] = {{"1", "1"}, {"2.5", "2.5"}, {"-1", ""}, {"-0.5", ""}, {"0", "0"}, {"", ""}, {"x", "x"}};
    for (const Case& c : cases)
        EXPECT_EQ(GridIntervalAfterEdit(QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept)) << c.typed;
}
