/*
 * Checks how a freehand stroke is recorded, drawn, cut, moved and saved. StartAt takes the pen and
 * the first point, AppendPoint adds further ones to the parallel arrays PointsX and PointsY, and
 * Draw later replays those arrays on a bitmap. RemovePointsInRect leaves the array slots in place
 * and marks removed points as (-1, -1), so PointCount stays while KeptPoints falls, and drawing,
 * moving and bounds have to pass over the marks. Saved records are compared byte for byte after
 * being read back.
 */
#include "ItemTestSupport.h"

#include "drawing/items/FreeHand.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace itemtest;

namespace {

struct P {
    int x, y;
};

// A stroke drawn as the editor draws it: started at the first point, every
// further point appended with drawing on.
template <typename Stroke = OL_FreeHand>
std::unique_ptr<Stroke> drawStroke(Bitmap& bmp, const std::vector<P>& points, const Pen& p)
{
    auto s = std::make_unique<Stroke>();
    // Needs at least one point. StartAt already records points[0], so the loop begins at index 1
    // and a list of 7 points gives a PointCount of 7.
    s->StartAt(bmp, p, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        s->AppendPoint(bmp, points[i].x, points[i].y, true);
    return s;
}

// A V: down to (40, 40) and up again.
const std::vector<P> kVee = {{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 30}, {60, 20}, {70, 10}};

} // namespace

// ---------------------------------------------------------------------------
// Drawing

TEST(FreeHand, StartTakesThePenInCopyModeAndPutsItOnTheCanvas)
{
    Bitmap bmp(100, 100, pixfmt::Bits24);
    OL_FreeHand s;
    s.StartAt(bmp, pen(Red, 3, PenMode::Xor), 40, 50);
    EXPECT_EQ(s.StrokePen.penMode(), PenMode::Copy);
    EXPECT_EQ(s.StrokePen.colour, Red);
    // Live segments are drawn with whatever pen the canvas holds, so StartAt has to leave the
    // stroke's own pen there, already switched from Xor to Copy.
    EXPECT_EQ(bmp.canvas().pen(), s.StrokePen);
    EXPECT_EQ(s.PointCount, 1);
    // A single point grown by the pen width on each side: 40 - 3 = 37 to 40 + 3 = 43 across, 47 to
    // 53 down.
    EXPECT_EQ(s.Bounds(), QRect(QPoint(37, 47), QPoint(43, 53)));
    EXPECT_EQ(s.KindName, QStringLiteral("Pen"));
    EXPECT_EQ(s.PartlyErasable, 1);
    EXPECT_EQ(s.Movable, 1);
}

TEST(FreeHand, StrokeDrawnLiveAndRenderedFromItsPointsAreTheSameInEveryFormat)
{
    // Long slanted segments, a step of a single pixel from (30, 70) to (31, 70), and points near
    // the edges of the bitmap.
    const std::vector<P> points = {{5, 5}, {60, 8}, {30, 70}, {31, 70}, {90, 90}, {10, 95}};
    for (int code : kCodes) {
        for (int width : {1, 4}) {
            SCOPED_TRACE(testing::Message() << "format " << code << ", width " << width);
            Bitmap live(100, 100, code);
            auto s = drawStroke(live, points, pen(Red, width));
            Bitmap rendered(100, 100, code);
            s->Draw(rendered, false, 0, 0, 0, 0);
            EXPECT_TRUE(samePixels(live, rendered));
            // Guards the comparison above: two blank bitmaps would be equal as well.
            EXPECT_GT(countColour(rendered, QRect(0, 0, 100, 100), Red), 100);
            // Every drawn pixel lies in the bounds.
            EXPECT_TRUE(s->Bounds().contains(paintedArea(rendered, colour::White)));
        }
    }
}

TEST(FreeHand, AppendWithoutDrawingOnlyRecordsAndDrawKeepsTheCanvasPen)
{
    Bitmap bmp(60, 60, pixfmt::Bits32);
    OL_FreeHand s;
    s.StartAt(bmp, pen(Red, 1), 10, 10);
    s.AppendPoint(bmp, 50, 10, false);
    EXPECT_EQ(countColour(bmp, QRect(0, 0, 60, 60), Red), 0);
    EXPECT_EQ(s.PointCount, 2);
    const Pen editor = pen(Blue, 2, PenMode::Xor);
    // A pen unlike the stroke's in colour, width and mode, so a Draw that failed to put the old
    // pen back would show.
    bmp.canvas().setPen(editor);
    s.Draw(bmp, false, 0, 0, 0, 0);
    EXPECT_EQ(bmp.canvas().pen(), editor);
    // The line from x = 10 to x = 50 leaves out its end pixel, hence 50 - 10 = 40 and not 41.
    EXPECT_EQ(countColour(bmp, QRect(0, 0, 60, 60), Red), 40);
}

TEST(FreeHand, OnePointDrawsNothingAndStoresTwoPairs)
{
    Bitmap bmp(40, 40, pixfmt::Bits16);
    const Bitmap before = bmp;
    OL_FreeHand s;
    s.StartAt(bmp, pen(Red, 1), 20, 20);
    s.Draw(bmp, false, 0, 0, 0, 0);
    EXPECT_TRUE(samePixels(bmp, before));
    const QByteArray rec = s.SaveToStream()->bytes();
    // The record holds one pair more than there are points, at 8 bytes a pair: 1 point gives 2
    // pairs, 16 bytes.
    EXPECT_EQ(rec.size(), 559 + 10 + 4 + 2 * 8);
}

TEST(FreeHand, ArraysGrowByAHundredAndALongStrokeReadsBackIdentically)
{
    Bitmap bmp(300, 300, pixfmt::Bits24);
    OL_FreeHand s;
    s.StartAt(bmp, pen(Red, 1), 0, 0);
    // With the point from StartAt these 99 make exactly 100, which fills the capacity without
    // growing it. The arrays are one entry longer than the capacity, hence 101.
    for (int i = 1; i < 100; ++i)
        s.AppendPoint(bmp, i, i, true);
    EXPECT_EQ(s.Capacity, 100);
    EXPECT_EQ(s.PointsX.size(), 101u);
    s.AppendPoint(bmp, 100, 100, true);  // the 101st point
    EXPECT_EQ(s.Capacity, 200);
    EXPECT_EQ(s.PointsX.size(), 201u);
    EXPECT_EQ(s.PointsY.size(), 201u);
    // Adds 149 points to the 101 there are, 250 in all. The 201st point raises the capacity from
    // 200 to 300.
    for (int i = 101; i < 250; ++i)
        s.AppendPoint(bmp, i, 299 - i, true);
    EXPECT_EQ(s.Capacity, 300);

    const QByteArray rec = s.SaveToStream()->bytes();
    EXPECT_EQ(rec.size(), 559 + 10 + 4 + 251 * 8);
    auto back = roundTrip(s);
    auto* read = dynamic_cast<OL_FreeHand*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PointCount, 250);
    // Reading allocates just what the count needs, so the capacity is 250 and not the 300 of the
    // stroke that was saved. The next append finds the arrays full and grows them by a hundred, to
    // 350.
    EXPECT_EQ(read->Capacity, 250);
    EXPECT_EQ(read->PointsX.size(), 251u);
    EXPECT_EQ(read->SaveToStream()->bytes(), rec);
    // The read stroke grows again from its count.
    read->AppendPoint(bmp, 1, 2, false);
    EXPECT_EQ(read->Capacity, 350);
}

