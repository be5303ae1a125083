/*
 * Runs shapes through the calls an editor makes and compares pixels, bounding rectangles,
 * description texts and stored values. A pen and brush are put on the canvas, StartAt fixes the
 * first point, DragTo with false shows a rubber band, and DragTo with true leaves the finished
 * drawing. The band is removed by drawing it a second time, so nothing that affects its shape or
 * pen may change between the two drawings. Other tests fill the fields directly and call Draw, or
 * send a shape through roundTrip to see what survives its record.
 */
#include "ItemTestSupport.h"

#include "drawing/items/Shapes.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace itemtest;

namespace {

// StartAt picks up the pen from the canvas, so this has to run first; during a drag, the shape
// learns of a new pen through ChangePen.
void editorPen(Bitmap& bmp, Colour penColour, int width, Colour brushColour,
               BrushStyle style = BrushStyle::Solid)
{
    bmp.canvas().setPen(pen(penColour, width));
    bmp.canvas().setBrush(brush(brushColour, style));
}

// The editor's way of making a shape: press, drags, a move with Ctrl held,
// a change of pen, a last drag. Returns after the last rubber band is drawn.
template <typename Shape>
void dragAround(Shape& shape, Bitmap& bmp)
{
    // The drags pass to the right, left and above the start point, so the band is also tried with
    // its corners in reversed order. The points stay inside the 150 x 130 bitmap used by the
    // caller.
    shape.StartAt(bmp, 60, 50);
    shape.DragTo(bmp, 100, 90, false);
    shape.DragTo(bmp, 20, 110, false);
    shape.MoveWhileDrawing(bmp, 35, 100);
    // The band on screen was drawn with the old pen. ChangePen has to remove it with that pen
    // before it adopts the new one, or the difference in width and colour would stay behind.
    editorPen(bmp, Green, 2, Red, BrushStyle::DiagCross);
    shape.ChangePen(bmp);
    shape.DragTo(bmp, 130, 15, false);
}

// Pixels of the colour in each quarter around (cx, cy), leaving out a band
// of 4 pixels along both axes (the centre cross and the arc's end points).
struct Quarters {
    // Compass names refer to the screen: north is a smaller y.
    int ne, nw, sw, se;
};

Quarters quarters(Bitmap& bmp, int cx, int cy, Colour c)
{
    Quarters q{0, 0, 0, 0};
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            // The band of 4 pixels on either side of an axis would otherwise let an arc ending
            // exactly on an axis leak a few pixels into the next quarter.
            if (std::abs(x - cx) <= 4 || std::abs(y - cy) <= 4 || at(bmp, x, y) != c)
                continue;
            if (x > cx)
                (y < cy ? q.ne : q.se)++;
            else
                (y < cy ? q.nw : q.sw)++;
        }
    return q;
}

} // namespace

// ---------------------------------------------------------------------------
// Rubber band and final drawing

TEST(Shapes, RubberBandDrawnTwiceRestoresEveryPixelInEveryFormat)
{
    struct Entry {
        const char* name;
        std::function<void(Bitmap&)> make;  // ends with the rubber band drawn
        std::function<void(Bitmap&)> remove;
    };
    // The lambdas hold references, so the shapes must outlive the entries; both are declared in
    // the same pass of the loop, shapes first.
    auto entry = [](const char* name, auto& shape) {
        return Entry{name, [&shape](Bitmap& b) { dragAround(shape, b); },
                     [&shape](Bitmap& b) { shape.DrawRubberBand(b); }};
    };
    for (int code : kCodes) {
        // New shapes are made for each format, because an arc keeps its stage and points after a
        // drag and would start the next pass differently.
        OL_Rectangle rect, filledRect;
        filledRect.Filled = 1;
        OL_Elipse ellipse, filledEllipse;
        filledEllipse.Filled = 1;
        OL_Border border;
        OL_Circle circle, filledCircle;
        filledCircle.Filled = 1;
        OL_Arc arc, counter, fixed;
        counter.Direction = 1;
        fixed.FixedRadius = 1;
        const Entry cases[] = {
            entry("rectangle", rect),          entry("filled rectangle", filledRect),
            entry("ellipse", ellipse),         entry("filled ellipse", filledEllipse),
            entry("border", border),           entry("circle", circle),
            entry("filled circle", filledCircle), entry("arc", arc),
            entry("counter-clockwise arc", counter), entry("arc of fixed radius", fixed),
        };
        for (const Entry& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", format " << code);
            Bitmap bmp = busyBitmap(150, 130, code);
            const Bitmap before = bmp;
            editorPen(bmp, Blue, 3, Red);
            c.make(bmp);
            // Without this check a shape that drew nothing would pass the comparison after the
            // removal.
            EXPECT_FALSE(samePixels(bmp, before));
            c.remove(bmp);
            EXPECT_TRUE(samePixels(bmp, before));
        }
    }
}

