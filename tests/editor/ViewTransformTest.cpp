// The view's zoom: screen to plan pixels and back at every zoom step.
#include "editor/ViewTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// None of these offsets but the first is a multiple of 16 on either axis, so a mapping that adds
// the offset on the wrong side of the scaling shows up.
const QPoint offsets[] = {QPoint(0, 0), QPoint(37, 5), QPoint(1001, 2049)};
// The points sit around cell edges: 15 is the last pixel of a 16-pixel cell, 16 the first of the
// next, and 4095 and 8191 end much larger blocks.
const QPoint planPoints[] = {QPoint(0, 0), QPoint(1, 1), QPoint(15, 16), QPoint(17, 3), QPoint(4095, 8191),
                             QPoint(333, 7)};

// Sets the step before the offset; the zoom-about-a-point test sets them the other way round, so
// neither setter may disturb the other's value.
ViewTransform at(int step, QPoint offset)
{
    ViewTransform t;
    t.SetStep(step);
    t.SetOffset(offset);
    return t;
}

// Zoomed out a screen pixel holds 2^-step plan pixels: the first of them.
int firstOfCell(int v, int step) { return step >= 0 ? v : (v >> -step) << -step; }

TEST(ViewTransform, EveryScreenPixelOfACellMapsBackToItsPlanPixel)
{
    // The steps run from 1/16 to 16 times, so each pass covers zoomed out, 1 : 1 and zoomed in
    // with the same expectations.
    for (int step = ViewTransform::MinStep; step <= ViewTransform::MaxStep; ++step)
        for (QPoint off : offsets)
            for (QPoint p : planPoints) {
                SCOPED_TRACE(testing::Message() << "step " << step << " offset " << off.x() << "," << off.y()
                                                << " plan " << p.x() << "," << p.y());
                const ViewTransform t = at(step, off);
                const QRect cell = t.PlanRectToView(QRect(p, QSize(1, 1)));
                // Zoomed in, a plan pixel covers 2^step screen pixels a side, 8 at step 3. Zoomed
                // out it still gets one whole screen pixel, never an empty rectangle.
                const int side = step >= 0 ? 1 << step : 1;
                EXPECT_EQ(cell.size(), QSize(side, side));
                EXPECT_EQ(cell.topLeft(), t.ToView(p));
                // At step -2 the plan point (17, 3) shares its screen pixel with its neighbours
                // and comes back as (16, 0), the first pixel of that 4 x 4 cell.
                const QPoint expected(firstOfCell(p.x(), step), firstOfCell(p.y(), step));
                // QRect's right and bottom are the last pixels inside, so all four corners belong
                // to the cell. With a side of 1 they are the same point.
                for (QPoint corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()}) {
                    EXPECT_EQ(t.ToPlan(corner), expected);
                    // Anywhere inside the screen pixel, not only its corner.
                    EXPECT_EQ(t.ToPlan(QPointF(corner) + QPointF(0.75, 0.5)), expected);
                }
                // Just outside the cell is the next plan pixel (zoomed out, the next cell).
                const int next = step >= 0 ? 1 : 1 << -step;
                EXPECT_EQ(t.ToPlan(QPointF(cell.right() + 1, cell.top())).x(), expected.x() + next);
                // For plan x 0 at offset 0 this asks for a negative position, which must round
                // down to the previous cell; truncating towards zero would return the same one.
                EXPECT_EQ(t.ToPlan(QPointF(cell.left() - 0.25, cell.top())).x(), expected.x() - next);
            }
}

TEST(ViewTransform, RectanglesRoundTripCoveringTheirPixels)
{
    // The third rectangle lies on multiples of 16 on all sides, so it returns unchanged even at
    // 1/16; the others have to grow.
    const QRect rects[] = {QRect(0, 0, 1, 1), QRect(5, 9, 30, 2), QRect(16, 32, 16, 48), QRect(3, 3, 100, 77)};
    for (int step = ViewTransform::MinStep; step <= ViewTransform::MaxStep; ++step)
        for (QPoint off : offsets)
            for (const QRect& r : rects) {
                SCOPED_TRACE(testing::Message() << "step " << step << " rect " << r.x() << "," << r.y() << " "
                                                << r.width() << "x" << r.height());
                const ViewTransform t = at(step, off);
                const QRect back = t.ViewRectToPlan(t.PlanRectToView(r));
                if (step >= 0) {
                    EXPECT_EQ(back, r);
                } else {
                    // Whole screen pixels: the plan rectangle grows to their edges.
                    const int d = 1 << -step;
                    // The two-point QRect includes its last pixel, hence d - 1. At step -2,
                    // QRect(5, 9, 30, 2) spans 5 to 34 and 9 to 10, and grows to 4 to 35 and 8 to
                    // 11.
                    const QRect grown(QPoint(firstOfCell(r.left(), step), firstOfCell(r.top(), step)),
                                      QPoint(firstOfCell(r.right(), step) + d - 1,
                                             firstOfCell(r.bottom(), step) + d - 1));
                    EXPECT_EQ(back, grown);
                }
            }
}