TEST(FreeHand, LengthTextFollowsTheStrokeWhenThereIsAScale)
{
    Bitmap bmp(200, 200, pixfmt::Bits24);
    O_Scale scale(96);
    RecordingInfo info;
    OL_FreeHand s;
    s.Scale = &scale;
    s.InfoEdit = &info;
    s.StartAt(bmp, pen(Red, 1), 0, 0);
    s.AppendPoint(bmp, 30, 40, true);
    s.AppendPoint(bmp, 30, 140, true);
    // The first segment is the hypotenuse of 30 and 40, so 50, and the second runs 100 straight
    // down.
    EXPECT_DOUBLE_EQ(double(s.StrokeLength), 150.0);
    // One text for the start and one for either append. It is an ASSERT because last() below needs
    // a list that is not empty.
    ASSERT_EQ(info.texts.size(), 3);
    EXPECT_EQ(info.texts.last(), QStringLiteral("Length = ") + scale.PixelsToText(150));
    EXPECT_EQ(s.Description, info.texts.last());

    // Without a scale nothing is measured or shown.
    OL_FreeHand plain;
    plain.StartAt(bmp, pen(Red, 1), 0, 0);
    plain.AppendPoint(bmp, 30, 40, true);
    EXPECT_EQ(plain.StrokeLength, 0);
    EXPECT_TRUE(plain.Description.isEmpty());
}

// ---------------------------------------------------------------------------
// Point fix

