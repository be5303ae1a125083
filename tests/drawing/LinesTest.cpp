/*
 * Checks how lines are drawn, measured, bounded, moved and stored, for the plain line, the
 * parallel line with its second segment and the plotted line. Most tests follow the path of the
 * editor: set the pen on the canvas, start the line, drag it as a rubber band and finish it with a
 * last drag. The results are then read from the pixels, the bounds and the length text. Rubber
 * bands are drawn so that a second drawing takes them away again, whereas a finished line is
 * copied onto the bitmap. The last test feeds in coordinates at the limits of 32 bits.
 */
#include "ItemTestSupport.h"

#include "drawing/items/Lines.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace itemtest;

namespace {

} // namespace

// ---------------------------------------------------------------------------
// Rubber band and final drawing

TEST(Lines, RubberBandDrawnTwiceRestoresEveryPixelInEveryFormat)
{
    // One kind of line for the rubber band test. Each case runs in each of the listed pixel
    // formats, since the band works on the stored pixel values.
    struct Case {
        const char* name;
        int width;
        PenStyle style;
        int offset;  // parallel lines only
        bool parallel;
    };
    const Case cases[] = {
        {"thin line", 1, PenStyle::Solid, 0, false},
        {"wide line", 5, PenStyle::Solid, 0, false},
        {"dashed line", 1, PenStyle::Dash, 0, false},
        {"parallel, positive offset", 3, PenStyle::Solid, 9, true},
        {"parallel, negative offset", 1, PenStyle::Solid, -6, true},
        {"parallel, no offset", 2, PenStyle::Solid, 0, true},
        // The two segments cross each other's pixels: still restored.
        {"parallel, offset 1", 4, PenStyle::Solid, 1, true},
    };
    for (int code : kCodes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", format " << code);
            Bitmap bmp = busyBitmap(160, 130, code);
            // An independent copy of the bitmap before anything is drawn, the state that must come
            // back at the end.
            const Bitmap before = bmp;
            bmp.canvas().setPen(pen(Red, c.width, PenMode::Copy, c.style));
            std::unique_ptr<OL_Line> line;
            if (c.parallel) {
                auto p = std::make_unique<OL_ParallelLine>();
                // The offset has to be known before StartAt, which already places the parallel
                // point.
                p->Offset = c.offset;
                line = std::move(p);
            } else {
                line = std::make_unique<OL_Line>();
            }
            line->StartAt(bmp, 40, 30);
            // A line of no length leaves out its end point, which is its
            // only point: a thin one shows nothing yet, a wide one its end.
            EXPECT_EQ(samePixels(bmp, before), c.width <= 1);
            // Each drag first draws the old band once more, which removes it, and then the new
            // one. In not-xor mode two drawings cancel out: a bit 1 under a pen bit 0 becomes 0
            // and then 1 again.
            line->DragTo(bmp, 120, 95, false);
            line->DragTo(bmp, 10, 120, false);
            // ChangePen takes its pen from the canvas, so the new one is set first. The band on
            // the bitmap was drawn with the old, narrower pen and has to be removed with that one
            // before the new pen counts.
            bmp.canvas().setPen(pen(Green, c.width + 1, PenMode::Copy, PenStyle::Solid));
            line->ChangePen(bmp);
            EXPECT_EQ(line->LinePen.colour, Green);
            line->DragTo(bmp, 150, 20, false);
            EXPECT_FALSE(samePixels(bmp, before));
            // Drawing the band a last time without moving it must remove it entirely. A single
            // pixel left over from the drags or the change of pen would make the comparison fail.
            line->DrawRubberBand(bmp);
            EXPECT_TRUE(samePixels(bmp, before));
        }
    }
}