TEST(Shapes, ArcRubberBandThroughEveryStageRestoresThePlan)
{
    Bitmap bmp = busyBitmap(200, 200, pixfmt::Bits16);
    const Bitmap before = bmp;
    editorPen(bmp, Red, 1, Blue);
    OL_Arc arc;
    // The stage tells which point a drag moves. The first drag sets the first point and goes from
    // 1 to 2, the next sets the second point and goes to 3, and from then on drags move the second
    // point alone.
    arc.StartAt(bmp, 100, 100);
    EXPECT_EQ(arc.Stage, 1);
    arc.DragTo(bmp, 150, 100, false);  // press: the first point
    EXPECT_EQ(arc.Stage, 2);
    EXPECT_EQ(QPoint(arc.FirstX, arc.FirstY), QPoint(150, 100));
    arc.DragTo(bmp, 100, 40, false);
    EXPECT_EQ(arc.Stage, 3);
    arc.DragTo(bmp, 60, 120, false);
    EXPECT_EQ(arc.Stage, 3);
    EXPECT_EQ(QPoint(arc.FirstX, arc.FirstY), QPoint(150, 100));
    EXPECT_EQ(QPoint(arc.SecondX, arc.SecondY), QPoint(60, 120));
    arc.Stage = 1;  // the editor, on release
    arc.DragTo(bmp, 130, 130, false);
    EXPECT_EQ(QPoint(arc.FirstX, arc.FirstY), QPoint(130, 130));
    // After six changes of position and stage a single band is left; one more drawing must cancel
    // it without residue.
    arc.DrawRubberBand(bmp);
    EXPECT_TRUE(samePixels(bmp, before));
}

TEST(Shapes, FinalRectangleIsCopiedOutlineAndFillAndKeepsTheCanvasPen)
{
    Bitmap bmp = busyBitmap(100, 80, pixfmt::Bits24);
    Bitmap before = bmp;
    // The canvas pen is set to Xor on purpose. The finished shape must still be painted in plain
    // red and blue, and the Xor pen must be back on the canvas afterwards.
    const Pen penBefore = pen(Red, 1, PenMode::Xor);
    bmp.canvas().setPen(penBefore);
    bmp.canvas().setBrush(brush(Blue));
    OL_Rectangle rect;
    rect.Filled = 1;
    rect.StartAt(bmp, 20, 10);
    rect.DragTo(bmp, 60, 50, true);
    EXPECT_EQ(at(bmp, 20, 10), Red);
    EXPECT_EQ(at(bmp, 59, 49), Red);
    EXPECT_EQ(at(bmp, 40, 30), Blue);
    // Right and bottom edges are exclusive, so corners 20,10 and 60,50 cover columns 20 to 59 and
    // rows 10 to 49, which is 40 x 40 pixels.
    EXPECT_EQ(countDifferences(bmp, before), 40 * 40);
    EXPECT_EQ(bmp.canvas().pen(), penBefore);
    EXPECT_EQ(bmp.canvas().brush(), brush(Blue));

    // Outline only: the inside keeps its pixels.
    Bitmap outline = before;
    editorPen(outline, Red, 1, Blue);
    OL_Rectangle frame;
    frame.StartAt(outline, 20, 10);
    frame.DragTo(outline, 60, 50, true);
    EXPECT_EQ(at(outline, 40, 30), at(before, 40, 30));
    // A one-pixel outline of a 40 x 40 square has 4 x 39 pixels, since each corner belongs to two
    // sides.
    EXPECT_EQ(countDifferences(outline, before), 4 * 39);
}

