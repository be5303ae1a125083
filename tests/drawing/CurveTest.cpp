/*
 * Checks the Bezier curve item from its arithmetic up to what it paints on real bitmaps. Small
 * helpers build a curve straight from a list of points, so evaluation and hit testing need no
 * canvas, while the placing and rubber band tests go through PlaceControlPoints, which also takes
 * pen and brush from the canvas. The editing calls draw in not-xor mode over what is already
 * there, so their tests compare the bitmap with a copy taken before the first stroke. The final
 * drawing is judged by single pixels, colour counts and the bounds it leaves behind.
 */
#include "ItemTestSupport.h"

#include "drawing/items/Curve.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace itemtest;

namespace {

// Sets only the count, the steps and the coordinates; a test that depends on bounds, pen, brush or
// selection sets them itself. The loop writes straight into the item's arrays, so pass at most 11
// points, the count at which PlaceControlPoints stops.
std::unique_ptr<OL_Curve> curveOf(const std::vector<QPoint>& points, int steps = 12)
{
    auto owned = std::make_unique<OL_Curve>();
    OL_Curve& c = *owned;
    c.ControlCount = int(points.size());
    c.PreviewSteps = steps;
    for (size_t i = 0; i < points.size(); ++i) {
        c.ControlX[i] = points[i].x();
        c.ControlY[i] = points[i].y();
    }
    return owned;
}

// The steps are passed separately, so the curve's own PreviewSteps has no influence on these
// results.
std::vector<QPoint> evaluate(const OL_Curve& c, int steps)
{
    return bezier::Evaluate(c.ControlX.data(), c.ControlY.data(), c.ControlCount, steps);
}

} // namespace

// ---------------------------------------------------------------------------
// Evaluation

TEST(Curve, BinomialTableHoldsEveryDegreeUpToTen)
{
    // A curve of n + 1 control points weighs them with row n, so the row for 10 serves the largest
    // curve, the one with 11 points.
    struct Case {
        int n;
        std::vector<int64_t> row;
    };
    const Case cases[] = {
        {0, {1}},
        {1, {1, 1}},
        {2, {1, 2, 1}},
        {4, {1, 4, 6, 4, 1}},
        {8, {1, 8, 28, 56, 70, 56, 28, 8, 1}},
        {10, {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1}},
    };
    for (const Case& c : cases) {
        const auto table = bezier::Binomials(c.n);
        for (size_t k = 0; k < c.row.size(); ++k)
            EXPECT_EQ(table[k], c.row[k]) << "n " << c.n << ", k " << k;
    }
}