TEST(Lines, FinalDrawingIsInCopyModeWithoutTheEndPointAndKeepsTheCanvasPen)
{
    Bitmap bmp = busyBitmap(80, 40, pixfmt::Bits24);
    const Bitmap before = bmp;
    // The editor's pen may be in any mode: the finished line is copied.
    const Pen editorPen = pen(Red, 1, PenMode::Xor);
    bmp.canvas().setPen(editorPen);
    bmp.canvas().setBrush(brush(Green, BrushStyle::Cross));
    OL_Line line;
    line.StartAt(bmp, 10, 20);
    line.DragTo(bmp, 30, 20, false);
    line.DragTo(bmp, 50, 20, true);

    // The start point is painted and the end point isn't: x runs from 10 to 49, which gives the 40
    // changed pixels counted below.
    for (int x = 10; x < 50; ++x)
        EXPECT_EQ(at(bmp, x, 20), Red) << x;
    Bitmap copy = before;
    EXPECT_EQ(at(bmp, 50, 20), at(copy, 50, 20));
    EXPECT_EQ(at(bmp, 9, 20), at(copy, 9, 20));
    EXPECT_EQ(countDifferences(bmp, copy), 40);
    // Drawing needs its own mode and brush for a while, so the canvas must get back what the
    // editor had set.
    EXPECT_EQ(bmp.canvas().pen(), editorPen);
    EXPECT_EQ(bmp.canvas().brush(), brush(Green, BrushStyle::Cross));
    EXPECT_EQ(line.LinePen.penMode(), PenMode::Xor);  // the editor's pen, as taken
}

TEST(Lines, DrawWithClipPaintsOnlyInsideTheRectangleAndRestoresTheCanvas)
{
    Bitmap bmp(200, 100, pixfmt::Bits32);
    bmp.canvas().setPen(pen(Blue, 1));
    OL_Line line;
    line.StartAt(bmp, 0, 50);
    line.DragTo(bmp, 199, 50, false);
    // The second drawing of the band removes it, so the calls of Draw below start on a white
    // bitmap.
    line.DrawRubberBand(bmp);  // nothing left on the plan
    ASSERT_TRUE(paintedArea(bmp, colour::White).isEmpty());

    const Pen canvasPen = pen(Green, 7, PenMode::NotXor, PenStyle::Dot);
    bmp.canvas().setPen(canvasPen);
    line.Draw(bmp, true, 50, 40, 60, 60);
    // The area asked for is 50 to 60, but the pixels reach from 49 to 61: the clip is one pixel
    // wider on each side.
    EXPECT_EQ(paintedArea(bmp, colour::White), QRect(QPoint(49, 50), QPoint(61, 50)));
    // Blue is the pen the line took when it was started, not the green one now on the canvas.
    EXPECT_EQ(at(bmp, 55, 50), Blue);
    EXPECT_FALSE(bmp.canvas().hasClip());
    EXPECT_EQ(bmp.canvas().pen(), canvasPen);

    // Without a clip the four numbers don't matter. The line goes from 0 to 198, as its end point
    // 199 is left out.
    line.Draw(bmp, false, 0, 0, 0, 0);
    EXPECT_EQ(paintedArea(bmp, colour::White), QRect(QPoint(0, 50), QPoint(198, 50)));
}

// ---------------------------------------------------------------------------
// Bounding rectangles

TEST(Lines, BoundsAreThePointGrownByThePenWidthThenEveryEndPointGrownByWidthPlusFour)
{
    for (int w : {1, 3, 10}) {
        SCOPED_TRACE(w);
        Bitmap bmp(200, 200, pixfmt::Bits24);
        bmp.canvas().setPen(pen(Red, w));
        OL_Line line;
        line.StartAt(bmp, 100, 80);
        // For a pen of width 3 this is (97, 77) to (103, 83), the start point with 3 pixels on
        // each side.
        EXPECT_EQ(line.Bounds(), QRect(QPoint(100 - w, 80 - w), QPoint(100 + w, 80 + w)));

        // A line of zero length: the point grown by w + 4.
        line.DragTo(bmp, 100, 80, true);
        EXPECT_EQ(line.Bounds(), QRect(QPoint(96 - w, 76 - w), QPoint(104 + w, 84 + w)));

        OL_Line slanted;
        slanted.StartAt(bmp, 10, 20);
        slanted.DragTo(bmp, 50, 5, true);
        // The corners are sorted first, as this line goes upwards. With width 3 the margin is 7,
        // so the bounds are (3, -2) to (57, 27); they may pass the edge of the bitmap.
        EXPECT_EQ(slanted.Bounds(), QRect(QPoint(6 - w, 1 - w), QPoint(54 + w, 24 + w)));
    }
}