TEST(Shapes, SecondCornerAboveAndLeftDrawsTheSameAsTheNormalisedShape)
{
    for (bool ellipse : {false, true}) {
        SCOPED_TRACE(ellipse ? "ellipse" : "rectangle");
        Bitmap a(120, 100, pixfmt::Bits24), b(120, 100, pixfmt::Bits24);
        editorPen(a, Red, 2, Blue);
        editorPen(b, Red, 2, Blue);
        std::unique_ptr<OL_BoxShape> s1, s2;
        if (ellipse) {
            s1 = std::make_unique<OL_Elipse>();
            s2 = std::make_unique<OL_Elipse>();
        } else {
            s1 = std::make_unique<OL_Rectangle>();
            s2 = std::make_unique<OL_Rectangle>();
        }
        s1->Filled = s2->Filled = 1;
        // The first shape is dragged up and to the left, the second between the same corners in
        // normal order. A pen 2 pixels wide would reveal an outline shifted by the exclusive
        // edges.
        s1->StartAt(a, 90, 80);
        s1->DragTo(a, 15, 20, true);
        s2->StartAt(b, 15, 20);
        s2->DragTo(b, 90, 80, true);
        EXPECT_TRUE(samePixels(a, b));
        EXPECT_EQ(s1->Bounds(), s2->Bounds());
        // Guards against two blank bitmaps comparing equal.
        EXPECT_NE(at(a, 50, 50), colour::White);
    }
}

// ---------------------------------------------------------------------------
// Bounding rectangles

TEST(Shapes, BoundsUseTheMarginOfEachKind)
{
    for (int w : {1, 4}) {
        SCOPED_TRACE(w);
        Bitmap bmp(300, 300, pixfmt::Bits24);
        editorPen(bmp, Red, w, Blue);

        // Right after StartAt the margin is the pen width alone; once dragged, a rectangle adds 4
        // more. With width 1 the left edge is 40 - 4 - 1 = 35. The ellipse below uses the pen
        // width in both states.
        OL_Rectangle rect;
        rect.StartAt(bmp, 100, 120);
        EXPECT_EQ(rect.Bounds(), QRect(QPoint(100 - w, 120 - w), QPoint(100 + w, 120 + w)));
        rect.DragTo(bmp, 40, 200, true);
        EXPECT_EQ(rect.Bounds(), QRect(QPoint(36 - w, 116 - w), QPoint(104 + w, 204 + w)));

        OL_Elipse ellipse;
        ellipse.StartAt(bmp, 100, 120);
        ellipse.DragTo(bmp, 40, 200, true);
        EXPECT_EQ(ellipse.Bounds(), QRect(QPoint(40 - w, 120 - w), QPoint(100 + w, 200 + w)));

        OL_Circle circle;
        circle.StartAt(bmp, 150, 150);
        EXPECT_EQ(circle.Bounds(), QRect(QPoint(150 - w, 150 - w), QPoint(150 + w, 150 + w)));
        // The offsets 3 and 4 give radius 5, so the box runs from 145 to 155 before the margin. It
        // depends on the radius, not on where the rim point lies.
        circle.DragTo(bmp, 153, 154, true);  // radius 5
        EXPECT_EQ(circle.Radius(), 5);
        EXPECT_EQ(circle.Bounds(), QRect(QPoint(145 - w, 145 - w), QPoint(155 + w, 155 + w)));

        OL_Arc arc;
        arc.StartAt(bmp, 150, 150);
        arc.DragTo(bmp, 180, 150, false);
        // The first point gave radius 30; the second, 40 pixels above the centre, replaces it, and
        // the bounds must follow: 150 - 40 = 110.
        arc.DragTo(bmp, 150, 110, true);  // radius from the second point: 40
        EXPECT_EQ(arc.Bounds(), QRect(QPoint(110 - w, 110 - w), QPoint(190 + w, 190 + w)));
    }
}

// ---------------------------------------------------------------------------
// Border