// A case of n steps expects n + 1 points with both ends included: 4 steps give t = 0, 1/4, 1/2,
// 3/4 and 1. The middle point of the quadratic is ((2 x 100 + 100) / 4, 100 / 4) = (75, 25).
TEST(Curve, EvaluationAtKnownParametersMatchesHandComputedPoints)
{
    struct Case {
        const char* name;
        std::vector<QPoint> control;
        int steps;
        std::vector<QPoint> expected;
    };
    const Case cases[] = {
        // x(t) = 200(1-t)^2 t ... by hand: t = 1/4 gives (43.75, 6.25),
        // t = 1/2 (75, 25), t = 3/4 (93.75, 56.25).
        {"quadratic", {{0, 0}, {100, 0}, {100, 100}}, 4, {{0, 0}, {44, 6}, {75, 25}, {94, 56}, {100, 100}}},
        // The four placed points: t = 1/2 gives (200 + 3 x 266 + 3 x 332 + 400) / 8 = 299.25.
        {"placed cubic", {{200, 300}, {266, 300}, {332, 300}, {400, 300}}, 2, {{200, 300}, {299, 300}, {400, 300}}},
        // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
        {"halves to even", {{0, 0}, {1, 3}}, 2, {{0, 0}, {0, 2}, {1, 3}}},
        {"halves to even, 5", {{0, 0}, {5, 0}}, 2, {{0, 0}, {2, 0}, {5, 0}}},
        // Two points: a straight segment.
        {"line", {{10, 10}, {70, 40}}, 3, {{10, 10}, {30, 20}, {50, 30}, {70, 40}}},
        // Steps below 1 count as one segment.
        {"no steps", {{10, 10}, {70, 40}}, 0, {{10, 10}, {70, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto curve = curveOf(c.control);
        EXPECT_EQ(evaluate(*curve, c.steps), c.expected);
    }
}

TEST(Curve, PlacingSpreadsTheControlPointsOverTheLength)
{
    Bitmap bmp(600, 600, pixfmt::Bits24);
    bmp.canvas().setPen(pen(Red, 2));
    bmp.canvas().setBrush(brush(Green));
    OL_Curve c;
    c.PlaceControlPoints(bmp, 300, 300, true, 200, 12, 4);
    // The length 200 is centred on x = 300, so the points start at 200. The gap is cut to a whole
    // number first, 200 / 3 = 66, giving 266 and 332; the last point is put on the far end, 400,
    // and not on 398.
    const int xs[] = {200, 266, 332, 400};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.ControlX[size_t(i)], xs[i]);
        EXPECT_EQ(c.ControlY[size_t(i)], 300);
    }
    EXPECT_EQ(c.CurvePen.colour, Red);
    // The stored pen is in not-xor mode, which is what lets a second stroke of the rubber band
    // erase the first.
    EXPECT_EQ(c.CurvePen.penMode(), PenMode::NotXor);
    EXPECT_EQ(c.CurveBrush.colour, Green);
    // Placing leaves a box of one pixel at the centre; the real bounds come with DrawFinal.
    EXPECT_EQ(c.Bounds(), QRect(300, 300, 1, 1));
    EXPECT_EQ(c.SelectedPoint, -1);
    EXPECT_EQ(c.PreviewSteps, 12);

    // An odd length loses its half pixel: 201 / 2 = 100 on either side of y = 300. With false the
    // points run down the column x = 100 instead of along a row.
    c.PlaceControlPoints(bmp, 100, 300, false, 201, 12, 3);
    EXPECT_EQ(c.ControlCount, 3);
    const int ys[] = {200, 300, 400};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.ControlX[size_t(i)], 100);
        EXPECT_EQ(c.ControlY[size_t(i)], ys[i]);
    }
    // Counts outside what the arrays and the table hold are brought in.
    c.PlaceControlPoints(bmp, 100, 300, true, 200, 12, 1);
    EXPECT_EQ(c.ControlCount, 2);
    c.PlaceControlPoints(bmp, 100, 300, true, 200, 12, 40);
    EXPECT_EQ(c.ControlCount, 11);
}

// ---------------------------------------------------------------------------
// Rubber band and final drawing

TEST(Curve, RubberBandDrawnTwiceRestoresEveryPixelInEveryFormat)
{
    // Each editing call has to erase the band as it was last drawn before it draws the new one.
    // One stroke too many or too few, or an erase with changed points or pen, would leave pixels
    // that the final comparison finds.
    for (int code : kCodes) {
        for (int width : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "format " << code << ", width " << width);
            Bitmap bmp = busyBitmap(200, 160, code);
            const Bitmap before = bmp;
            bmp.canvas().setPen(pen(Red, width));
            bmp.canvas().setBrush(brush(Green));
            OL_Curve c;
            // Five points over 120 pixels lie 30 apart on row 80, at x = 40, 70, 100, 130 and 160.
            // The presses below land two pixels off the first and the fourth.
            c.PlaceControlPoints(bmp, 100, 80, true, 120, 12, 5);
            c.DrawRubberBand(bmp);
            EXPECT_FALSE(samePixels(bmp, before));
            c.SelectAt(bmp, 42, 82);  // the first point
            EXPECT_EQ(c.SelectedPoint, 0);
            c.MoveSelectedPoint(bmp, 30, 20);
            c.SelectAt(bmp, 130, 78);  // the fourth point
            EXPECT_EQ(c.SelectedPoint, 3);
            c.MoveSelectedPoint(bmp, 150, 150);
            // The selected point goes from (150, 150) to (140, 140), so the whole curve shifts by
            // (-10, -10).
            c.MoveCurveTo(bmp, 140, 140);
            // The new pen is wider and of another colour, so the old band must be erased with the
            // old pen before the new one is taken over.
            bmp.canvas().setPen(pen(Blue, width + 1));
            c.ChangePen(bmp);
            EXPECT_EQ(c.CurvePen.colour, Blue);
            c.SelectAt(bmp, 0, 0);  // nothing there: the selection stays
            EXPECT_EQ(c.SelectedPoint, 3);
            EXPECT_FALSE(samePixels(bmp, before));
            c.DrawRubberBand(bmp);
            EXPECT_TRUE(samePixels(bmp, before));
        }
    }
}