// Start and end are the same point, so length and direction are both zero. The line must still
// finish, give a length text and come back from its record.
TEST(Lines, ZeroLengthLineIsDrawnStoredAndMeasuresZero)
{
    Bitmap bmp(60, 60, pixfmt::Bits24);
    O_Scale scale(96);
    RecordingInfo info;
    bmp.canvas().setPen(pen(Red, 1));
    OL_Line line;
    line.Scale = &scale;
    line.InfoEdit = &info;
    line.StartAt(bmp, 30, 30);
    line.DragTo(bmp, 30, 30, true);
    EXPECT_EQ(line.Description, QStringLiteral("Length =  0.00 cm"));
    auto back = roundTrip(line);
    auto* read = dynamic_cast<OL_Line*>(back.get());
    ASSERT_NE(read, nullptr);
    // The pen is 1 wide, so the margin is 1 + 4 = 5 around (30, 30).
    EXPECT_EQ(read->Bounds(), QRect(QPoint(25, 25), QPoint(35, 35)));
    EXPECT_EQ(read->X2, 30);
    EXPECT_EQ(read->Description, line.Description);
}

// ---------------------------------------------------------------------------
// Length text

TEST(Lines, EveryDrawingWritesTheLengthIntoTheDescriptionAndTheInformationBox)
{
    Bitmap bmp(200, 100, pixfmt::Bits24);
    O_Scale scale(96);  // 1 : 100, 38 pixels per centimetre
    RecordingInfo info;
    bmp.canvas().setPen(pen(Red, 1));
    OL_ParallelLine line;
    line.Offset = 20;
    line.Scale = &scale;
    line.InfoEdit = &info;
    line.StartAt(bmp, 10, 10);
    // 38 pixels are 1 cm on paper, and at 1 : 100 that is 1 m. The text is there while the line is
    // still being dragged, not only once it is finished.
    line.DragTo(bmp, 48, 10, false);
    EXPECT_EQ(line.Description, QStringLiteral("Length =  1.00 m"));
    // Checked before back() is used, which needs at least one text in the list.
    ASSERT_FALSE(info.texts.isEmpty());
    EXPECT_EQ(info.texts.back(), line.Description);
    // The parallel line measures its main segment only, also when slanted.
    line.DragTo(bmp, 10 + 114, 10 + 152, true);  // 190 pixels = 5 m
    EXPECT_EQ(line.Description, QStringLiteral("Length =  5.00 m"));
    EXPECT_EQ(info.texts.back(), line.Description);

    // Without a scale no text is written.
    OL_Line bare;
    bare.InfoEdit = &info;
    // Remembers how many texts the shared box has, so that a further one from the line without a
    // scale would be noticed.
    const qsizetype shown = info.texts.size();
    bare.StartAt(bmp, 0, 0);
    bare.DragTo(bmp, 50, 50, true);
    EXPECT_TRUE(bare.Description.isEmpty());
    EXPECT_EQ(info.texts.size(), shown);
}

// ---------------------------------------------------------------------------
// Parallel segment