TEST(Border, FrameIsInsetByTheDistanceFromTheNearerSideEdge)
{
    struct Case {
        int x, y;
        QRect frame;  // X1, Y1 .. X2, Y2
    };
    // Only x counts for the inset: 980 is 20 from the right edge of 1000, so the frame is inset by
    // 20 on all sides. In the middle the inset is 500, more than half the height, so Y2 = 800 -
    // 500 = 300 ends up above Y1; the corners are not swapped.
    const Case cases[] = {
        {30, 700, QRect(QPoint(30, 30), QPoint(970, 770))},
        {980, 10, QRect(QPoint(20, 20), QPoint(980, 780))},
        {500, 400, QRect(QPoint(500, 500), QPoint(500, 300))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Bitmap bmp(1000, 800, pixfmt::Bits24);
        editorPen(bmp, Red, 1, Blue);
        OL_Border border;
        EXPECT_EQ(border.Movable, 0);
        EXPECT_EQ(border.KindName, QStringLiteral("Border"));
        border.StartAt(bmp, c.x, c.y);
        // The corner this produces lies as far from the right edge as the pointer did from its
        // nearer edge, so finishing on X2 leads to the same inset: 1000 - 970 is 30 again.
        border.DragTo(bmp, c.x, c.y, false);
        // The editor finishes it on its second corner: the same frame.
        border.DragTo(bmp, border.X2, border.Y2, true);
        EXPECT_EQ(QRect(QPoint(border.X1, border.Y1), QPoint(border.X2, border.Y2)), c.frame);
    }
}

TEST(Border, IsDrawnInsideTheBitmapAndFollowsAResize)
{
    Bitmap bmp(1000, 800, pixfmt::Bits24);
    // The border takes the pen only: its brush stays out of the drawing.
    editorPen(bmp, Red, 1, Blue);
    OL_Border border;
    border.StartAt(bmp, 30, 400);
    border.DragTo(bmp, 30, 400, true);
    // The margin is 4 plus the pen width of 1, so 30 becomes 25 and 970 becomes 975. The painted
    // area ends at 969, because the far edges are exclusive.
    EXPECT_EQ(border.Bounds(), QRect(QPoint(25, 25), QPoint(975, 775)));
    EXPECT_EQ(paintedArea(bmp, colour::White), QRect(QPoint(30, 30), QPoint(969, 769)));
    EXPECT_EQ(at(bmp, 30, 400), Red);
    EXPECT_EQ(at(bmp, 969, 400), Red);
    EXPECT_EQ(at(bmp, 500, 769), Red);
    EXPECT_EQ(at(bmp, 500, 400), colour::White);

    Bitmap larger(1200, 900, pixfmt::Bits24);
    // Draw works out the far corner again from the bitmap it is given: 1200 - 30 = 1170 and 900 -
    // 30 = 870. Just the inset is fixed, so Bounds changes along with the drawing.
    border.Draw(larger, false, 0, 0, 0, 0);
    EXPECT_EQ(QRect(QPoint(border.X1, border.Y1), QPoint(border.X2, border.Y2)),
              QRect(QPoint(30, 30), QPoint(1170, 870)));
    EXPECT_EQ(paintedArea(larger, colour::White), QRect(QPoint(30, 30), QPoint(1169, 869)));
    EXPECT_EQ(border.Bounds(), QRect(QPoint(25, 25), QPoint(1175, 875)));

    // Read back, it still follows the bitmap it is drawn on.
    auto back = roundTrip(border);
    Bitmap smaller(400, 300, pixfmt::Bits24);
    back->Draw(smaller, false, 0, 0, 0, 0);
    EXPECT_EQ(paintedArea(smaller, colour::White), QRect(QPoint(30, 30), QPoint(369, 269)));
}

// ---------------------------------------------------------------------------
// Circle

TEST(Circle, RadiusZeroStillShowsTheCentreCrossWhileDrawn)
{
    Bitmap bmp(60, 60, pixfmt::Bits24);
    editorPen(bmp, Red, 1, Blue);
    OL_Circle circle;
    circle.StartAt(bmp, 30, 30);
    circle.DragTo(bmp, 30, 30, false);
    EXPECT_EQ(circle.Radius(), 0);
    // Each arm of the cross reaches from 5 before the centre up to, but not including, 5 after it,
    // hence 25 to 34.
    EXPECT_EQ(paintedArea(bmp, colour::White), QRect(QPoint(25, 25), QPoint(34, 34)));
    EXPECT_NE(at(bmp, 25, 30), colour::White);
    EXPECT_NE(at(bmp, 30, 25), colour::White);
}

TEST(Circle, FinishedCircleShowsItsCrossOnlyWhenAskedAndFillsWithTheBrush)
{
    for (uint8_t showCentre : {0, 1}) {
        for (uint8_t filled : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "cross " << int(showCentre) << ", filled " << int(filled));
            Bitmap bmp(100, 100, pixfmt::Bits32);
            editorPen(bmp, Red, 1, Blue);
            OL_Circle circle;
            circle.ShowCentre = showCentre;
            circle.Filled = filled;
            circle.StartAt(bmp, 50, 50);
            circle.DragTo(bmp, 80, 50, false);
            // The rim point moves from east to north at the same distance, so the finished circle
            // must match the band's radius and leave nothing of the band behind.
            circle.DragTo(bmp, 50, 20, true);  // radius 30
            EXPECT_EQ(at(bmp, 20, 50), Red);  // the rim, west
            EXPECT_EQ(at(bmp, 50, 20), Red);  // north
            EXPECT_EQ(at(bmp, 15, 50), colour::White);
            // This pixel is 3 from the centre, on an arm of the cross, whereas 60,60 below is
            // inside the circle but clear of the cross. Together they tell a missing cross from a
            // missing fill.
            EXPECT_EQ(at(bmp, 47, 50), showCentre ? Red : (filled ? Blue : colour::White));
            EXPECT_EQ(at(bmp, 60, 60), filled ? Blue : colour::White);
        }
    }
}