TEST(ViewTransform, PointsLeftOfTheViewRoundDown)
{
    // Beside the plan the mapping goes on: -0.5 is pixel -1, not 0.
    const ViewTransform t = at(3, QPoint(0, 0));
    EXPECT_EQ(t.ToPlan(QPointF(-0.5, 7.99)), QPoint(-1, 0));
    EXPECT_EQ(t.ToPlan(QPointF(8, 16)), QPoint(1, 2));
    // A screen pixel holds 4 plan pixels here, so -1 becomes -4 and 3 becomes 12.
    EXPECT_EQ(at(-2, QPoint(0, 0)).ToPlan(QPointF(-1, 3)), QPoint(-4, 12));
}

TEST(ViewTransform, ZoomingAboutAPointKeepsThePlanPointUnderIt)
{
    const QPointF cursors[] = {QPointF(0, 0), QPointF(311, 207), QPointF(799.5, 40)};
    for (int from = ViewTransform::MinStep; from <= ViewTransform::MaxStep; ++from)
        for (int to = ViewTransform::MinStep; to <= ViewTransform::MaxStep; ++to)
            for (QPointF c : cursors) {
                SCOPED_TRACE(testing::Message() << "from " << from << " to " << to);
                const ViewTransform before = at(from, QPoint(123, 456));
                ViewTransform after = before;
                // The offset must come from the transform still at the old step, which is why it
                // is asked of the untouched copy.
                after.SetOffset(before.OffsetKeeping(c, to));
                after.SetStep(to);
                // The unrounded mapping is compared, since whole plan pixels would hide a drift.
                // The tolerance is 2 plan pixels at step -2 but only 1/32 at step 4.
                const QPointF a = before.ToPlanF(c), b = after.ToPlanF(c);
                // Within half a screen pixel at the new zoom (the offset is whole pixels).
                EXPECT_LE(std::abs(a.x() - b.x()), 0.5 / after.Zoom());
                EXPECT_LE(std::abs(a.y() - b.y()), 0.5 / after.Zoom());
            }
}

TEST(ViewTransform, StepsStayWithinOneSixteenthAndSixteen)
{
    ViewTransform t;
    t.SetStep(9);
    EXPECT_EQ(t.Step(), ViewTransform::MaxStep);
    EXPECT_EQ(t.Zoom(), 16.0);
    t.SetStep(-20);
    EXPECT_EQ(t.Zoom(), 1.0 / 16);
    // 8191 / 16 is 511.94 and must give 512, or the plan's last partial screen pixel would be
    // lost.
    EXPECT_EQ(t.ScaledSize(QSize(8192, 8191)), QSize(512, 512));
}

TEST(ViewTransform, FitStepIsTheLargestThatShowsTheWholePlan)
{
    struct Case {
        QSize plan, view;
        int step;
    };
    // The tighter axis decides: 8192 at step -3 is 1024, too high for 700, and at -4 it is 512. A
    // 100-pixel width gives 800 at step 3 but 1600 at step 4. An empty plan gets step 0.
    const Case cases[] = {
        {QSize(8192, 8192), QSize(1366, 700), -4},  // a whole large plan on a laptop
        {QSize(2000, 1000), QSize(1000, 1000), -1},
        {QSize(1000, 1000), QSize(1000, 1000), 0},
        {QSize(100, 50), QSize(1000, 1000), 3},
        {QSize(10, 10), QSize(1000, 1000), 4},
        {QSize(100000, 100), QSize(1000, 1000), -4},  // smaller than the smallest: the smallest
        {QSize(0, 0), QSize(1000, 1000), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewTransform::FitStep(c.plan, c.view), c.step) << c.plan.width() << "x" << c.plan.height();
}

} // namespace