TEST(ParallelLine, SideFollowsTheDirectionOfDrawingAndTheSignOfTheOffset)
{
    // The shift is the direction turned by a quarter and brought to length 10, that is (-dy, dx) *
    // 10 / length, rounded. The steep case runs (30, 40) with length 50, which gives (-8, 6).
    struct Case {
        const char* name;
        QPoint from, to;
        QPoint shift;  // where the parallel segment lies for Offset +10
    };
    // A positive offset lies to the right of the direction of drawing as
    // seen on the screen (y grows downwards).
    const Case cases[] = {
        {"left to right", {100, 100}, {160, 100}, {0, 10}},
        {"right to left", {160, 100}, {100, 100}, {0, -10}},
        {"top to bottom", {100, 100}, {100, 160}, {-10, 0}},
        {"bottom to top", {100, 160}, {100, 100}, {10, 0}},
        {"down right", {100, 100}, {160, 160}, {-7, 7}},
        {"up right", {100, 160}, {160, 100}, {7, 7}},
        {"up left", {160, 160}, {100, 100}, {7, -7}},
        {"down left", {160, 100}, {100, 160}, {-7, -7}},
        {"steep", {100, 100}, {130, 140}, {-8, 6}},
        {"shallow up left", {140, 130}, {100, 100}, {6, -8}},
    };
    for (const Case& c : cases) {
        for (int sign : {1, -1}) {
            SCOPED_TRACE(testing::Message() << c.name << ", sign " << sign);
            Bitmap bmp(260, 260, pixfmt::Bits24);
            bmp.canvas().setPen(pen(Red, 1));
            OL_ParallelLine line;
            line.Offset = 10 * sign;
            line.StartAt(bmp, c.from.x(), c.from.y());
            line.DragTo(bmp, c.to.x(), c.to.y(), false);
            line.DragTo(bmp, c.to.x(), c.to.y(), true);
            // The opposite offset must give the exact mirror image, so rounding has to treat both
            // signs alike.
            const QPoint shift = c.shift * sign;
            EXPECT_EQ(QPoint(line.ParX1, line.ParY1), c.from + shift);
            EXPECT_EQ(QPoint(line.ParX2, line.ParY2), c.to + shift);
            // Drawn there: the middle of the parallel segment is painted.
            const QPoint mid = (c.from + c.to) / 2 + shift;
            // Looks in a square of 3 x 3 pixels, because a slanted line between rounded points may
            // pass beside the exact middle.
            EXPECT_GT(countColour(bmp, QRect(mid - QPoint(1, 1), QSize(3, 3)), Red), 0);
            // Bounds hold all four points with a margin of w + 4.
            const QPoint p1 = c.from + shift, p2 = c.to + shift;
            const int left = std::min({c.from.x(), c.to.x(), p1.x(), p2.x()});
            const int right = std::max({c.from.x(), c.to.x(), p1.x(), p2.x()});
            const int top = std::min({c.from.y(), c.to.y(), p1.y(), p2.y()});
            const int bottom = std::max({c.from.y(), c.to.y(), p1.y(), p2.y()});
            // The pen is 1 wide, hence the margin of 5. Left to right with offset +10 gives (95,
            // 95) to (165, 115).
            EXPECT_EQ(line.Bounds(), QRect(QPoint(left - 5, top - 5), QPoint(right + 5, bottom + 5)));
        }
    }
}

// The offset is left at its default, so both segments lie on the same pixels. That matters only
// while the band is drawn, since copying the same colour twice changes nothing.
TEST(ParallelLine, WithoutOffsetTheRubberBandShowsOneSegmentAndTheFinalLineBoth)
{
    Bitmap bmp(100, 60, pixfmt::Bits24);
    bmp.canvas().setPen(pen(Blue, 1));
    OL_ParallelLine line;
    line.StartAt(bmp, 10, 30);
    line.DragTo(bmp, 90, 30, false);
    // Both segments in not-xor mode would cancel out: one is shown.
    EXPECT_NE(at(bmp, 50, 30), colour::White);
    EXPECT_EQ(QPoint(line.ParX1, line.ParY1), QPoint(10, 30));
    line.DragTo(bmp, 90, 30, true);
    // From x = 10 to 89, because both segments leave out their end point at 90.
    EXPECT_EQ(countColour(bmp, QRect(10, 30, 80, 1), Blue), 80);
    EXPECT_EQ(paintedArea(bmp, colour::White), QRect(10, 30, 80, 1));
}

TEST(ParallelLine, StartBoundsHoldBothSegmentsWithWidthPlusFour)
{
    Bitmap bmp(100, 100, pixfmt::Bits24);
    bmp.canvas().setPen(pen(Blue, 2));
    OL_ParallelLine line;
    line.Offset = 8;
    line.StartAt(bmp, 50, 50);
    // A point has no direction: the parallel point lies to the side.
    EXPECT_EQ(QPoint(line.ParX1, line.ParY1), QPoint(58, 50));
    // The margin is 2 + 4 = 6 around both points, so the left edge is 50 - 6 = 44 and the right
    // one 58 + 6 = 64.
    EXPECT_EQ(line.Bounds(), QRect(QPoint(44, 44), QPoint(64, 56)));
}