TEST(Circle, RadiusTextUsesTheUnroundedDistance)
{
    Bitmap bmp(200, 200, pixfmt::Bits24);
    O_Scale scale(96);  // 38 pixels per centimetre at 1 : 100
    RecordingInfo info;
    editorPen(bmp, Red, 1, Blue);
    OL_Circle circle;
    // The shape refers to both objects through plain pointers and does not own them; here they
    // live on the stack and outlast its use of them.
    circle.Scale = &scale;
    circle.InfoEdit = &info;
    circle.StartAt(bmp, 100, 100);
    circle.DragTo(bmp, 138, 100, true);
    EXPECT_EQ(circle.Description, QStringLiteral("Radius =  1.00 m"));
    EXPECT_EQ(info.texts.back(), circle.Description);
    // sqrt(369) = 19.21 pixels: drawn with radius 19, measured unrounded.
    circle.DragTo(bmp, 100 + 15, 100 + 12, false);
    // 19.21 / 38 x 100 is 50.55 cm; the drawn radius of 19 would have given 50.00.
    EXPECT_EQ(circle.Radius(), 19);
    EXPECT_EQ(circle.Description, QStringLiteral("Radius = 50.55 cm"));
}

// ---------------------------------------------------------------------------
// Arc

TEST(Arc, DirectionChoosesTheWayFromTheFirstPointToTheSecond)
{
    // First point east of the centre, second point north of it.
    for (int direction : {0, 1}) {
        SCOPED_TRACE(direction);
        Bitmap bmp(200, 200, pixfmt::Bits24);
        editorPen(bmp, Red, 1, Blue);
        OL_Arc arc;
        arc.Direction = direction;
        arc.ShowCentre = 0;
        arc.StartAt(bmp, 100, 100);
        arc.DragTo(bmp, 160, 100, false);
        arc.DragTo(bmp, 100, 40, false);
        arc.DragTo(bmp, 100, 40, true);
        const Quarters q = quarters(bmp, 100, 100, Red);
        if (direction == 0) {
            // Clockwise from east to north: through south and west.
            EXPECT_EQ(q.ne, 0);
            EXPECT_GT(q.se, 50);
            EXPECT_GT(q.sw, 50);
            EXPECT_GT(q.nw, 50);
        } else {
            EXPECT_GT(q.ne, 50);
            EXPECT_EQ(q.se, 0);
            EXPECT_EQ(q.sw, 0);
            EXPECT_EQ(q.nw, 0);
        }
        // No brush, no radii and, without ShowCentre, no cross.
        EXPECT_EQ(at(bmp, 100, 100), colour::White);
        EXPECT_EQ(at(bmp, 130, 100), colour::White);
        EXPECT_EQ(at(bmp, 120, 80), colour::White);
    }
}