TEST(Curve, MovingTheCurveBringsTheSelectedPointToThePointer)
{
    Bitmap bmp(300, 300, pixfmt::Bits24);
    auto curve = curveOf({{10, 10}, {50, 90}, {90, 10}});
    OL_Curve& c = *curve;
    c.SetBounds(0, 0, 100, 100);
    c.SelectedPoint = 1;
    // The shift is the pointer less the selected point, (150, 190) - (50, 90) = (100, 100), and it
    // applies to the other points and the bounds as well.
    c.MoveCurveTo(bmp, 150, 190);
    EXPECT_EQ(c.ControlX[0], 110);
    EXPECT_EQ(c.ControlY[0], 110);
    EXPECT_EQ(c.ControlX[1], 150);
    EXPECT_EQ(c.ControlY[1], 190);
    EXPECT_EQ(c.Bounds(), QRect(QPoint(100, 100), QPoint(200, 200)));

    // Without a selected point nothing moves and nothing is drawn.
    Bitmap plain(300, 300, pixfmt::Bits24);
    const Bitmap white = plain;
    // There are three points, so 7 counts as no selection.
    c.SelectedPoint = 7;
    c.MoveCurveTo(plain, 0, 0);
    c.MoveSelectedPoint(plain, 0, 0);
    EXPECT_EQ(c.ControlX[0], 110);
    EXPECT_TRUE(samePixels(plain, white));
}

TEST(Curve, FinalDrawingIsTheCopyModePolylineAndSetsTheBounds)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        Bitmap bmp(200, 200, code);
        auto curve = curveOf({{20, 100}, {100, 20}, {180, 100}});
        OL_Curve& c = *curve;
        // The curve holds a not-xor pen and the canvas an xor pen. Pure red on white shows that
        // the final stroke uses copy mode, and the editor's pen must be back on the canvas
        // afterwards.
        c.CurvePen = pen(Red, 2, PenMode::NotXor);
        c.CurveBrush = brush(Green);
        const Pen editor = pen(Blue, 1, PenMode::Xor);
        bmp.canvas().setPen(editor);
        c.DrawFinal(bmp);
        EXPECT_EQ(bmp.canvas().pen(), editor);
        // The top of the arc at t = 1/2: (100, 60); no handles.
        EXPECT_EQ(at(bmp, 100, 60), Red);
        // Green is the curve's brush, so a green pixel would mean that handles were painted into
        // the finished drawing.
        EXPECT_EQ(countColour(bmp, QRect(0, 0, 200, 200), Green), 0);
        // The box of the 61 points, grown by the pen width + 4.
        EXPECT_EQ(c.Bounds(), QRect(QPoint(20 - 6, 60 - 6), QPoint(180 + 6, 100 + 6)));
        EXPECT_TRUE(c.Bounds().contains(paintedArea(bmp, colour::White)));

        // Rendering from the list draws the same, clipped when asked.
        Bitmap rendered(200, 200, code);
        // With clipping off the four zeros are not used as a rectangle; otherwise hardly anything
        // would be painted.
        c.Draw(rendered, false, 0, 0, 0, 0);
        EXPECT_TRUE(samePixels(rendered, bmp));
        Bitmap clipped(200, 200, code);
        c.Draw(clipped, true, 90, 50, 110, 70);
        // The painted area may pass the clip rectangle by one pixel on each side.
        EXPECT_TRUE(QRect(QPoint(89, 49), QPoint(111, 71)).contains(paintedArea(clipped, colour::White)));
        EXPECT_EQ(at(clipped, 100, 60), Red);
    }
}

TEST(Curve, TwoControlPointsDrawAStraightSegment)
{
    Bitmap bmp(100, 40, pixfmt::Bits24);
    auto curve = curveOf({{10, 20}, {90, 20}});
    OL_Curve& c = *curve;
    c.CurvePen = pen(Red, 1);
    c.DrawFinal(bmp);
    EXPECT_EQ(countColour(bmp, QRect(0, 0, 100, 40), Red), 80);
    // Each segment leaves out its end, the point before it: x 11 to 90.
    EXPECT_EQ(countColour(bmp, QRect(11, 20, 80, 1), Red), 80);
}