// Drawn from left to right, an offset of -12 puts the second segment above the first, at y = 18.
// Moved by (15, -7) it must be at y = 11, and all stored points have to move together.
TEST(ParallelLine, MovingMovesBothSegmentsAndTheBounds)
{
    Bitmap bmp(300, 300, pixfmt::Bits24);
    bmp.canvas().setPen(pen(Red, 1));
    OL_ParallelLine line;
    line.Offset = -12;
    line.StartAt(bmp, 20, 30);
    line.DragTo(bmp, 80, 30, true);
    const QRect bounds = line.Bounds();
    line.MoveBy(bmp, 15, -7);
    EXPECT_EQ(QPoint(line.X1, line.Y1), QPoint(35, 23));
    EXPECT_EQ(QPoint(line.X2, line.Y2), QPoint(95, 23));
    EXPECT_EQ(QPoint(line.ParX1, line.ParY1), QPoint(35, 11));
    EXPECT_EQ(QPoint(line.ParX2, line.ParY2), QPoint(95, 11));
    EXPECT_EQ(line.Bounds(), bounds.translated(15, -7));

    // Moved and read back, it draws both segments at the new place.
    auto back = roundTrip(line);
    Bitmap plan(300, 300, pixfmt::Bits24);
    back->Draw(plan, false, 0, 0, 0, 0);
    EXPECT_EQ(countColour(plan, QRect(35, 23, 60, 1), Red), 60);
    EXPECT_EQ(countColour(plan, QRect(35, 11, 60, 1), Red), 60);
    // Twice 60 pixels and no more: nothing is left at the old place or drawn anywhere else.
    EXPECT_EQ(countColour(plan, QRect(0, 0, 300, 300), Red), 120);
}

// ---------------------------------------------------------------------------
// Plotting