TEST(Arc, QuartersOfBothDirectionsWithTheSecondPointInEachQuarter)
{
    // The second point in the middle of each quarter; the first point east.
    struct Case {
        QPoint second;
    };
    const Case cases[] = {{{142, 58}}, {{58, 58}}, {{58, 142}}, {{142, 142}}};
    for (const Case& c : cases) {
        for (int direction : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.second.x() << "," << c.second.y() << " direction " << direction);
            Bitmap bmp(200, 200, pixfmt::Bits24);
            editorPen(bmp, Red, 1, Blue);
            OL_Arc arc;
            arc.Direction = direction;
            arc.ShowCentre = 0;
            // The diagonal points are 42 pixels off on both axes, or 59.4 from the centre. With
            // the radius fixed by the first point it stays 60 in each case, and the second point
            // gives just the direction.
            arc.FixedRadius = 1;
            arc.StartAt(bmp, 100, 100);
            arc.DragTo(bmp, 160, 100, false);
            arc.DragTo(bmp, c.second.x(), c.second.y(), false);
            arc.DragTo(bmp, c.second.x(), c.second.y(), true);
            const Quarters q = quarters(bmp, 100, 100, Red);
            // Clockwise from east (screen): south-east, south-west,
            // north-west, north-east; counter-clockwise the other way.
            const bool reached[4] = {q.se > 0, q.sw > 0, q.nw > 0, q.ne > 0};
            // Gives the index of the quarter holding the second point. For 58,142 it is 1:
            // clockwise the arc passes quarters 0 and 1, counter-clockwise 3, 2 and 1, so the
            // quarter of the second point is reached either way.
            const int stop = c.second.y() > 100 ? (c.second.x() > 100 ? 0 : 1) : (c.second.x() > 100 ? 3 : 2);
            for (int i = 0; i < 4; ++i) {
                const bool expected = direction == 0 ? i <= stop : i >= stop;
                EXPECT_EQ(reached[i], expected) << "quarter " << i;
            }
        }
    }
}

TEST(Arc, FixedRadiusArcIsStoredSoThatItDrawsTheSameWhenReadBack)
{
    // The points lie inside, outside and near the circle of radius 60, and one is the centre
    // itself, which has no direction.
    const QPoint seconds[] = {{100, 90}, {130, 130}, {20, 95}, {101, 250}, {100, 100}, {163, 41}, {61, 99}};
    for (const QPoint& second : seconds) {
        for (int direction : {0, 1}) {
            SCOPED_TRACE(testing::Message() << second.x() << "," << second.y() << " direction " << direction);
            Bitmap finished(260, 260, pixfmt::Bits24);
            editorPen(finished, Red, 1, Blue);
            OL_Arc arc;
            arc.FixedRadius = 1;
            arc.Direction = direction;
            arc.StartAt(finished, 100, 100);
            arc.DragTo(finished, 160, 100, false);  // radius 60
            arc.DragTo(finished, second.x(), second.y(), false);
            arc.Stage = 3;
            arc.DragTo(finished, arc.SecondX, arc.SecondY, true);

            // The second point lies on the circle, in its own direction.
            EXPECT_EQ(arc.Radius(), 60);
            // A stored arc comes back without the fixed radius, so its radius is then taken from
            // the second point. That point must therefore sit on the circle to within rounding:
            // 130,130 has to end near 142,142.
            EXPECT_EQ(std::llround(O_Scale::Distance(100, 100, arc.SecondX, arc.SecondY)), 60);
            if (second != QPoint(100, 100)) {
                const double before = std::atan2(second.y() - 100.0, second.x() - 100.0);
                const double after = std::atan2(arc.SecondY - 100.0, arc.SecondX - 100.0);
                // remainder brings the difference of the angles into the range of half a turn
                // either way, so directions on both sides of west compare as close. Rounding to
                // whole pixels moves the point by at most 0.71, or 0.012 radians at radius 60.
                EXPECT_LT(std::abs(std::remainder(after - before, 2 * M_PI)), 0.02);
            } else {
                // A second point on the centre takes the direction of the first, so the stored
                // radius is still 60 and not 0.
                EXPECT_EQ(QPoint(arc.SecondX, arc.SecondY), QPoint(160, 100));
            }

            auto back = roundTrip(arc);
            auto* read = dynamic_cast<OL_Arc*>(back.get());
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->FixedRadius, 0);
            EXPECT_EQ(read->Radius(), 60);
            Bitmap redrawn(260, 260, pixfmt::Bits24);
            read->Draw(redrawn, false, 0, 0, 0, 0);
            EXPECT_TRUE(samePixels(finished, redrawn));
            EXPECT_EQ(read->Bounds(), arc.Bounds());
        }
    }
}