TEST(FreeHand, PointFixRemovesThePointsInsideAndJoinsTheEndsStraight)
{
    Bitmap bmp(100, 60, pixfmt::Bits24);
    auto s = drawStroke(bmp, kVee, pen(Red, 1));
    // A pixel on the segment from (30, 30) to (40, 40). It is red now and must be white once the
    // point fix has taken that segment away.
    EXPECT_EQ(at(bmp, 39, 39), Red);

    // Strictly inside: (40, 40) goes; (30, 30) and (50, 30) lie on the edges.
    const QRect changed = s->RemovePointsInRect(bmp, QRect(QPoint(30, 30), QPoint(50, 45)));
    EXPECT_EQ(s->PointsX[3], -1);
    EXPECT_EQ(s->PointsY[3], -1);
    EXPECT_EQ(s->KeptPoints(), 6);
    // The removed point and its kept neighbours, each grown by the pen width.
    EXPECT_EQ(changed, QRect(QPoint(29, 29), QPoint(51, 41)));
    // The bounds are those of the kept points.
    EXPECT_EQ(s->Bounds(), QRect(QPoint(9, 9), QPoint(71, 31)));

    Bitmap rendered(100, 60, pixfmt::Bits24);
    s->Draw(rendered, false, 0, 0, 0, 0);
    // Stops before x = 50, where the joining segment ends and the next one, up to (60, 20),
    // begins.
    for (int x = 30; x < 50; ++x)
        EXPECT_EQ(at(rendered, x, 30), Red) << x;  // the joining segment
    EXPECT_EQ(at(rendered, 39, 39), colour::White);
    EXPECT_EQ(at(rendered, 15, 15), Red);  // the rest stays
    EXPECT_EQ(at(rendered, 65, 15), Red);

    // The record keeps the removed point as (-1, -1).
    auto back = roundTrip(*s);
    EXPECT_EQ(back->SaveToStream()->bytes(), s->SaveToStream()->bytes());
}