TEST(Plot, EndPointFollowsLengthAndAngleAndNeverPassesTheLargerSide)
{
    // The angle is counted anticlockwise from the right, so 90 degrees goes up, towards smaller y.
    // At 45 degrees 38 pixels become 38 * 0.707 = 26.9, rounded to 27 both ways.
    struct Case {
        const char* name;
        uint8_t units;
        int numerator, denominator;
        int angle;
        long double length;
        QPoint end;  // relative to the start (200, 300)
    };
    // 96 pixels per inch, 38 per centimetre; the bitmap is 1000 x 800.
    const Case cases[] = {
        {"1 m to the right", O_Scale::Metric, 1, 100, 0, 1, {38, 0}},
        {"2 m straight up", O_Scale::Metric, 1, 100, 90, 2, {0, -76}},
        {"1 m to the left", O_Scale::Metric, 1, 100, 180, 1, {-38, 0}},
        {"1 m down", O_Scale::Metric, 1, 100, 270, 1, {0, 38}},
        {"1 m at 45 degrees", O_Scale::Metric, 1, 100, 45, 1, {27, -27}},
        {"50 cm at 1 : 20", O_Scale::Metric, 1, 20, 0, 0.5L, {95, 0}},
        {"1 foot at 1 : 12", O_Scale::Imperial, 1, 12, 0, 1, {96, 0}},
        {"10 feet up at 1 : 48", O_Scale::Imperial, 1, 48, 90, 10, {0, -240}},
        {"too long: the larger side", O_Scale::Metric, 1, 100, 0, 1000, {1000, 0}},
        {"too long, straight down", O_Scale::Metric, 1, 100, 270, 1000, {0, 1000}},
        {"too long backwards", O_Scale::Metric, 1, 100, 0, -1000, {-1000, 0}},
        {"not a number", O_Scale::Metric, 1, 100, 0, std::nanl(""), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bmp(1000, 800, pixfmt::Bits24);
        O_Scale scale(96);
        scale.setUnits(c.units);
        scale.setRatio(c.numerator, c.denominator);
        bmp.canvas().setPen(pen(Red, 1));
        OL_Plot plot;
        plot.Scale = &scale;
        plot.StartAt(bmp, 200, 300);
        plot.PlotTo(bmp, c.angle, c.length);
        // The limit is the larger side of the bitmap, 1000, even for a line straight down where
        // the height is 800. It applies to the length and not to the end point, which may lie
        // outside. For example, 50 cm at 1 : 20 is 2.5 cm on paper, 95 pixels.
        EXPECT_EQ(QPoint(plot.X2, plot.Y2) - QPoint(200, 300), c.end);
    }
}

TEST(Plot, IsAFinishedLineNamedLineButStoredAsAPlot)
{
    Bitmap bmp(200, 200, pixfmt::Bits24);
    O_Scale scale(96);
    bmp.canvas().setPen(pen(Red, 1));
    OL_Plot plot;
    plot.Scale = &scale;
    plot.StartAt(bmp, 50, 150);
    plot.PlotTo(bmp, 90, 2);
    EXPECT_EQ(plot.KindName, QStringLiteral("Line"));
    EXPECT_EQ(plot.Description, QStringLiteral("Length =  2.00 m"));
    // Drawn in copy mode from the start straight up: one pixel per step.
    EXPECT_EQ(countColour(bmp, QRect(0, 0, 200, 200), Red), 76);
    // 2 m are 76 pixels, so the line covers y = 150 up to 75 and leaves out its end at 74. This
    // strip begins above the start point and therefore holds 75.
    EXPECT_EQ(countColour(bmp, QRect(50, 75, 1, 75), Red), 75);
    auto back = roundTrip(plot);
    // The kind name is the same as that of a plain line, so only the class tells them apart after
    // reading.
    EXPECT_NE(dynamic_cast<OL_Plot*>(back.get()), nullptr);
}

// ---------------------------------------------------------------------------
// Values from damaged files

TEST(Lines, ExtremeCoordinatesAndPenWidthsNeitherOverflowNorCrash)
{
    Bitmap bmp(50, 50, pixfmt::Bits24);
    OL_ParallelLine line;
    line.LinePen = pen(Red, INT32_MAX);
    line.X1 = INT32_MIN + 3;
    line.Y1 = INT32_MIN + 3;
    line.X2 = INT32_MIN;
    line.Y2 = INT32_MAX;
    line.Offset = INT32_MAX;
    auto rec = line.SaveToStream();
    // The record is read from its beginning, so the position goes back to 0 first.
    rec->seek(0);
    OL_DrawItemList list;
    auto back = list.ReadObjectRecord(*rec, nullptr);
    auto* read = dynamic_cast<OL_ParallelLine*>(back.get());
    ASSERT_NE(read, nullptr);

    bmp.canvas().setPen(read->LinePen);
    // The line now runs down right, from (INT32_MIN + 3, INT32_MIN + 3) to the largest point. The
    // huge pen width drives its bounds past the range on all four sides.
    read->DragTo(bmp, INT32_MAX, INT32_MAX, true);
    EXPECT_EQ(read->BoundsLeft, INT32_MIN);
    EXPECT_EQ(read->BoundsRight, INT32_MAX);
    EXPECT_EQ(read->BoundsTop, INT32_MIN);
    EXPECT_EQ(read->BoundsBottom, INT32_MAX);
    // The parallel points lie far outside: held at the edge of the plane.
    EXPECT_EQ(read->ParX1, INT32_MIN);
    EXPECT_EQ(read->ParY2, INT32_MAX);
    // Each coordinate is held at the limit on its own: Y1 would go below the range and stays at
    // INT32_MIN, while X1 has room and becomes INT32_MIN + 1003.
    read->MoveBy(bmp, 1000, -1000);
    EXPECT_EQ(read->X1, INT32_MIN + 1003);
    EXPECT_EQ(read->Y1, INT32_MIN);
    EXPECT_EQ(read->X2, INT32_MAX);
    EXPECT_EQ(read->Y2, INT32_MAX - 1000);
    EXPECT_EQ(read->BoundsLeft, INT32_MIN + 1000);
    EXPECT_EQ(read->BoundsBottom, INT32_MAX - 1000);
    // No result is compared here; it is enough that the drawing comes to an end.
    read->Draw(bmp, true, 0, 0, 49, 49);

    OL_Line bare;
    bare.X1 = INT32_MIN;
    bare.Y1 = 25;
    bare.X2 = INT32_MAX;
    bare.Y2 = 25;
    bare.LinePen = pen(Blue, 1);
    bare.Draw(bmp, false, 0, 0, 0, 0);
    // This line is longer than a signed 32-bit number can say, and still the part crossing the
    // small bitmap has to be painted.
    EXPECT_EQ(at(bmp, 10, 25), Blue);
}