TEST(Arc, RadiusTextFollowsTheRadiusPoint)
{
    Bitmap bmp(300, 300, pixfmt::Bits24);
    O_Scale scale(96);
    RecordingInfo info;
    editorPen(bmp, Red, 1, Blue);
    OL_Arc arc;
    arc.Scale = &scale;
    arc.InfoEdit = &info;
    arc.StartAt(bmp, 100, 100);
    arc.DragTo(bmp, 176, 100, false);  // 76 pixels: 2 m
    EXPECT_EQ(arc.Description, QStringLiteral("Radius =  2.00 m"));
    arc.DragTo(bmp, 100, 62, false);  // the second point gives the radius: 1 m
    EXPECT_EQ(arc.Description, QStringLiteral("Radius =  1.00 m"));
    // The same drag is measured again, now from the first point, which still lies 76 pixels from
    // the centre; the second point no longer affects the text.
    arc.FixedRadius = 1;
    arc.DragTo(bmp, 100, 62, false);
    EXPECT_EQ(arc.Description, QStringLiteral("Radius =  2.00 m"));
    EXPECT_EQ(info.texts.back(), arc.Description);
}

// ---------------------------------------------------------------------------
// Cut

TEST(Rectangle, CutPaintsTheAreaWhiteWhateverTheEditorsColours)
{
    for (int code : kCodes) {
        for (PenStyle style : {PenStyle::Solid, PenStyle::Dash, PenStyle::Clear}) {
            SCOPED_TRACE(testing::Message() << "format " << code << ", pen style " << int(style));
            Bitmap bmp = busyBitmap(120, 100, code);
            Bitmap before = bmp;
            // Pen mode, pen style and a hatched brush would each leave visible traces if the cut
            // used the editor's settings.
            bmp.canvas().setPen(pen(Red, 1, PenMode::Xor, style));
            bmp.canvas().setBrush(brush(Blue, BrushStyle::Cross));
            OL_Rectangle cut;
            cut.StartAt(bmp, 20, 15);
            // MakeCut follows StartAt, which has already taken up the editor's pen, so it has to
            // replace that pen and not merely set a name.
            cut.MakeCut();
            cut.DragTo(bmp, 80, 60, false);
            cut.DragTo(bmp, 80, 60, true);
            EXPECT_EQ(cut.KindName, QStringLiteral("Cut"));
            EXPECT_EQ(cut.Filled, 1);
            EXPECT_EQ(countColour(bmp, QRect(20, 15, 60, 45), colour::White), 60 * 45);
            // Nothing outside the area changed.
            EXPECT_EQ(at(bmp, 19, 30), at(before, 19, 30));
            EXPECT_EQ(at(bmp, 80, 30), at(before, 80, 30));
            EXPECT_EQ(at(bmp, 50, 60), at(before, 50, 60));
            // Pixels of the busy bitmap that were white before do not count as changed, so they
            // are subtracted from the 60 x 45 covered ones.
            EXPECT_EQ(countDifferences(bmp, before), 60 * 45 - countColour(before, QRect(20, 15, 60, 45), colour::White));

            auto back = roundTrip(cut);
            EXPECT_EQ(back->KindName, QStringLiteral("Cut"));
        }
    }
}

// ---------------------------------------------------------------------------
// Values from damaged files