TEST(FreeHand, PointFixTable)
{
    struct Case {
        const char* name;
        QRect rect;
        int kept;
        bool changed;
    };
    // The points are those of kVee. In the second case (30, 30) is a corner of the rectangle, (40,
    // 40) lies on its bottom edge and (50, 30) on its right edge, so none is strictly inside.
    const Case cases[] = {
        {"nothing inside", QRect(QPoint(80, 0), QPoint(99, 59)), 7, false},
        {"points on the edges stay", QRect(QPoint(30, 30), QPoint(50, 40)), 7, false},
        {"the first two", QRect(QPoint(0, 0), QPoint(25, 25)), 5, true},
        {"the last one", QRect(QPoint(65, 5), QPoint(75, 15)), 6, true},
        {"every point", QRect(QPoint(0, 0), QPoint(99, 59)), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bmp(100, 60, pixfmt::Bits24);
        auto s = drawStroke(bmp, kVee, pen(Red, 2));
        const QRect before = s->Bounds();
        const QRect changed = s->RemovePointsInRect(bmp, c.rect);
        EXPECT_EQ(s->KeptPoints(), c.kept);
        // An invalid rectangle is how RemovePointsInRect reports that it removed nothing and there
        // is nothing to repaint.
        EXPECT_EQ(changed.isValid(), c.changed);
        // With no kept point left there is nothing to measure, so the bounds stay as they were
        // before the removal.
        if (c.kept == 0) {
            EXPECT_EQ(s->Bounds(), before);
        }
        EXPECT_EQ(s->PointCount, 7);
    }
}

TEST(FreeHand, StrokeWithEveryPointRemovedIsValidAndDrawsNothing)
{
    Bitmap bmp(100, 60, pixfmt::Bits32);
    auto s = drawStroke(bmp, kVee, pen(Red, 3));
    const QRect bounds = s->Bounds();
    const QRect changed = s->RemovePointsInRect(bmp, QRect(QPoint(-1, -1), QPoint(100, 60)));
    // The points span 10..70 by 10..40, and the pen width of 3 is added on each side.
    EXPECT_EQ(changed, QRect(QPoint(7, 7), QPoint(73, 43)));
    EXPECT_EQ(s->Bounds(), bounds);
    EXPECT_EQ(s->KeptPoints(), 0);

    Bitmap rendered(100, 60, pixfmt::Bits32);
    const Bitmap white = rendered;
    s->Draw(rendered, false, 0, 0, 0, 0);
    s->Draw(rendered, true, 0, 0, 99, 59);
    EXPECT_TRUE(samePixels(rendered, white));
    // Again: nothing left to remove, nothing changes.
    EXPECT_FALSE(s->RemovePointsInRect(bmp, QRect(QPoint(-1, -1), QPoint(100, 60))).isValid());
    // A move that also shifted the marks would turn (-1, -1) into (4, 4), and seven removed points
    // would come back as kept ones.
    s->MoveBy(bmp, 5, 5);
    EXPECT_EQ(s->KeptPoints(), 0);
    auto back = roundTrip(*s);
    EXPECT_EQ(back->SaveToStream()->bytes(), s->SaveToStream()->bytes());
}

TEST(FreeHand, MoveShiftsTheKeptPointsAndTheBounds)
{
    Bitmap bmp(100, 60, pixfmt::Bits24);
    auto s = drawStroke(bmp, kVee, pen(Red, 1));
    s->RemovePointsInRect(bmp, QRect(QPoint(35, 35), QPoint(45, 45)));
    const QRect bounds = s->Bounds();
    s->MoveBy(bmp, 7, -3);
    EXPECT_EQ(s->PointsX[0], 17);
    EXPECT_EQ(s->PointsY[0], 7);
    // The mark is not shifted to (6, -4), so the point stays removed.
    EXPECT_EQ(s->PointsX[3], -1);
    EXPECT_EQ(s->PointsY[3], -1);
    EXPECT_EQ(s->Bounds(), bounds.translated(7, -3));
}

TEST(FreeHand, ClosedStrokeEndsOnItsFirstPointAndStaysClosedAfterAPointFix)
{
    Bitmap bmp(100, 60, pixfmt::Bits24);
    OL_ClosedFreeHand s;
    EXPECT_EQ(s.KindName, QStringLiteral("Pen (Closed)"));
    EXPECT_EQ(s.StartX, -1);
    s.StartAt(bmp, pen(Red, 1), 10, 10);
    s.AppendPoint(bmp, 50, 10, false, true);
    s.AppendPoint(bmp, 50, 50, false, true);
    s.AppendPoint(bmp, 10, 50, false, true);
    // The flag after the coordinates closes the stroke: (99, 99) is ignored and (10, 10) is
    // recorded as the fifth point, with the segment from (10, 50) drawn up to it.
    s.AppendPoint(bmp, 99, 99, true, true);  // closing: the first point instead
    EXPECT_EQ(s.PointCount, 5);
    EXPECT_EQ(s.PointsX[4], 10);
    EXPECT_EQ(s.PointsY[4], 10);
    EXPECT_EQ(at(bmp, 10, 30), Red);

    // The start goes: the outline now starts and ends at (50, 10).
    s.RemovePointsInRect(bmp, QRect(QPoint(5, 5), QPoint(15, 15)));
    EXPECT_EQ(s.StartX, 50);
    EXPECT_EQ(s.StartY, 10);
    EXPECT_EQ(s.PointsX[0], -1);
    EXPECT_EQ(s.PointsX[4], 50);
    EXPECT_EQ(s.PointsY[4], 10);
    Bitmap rendered(100, 60, pixfmt::Bits24);
    s.Draw(rendered, false, 0, 0, 0, 0);
    EXPECT_EQ(at(rendered, 30, 30), Red);  // the diagonal closing (10, 50) to (50, 10)
    EXPECT_EQ(at(rendered, 10, 30), colour::White);

    // Every point gone: nothing more happens.
    s.RemovePointsInRect(bmp, QRect(QPoint(0, 0), QPoint(99, 59)));
    EXPECT_EQ(s.KeptPoints(), 0);
    // No kept point is left to become the new start, so the last one stays.
    EXPECT_EQ(s.StartX, 50);
}

TEST(FreeHand, ClippedDrawingStaysInsideTheRepaintArea)
{
    Bitmap bmp(100, 60, pixfmt::Bits24);
    auto s = drawStroke(bmp, kVee, pen(Red, 1));
    Bitmap rendered(100, 60, pixfmt::Bits24);
    s->Draw(rendered, true, 20, 20, 40, 40);
    const QRect painted = paintedArea(rendered, colour::White);
    // The clip area must still let its part of the V through; a Draw that painted nothing at all
    // has to fail here.
    EXPECT_FALSE(painted.isEmpty());
    // Drawing may reach one pixel beyond the repaint area 20..40, hence 19..41.
    EXPECT_TRUE(QRect(QPoint(19, 19), QPoint(41, 41)).contains(painted));
}