TEST(Curve, HandlesAndTheMarkerAreCirclesAroundTheControlPoints)
{
    Bitmap bmp(200, 100, pixfmt::Bits24);
    bmp.canvas().setPen(pen(colour::Black, 1));
    // The clear brush keeps the inside of the handles unpainted, so that the rows checked below
    // show a marker and nothing else.
    bmp.canvas().setBrush(brush(colour::White, BrushStyle::Clear));
    OL_Curve c;
    c.PlaceControlPoints(bmp, 100, 50, true, 100, 1, 2);
    // A rubber band of one segment over a thin black pen: the not-xor of
    // black inverts white, so the marks show black.
    c.DrawRubberBand(bmp);
    auto blackIn = [&](const QRect& r) { return countColour(bmp, r, colour::Black); };
    // The left halves of the handles (the segment lies between them).
    EXPECT_GT(blackIn(QRect(42, 42, 6, 17)), 0);
    EXPECT_GT(blackIn(QRect(142, 42, 6, 17)), 0);
    // The rows just above each point, inside the handle: only a marker.
    const QRect aboveFirst(48, 46, 5, 3), aboveSecond(148, 46, 5, 3);
    EXPECT_EQ(blackIn(aboveFirst), 0);
    EXPECT_EQ(blackIn(aboveSecond), 0);
    c.SelectAt(bmp, 149, 52);
    EXPECT_EQ(c.SelectedIndex(), 1);
    EXPECT_GT(blackIn(aboveSecond), 0);
    c.SelectAt(bmp, 52, 49);
    EXPECT_EQ(c.SelectedIndex(), 0);
    EXPECT_EQ(blackIn(aboveSecond), 0);  // the marker moved away
    EXPECT_GT(blackIn(aboveFirst), 0);
}

TEST(Curve, PressNearTwoControlPointsSelectsTheHigherOne)
{
    // Nearness is measured for each axis, not as a straight distance: (100, 100) is 4 across and 4
    // down from point 1, about 5.7 away, and still hits it. Exactly 5 counts as a hit, 6 does not.
    auto curve = curveOf({{100, 100}, {104, 96}, {300, 300}, {108, 100}});
    OL_Curve& c = *curve;
    struct Case {
        int x, y, hit;
    };
    const Case cases[] = {
        {104, 100, 3},  // within 5 of points 0, 1 and 3
        {100, 100, 1},  // 8 from point 3
        {95, 95, 0},
        {94, 100, -1},  // 6 from point 0
        {300, 305, 2},
        {300, 306, -1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.HitControlPoint(k.x, k.y), k.hit) << k.x << ", " << k.y;
}

TEST(Curve, SelectedIndexOutsideTheControlPointsMeansNone)
{
    auto curve = curveOf({{0, 0}, {10, 10}, {20, 0}});
    OL_Curve& c = *curve;
    // The index is valid from 0 to ControlCount - 1, so with three points 2 is the last good value
    // and 3 already means none.
    const struct {
        int stored, index;
    } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {3, -1}, {20, -1}, {-7, -1}};
    for (const auto& k : cases) {
        c.SelectedPoint = k.stored;
        EXPECT_EQ(c.SelectedIndex(), k.index) << k.stored;
    }
    // Drawing with such a selection draws no marker and restores on redraw.
    Bitmap bmp = busyBitmap(50, 50, pixfmt::Bits16);
    const Bitmap before = bmp;
    c.SelectedPoint = 20;
    c.DrawRubberBand(bmp);
    c.DrawRubberBand(bmp);
    EXPECT_TRUE(samePixels(bmp, before));
}

TEST(Curve, MoveShiftsEveryControlPointAndTheBounds)
{
    Bitmap bmp(10, 10, pixfmt::Bits24);
    auto curve = curveOf({{0, 0}, {10, 10}, {20, 0}});
    OL_Curve& c = *curve;
    // SetBounds takes left, top, right and bottom, and the right and bottom edges belong to the
    // box, hence the corner form of QRect in the check.
    c.SetBounds(-5, -5, 25, 15);
    c.MoveBy(bmp, 100, 50);
    EXPECT_EQ(c.ControlX[2], 120);
    EXPECT_EQ(c.ControlY[1], 60);
    EXPECT_EQ(c.Bounds(), QRect(QPoint(95, 45), QPoint(125, 65)));
}