TEST(Shapes, ExtremeValuesFromARecordNeitherOverflowNorBreakTheDrawing)
{
    Bitmap bmp(50, 50, pixfmt::Bits24);

    OL_Circle circle;
    circle.ShapePen = pen(Red, INT32_MAX);
    circle.CentreX = INT32_MIN;
    circle.CentreY = INT32_MIN;
    circle.RimX = INT32_MAX;
    circle.RimY = INT32_MAX;
    auto readCircle = roundTrip(circle);
    auto& c = dynamic_cast<OL_Circle&>(*readCircle);
    // The centre and rim are 4294967295 apart on each axis, so the radius needs 64 bits, and the
    // squares need a wider type still.
    EXPECT_EQ(c.Radius(), std::llround(std::sqrt(2.0L) * 4294967295.0L));
    bmp.canvas().setPen(c.ShapePen);
    c.DragTo(bmp, INT32_MAX, INT32_MAX, true);
    EXPECT_EQ(c.Bounds(), QRect(QPoint(INT32_MIN, INT32_MIN), QPoint(INT32_MAX, INT32_MAX)));
    // Each coordinate is held at the limit separately: the centre cannot go below INT32_MIN while
    // the rim moves by 5, so the radius may change but nothing wraps round.
    c.MoveBy(bmp, -5, -5);
    EXPECT_EQ(c.CentreX, INT32_MIN);
    EXPECT_EQ(c.RimX, INT32_MAX - 5);
    c.Draw(bmp, true, 0, 0, 49, 49);

    OL_Arc arc;
    arc.ShapePen = pen(Blue, -7);  // a negative width counts as none
    arc.CentreX = -1000;
    arc.CentreY = 25;
    arc.FirstX = INT32_MAX;
    arc.FirstY = 25;
    arc.SecondX = 25;
    arc.SecondY = INT32_MIN;
    auto readArc = roundTrip(arc);
    auto& a = dynamic_cast<OL_Arc&>(*readArc);
    a.Stage = 3;
    a.FixedRadius = 1;
    a.DragTo(bmp, -1000, INT32_MIN, true);
    // The first point is INT32_MAX + 1000 to the right of the centre. Going straight up by that
    // radius from y = 25 would end 974 below INT32_MIN, so the second point stops at the limit.
    EXPECT_EQ(a.Radius(), int64_t(INT32_MAX) + 1000);
    EXPECT_EQ(a.SecondX, -1000);
    EXPECT_EQ(a.SecondY, INT32_MIN);  // the circle lies beyond the plane: held at its edge
    EXPECT_EQ(a.BoundsLeft, INT32_MIN);
    // Centre plus radius is -1000 + INT32_MAX + 1000, exactly the limit, and the negative pen
    // width adds no margin.
    EXPECT_EQ(a.BoundsRight, INT32_MAX);

    OL_Border border;
    border.ShapePen = pen(Green, 1);
    // X1 is the inset, so the far corner is 50 - INT32_MIN, which exceeds the int range and is
    // held at INT32_MAX.
    border.X1 = INT32_MIN;
    auto readBorder = roundTrip(border);
    readBorder->Draw(bmp, false, 0, 0, 0, 0);
    auto& b = dynamic_cast<OL_Border&>(*readBorder);
    EXPECT_EQ(b.X1, INT32_MIN);
    EXPECT_EQ(b.X2, INT32_MAX);
    EXPECT_EQ(b.Y2, INT32_MAX);
}

TEST(Shapes, ClippedDrawPaintsOnlyInsideTheRectangle)
{
    Bitmap bmp(200, 200, pixfmt::Bits24);
    OL_Circle circle;
    // The fields are set without StartAt, which is enough for Draw: it takes pen and brush from
    // the shape, not from the canvas.
    circle.ShapePen = pen(Red, 1);
    circle.ShapeBrush = brush(Blue);
    circle.Filled = 1;
    circle.CentreX = 100;
    circle.CentreY = 100;
    circle.RimX = 180;
    circle.RimY = 100;
    circle.Draw(bmp, true, 90, 90, 110, 110);
    // The circle of radius 80 covers the whole rectangle, so the painted area shows the clip
    // itself, which is one pixel wider on each side than the rectangle asked for. The clip must be
    // gone afterwards, or later drawing on this canvas would be cut too.
    EXPECT_EQ(paintedArea(bmp, colour::White), QRect(QPoint(89, 89), QPoint(111, 111)));
    EXPECT_FALSE(bmp.canvas().hasClip());
}
