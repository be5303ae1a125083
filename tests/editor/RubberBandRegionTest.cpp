// A rubber-band step reports the old and new outline it touched, not the box
// around both: every changed pixel lies in the region, and for an outline
// the region is much smaller than the box.
#include "EditorTestSupport.h"

#include "drawing/items/Curve.h"
#include "editor/DirtyArea.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace {

// The pixels a region covers.
qint64 area(const QRegion& region)
{
    qint64 n = 0;
    // The rectangles of a QRegion don't overlap, so adding up their areas counts no pixel twice.
    for (const QRect& r : region)
        n += qint64(r.width()) * r.height();
    return n;
}

struct Figure {
    const char* name;
    ToolCode tool;
    int lineWidth;
    bool solid;
    QPoint start;
    std::vector<QPoint> moves;
    // Whether the outline is to be far smaller than its box.
    bool thin;
};

TEST(RubberBandRegion, EveryChangedPixelIsInTheReportedRegion)
{
    // The moves of a row go to one and the same object, most rows first drawing it large and then
    // pulling it in, so a step has to cover both the outline it removes and the one it draws. The
    // last flag is false where a figure fills much of its own box, such as a solid one or a level
    // thick line.
    const Figure figures[] = {
        {"line, shallow", ToolCode::Line, 1, false, {30, 40}, {{250, 90}, {260, 100}, {270, 70}, {40, 45}}, true},
        {"line, steep and thick", ToolCode::Line, 7, false, {150, 20}, {{170, 260}, {120, 250}, {151, 21}}, false},
        {"line, diagonal and thick", ToolCode::Line, 5, false, {20, 280}, {{270, 30}, {260, 20}, {30, 30}}, true},
        {"line, level and upright", ToolCode::Line, 3, false, {20, 150}, {{280, 150}, {20, 280}, {20, 150}}, false},
        {"rectangle", ToolCode::Rectangle, 1, false, {40, 40}, {{250, 220}, {260, 230}, {30, 30}}, true},
        {"rectangle, thick", ToolCode::Rectangle, 9, false, {260, 250}, {{40, 30}, {45, 35}, {250, 240}}, true},
        {"rectangle, solid", ToolCode::Rectangle, 1, true, {40, 40}, {{200, 200}, {210, 190}}, false},
        {"circle", ToolCode::Circle, 1, false, {150, 150}, {{250, 160}, {255, 170}, {152, 151}}, true},
        {"circle, thick past the edges", ToolCode::Circle, 6, false, {280, 20}, {{140, 150}, {100, 200}}, false},
        {"circle, solid", ToolCode::Circle, 1, true, {150, 150}, {{200, 150}, {210, 150}}, false},
        {"ellipse", ToolCode::Ellipse, 1, false, {20, 20}, {{280, 250}, {270, 240}}, true},
        {"ellipse, flat", ToolCode::Ellipse, 2, false, {20, 130}, {{280, 170}, {270, 160}}, false},
        {"ellipse, narrow and thick", ToolCode::Ellipse, 5, false, {140, 10}, {{165, 290}, {160, 280}, {141, 11}}, false},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.name);
        Editor ed;
        // The rows use coordinates up to 290, beyond the 200 x 150 plan the editor starts with, so
        // the plan is enlarged before the first press.
        ed.plan.setSize(300, 300);
        ToolOptions& o = ed.state.Options();
        o.LineWidth = f.lineWidth;
        o.RectangleSolid = o.CircleSolid = o.EllipseSolid = f.solid;
        ASSERT_TRUE(ed.state.SelectTool(f.tool).Ok);
        ASSERT_TRUE(ed.state.MousePress(MouseButton::Left, ShiftLeft, f.start.x(), f.start.y()).Ok);
        for (const QPoint& to : f.moves) {
            SCOPED_TRACE(testing::Message() << "to " << to.x() << "," << to.y());
            const Bitmap before = ed.plan;
            const EditorResult r = ed.state.MouseMove(ShiftLeft, to.x(), to.y());
            ASSERT_TRUE(r.Ok);
            // Guards the next check, which a step that changed no pixel would pass without proving
            // anything.
            EXPECT_NE(changedArea(before, ed.plan), QRect()) << "the step drew nothing";
            EXPECT_EQ(changedOutside(before, ed.plan, r.Changed()), 0);
            EXPECT_TRUE(r.Dirty.contains(r.Changed().boundingRect()));
            if (f.thin) {
                // A one-pixel rectangle outline from (40, 40) to (250, 220) has about 780 pixels,
                // its box about 38,000. Even the old and new outlines together stay far below
                // half.
                EXPECT_LT(area(r.Changed()), area(QRegion(r.Dirty)) / 2) << "the region is no smaller than its box";
            }
        }
    }
}

// Steps that join several results keep every part of them.
TEST(RubberBandRegion, AreaKeepsItsPartsAndFallsBackToTheBox)
{
    DirtyArea d;
    d |= QRect(0, 0, 10, 10);
    d.addParts(QRegion(QRect(100, 100, 5, 5)) + QRect(200, 0, 5, 5), QRect(100, 0, 105, 105));
    // The box spans both additions: 0 to 205 across and 0 to 105 down. The point (50, 50) lies
    // inside it but in none of the parts, which is checked below.
    EXPECT_EQ(d.bounds(), QRect(0, 0, 205, 105));
    EXPECT_TRUE(d.parts().contains(QRect(0, 0, 10, 10)));
    EXPECT_TRUE(d.parts().contains(QRect(100, 100, 5, 5)));
    EXPECT_FALSE(d.parts().contains(QPoint(50, 50)));
    // Scattered small changes become the box rather than an ever longer list.
    for (int i = 0; i < 400; ++i)
        d |= QRect(i * 3 % 200, i * 7 % 100, 1, 1);
    EXPECT_LE(d.parts().rectCount(), 257);
    // In whatever form the parts are kept by now, the added pixels must still be covered; for i =
    // 50 that is (150, 50).
    for (int i = 0; i < 400; ++i)
        EXPECT_TRUE(d.parts().contains(QPoint(i * 3 % 200, i * 7 % 100)));
    d.clear();
    EXPECT_TRUE(d.bounds().isEmpty());
    EXPECT_TRUE(d.parts().isEmpty());
}

TEST(RubberBandRegion, FiguresDraggedFarOffThePlanStayInsideIt)
{
    for (ToolCode tool : {ToolCode::Line, ToolCode::Rectangle, ToolCode::Circle, ToolCode::Ellipse}) {
        SCOPED_TRACE(int(tool));
        Editor ed;
        ASSERT_TRUE(ed.state.SelectTool(tool).Ok);
        ASSERT_TRUE(ed.state.MousePress(MouseButton::Left, ShiftLeft, 100, 70).Ok);
        // From one far point to the other is 4,000,000,000 across, more than a 32-bit int holds,
        // so differences taken in plain int would overflow. The last move returns to the plan,
        // where the figure must be reported correctly again.
        for (QPoint to : {QPoint(2000000000, -2000000000), QPoint(-2000000000, 5), QPoint(120, 90)}) {
            const Bitmap before = ed.plan;
            const EditorResult r = ed.state.MouseMove(ShiftLeft, to.x(), to.y());
            ASSERT_TRUE(r.Ok) << r.Error.toStdString();
            // This also fails for an empty region, because QRect::contains returns false for a
            // null rectangle.
            EXPECT_TRUE(QRect(0, 0, 200, 150).contains(r.Changed().boundingRect()));
            EXPECT_EQ(changedOutside(before, ed.plan, r.Changed()), 0);
        }
    }
}

// A curve or a measure shows its rubber band (handles, selection marker and
// the preview of the curve) from the first press on: every step reports the
// pixels it changed, so the view repaints them as they are drawn, and the
// right press that ends it reports the band going and the final object.
TEST(RubberBandRegion, CurveAndMeasureReportEveryPixelTheyDraw)
{
    struct Step {
        enum { Press, Move, End } kind;
        ShiftState shift;
        QPoint at;
    };
    struct Case {
        const char* name;
        ToolCode tool;
        int lineWidth;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"curve: picks the left end and drags it, then the right one",
         ToolCode::Curve, 3,
         {{Step::Press, ShiftLeft, {150, 150}},
          {Step::Press, ShiftLeft, {50, 150}},
          {Step::Move, ShiftLeft, {40, 60}},
          {Step::Move, ShiftLeft, {30, 240}},
          {Step::Press, ShiftLeft, {250, 150}},
          {Step::Move, ShiftLeft, {270, 40}},
          {Step::Move, ShiftCtrl | ShiftLeft, {200, 100}},
          {Step::End, 0, {0, 0}}}},
        {"measure: drags its second end, then snaps it",
         ToolCode::Measure, 5,
         {{Step::Press, ShiftLeft, {60, 70}},
          {Step::Move, ShiftLeft, {220, 180}},
          {Step::Move, ShiftLeft, {240, 250}},
          {Step::Move, ShiftShift | ShiftLeft, {250, 90}},
          {Step::End, 0, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor ed;
        ed.plan.setSize(300, 300);
        ed.list.RenderAll(ed.plan);
        ed.state.Options().LineWidth = c.lineWidth;
        ASSERT_TRUE(ed.state.SelectTool(c.tool).Ok);
        int index = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "step " << index++);
            const Bitmap before = ed.plan;
            EditorResult r;
            if (s.kind == Step::Press)
                r = ed.state.MousePress(MouseButton::Left, s.shift, s.at.x(), s.at.y());
            else if (s.kind == Step::Move)
                r = ed.state.MouseMove(s.shift, s.at.x(), s.at.y());
            else
                r = ed.state.MousePress(MouseButton::Right, ShiftRight, 0, 0);
            ASSERT_TRUE(r.Ok) << r.Error.toStdString();
            EXPECT_EQ(changedOutside(before, ed.plan, r.Changed()), 0);
            if (c.tool == ToolCode::Curve && index == 1) {
                // The first press shows the whole band, not a dash at the press.
                EXPECT_GT(changedArea(before, ed.plan).width(), 100);
            }
            if (s.kind == Step::Press || s.kind == Step::Move) {
                EXPECT_TRUE(ed.state.InProgress);
            }
            ed.state.MouseRelease(MouseButton::Left, 0, s.at.x(), s.at.y());
        }
        EXPECT_FALSE(ed.state.InProgress);
        // What stays on the plan is what the list paints: the band left no trace.
        EXPECT_EQ(changedArea(ed.rendered(), ed.plan), QRect());
    }
}

// Drawing the band twice leaves the plan as it was, to the pixel.
TEST(RubberBandRegion, CurveBandDrawnTwiceRemovesItself)
{
    Bitmap plan(120, 80, pixfmt::Bits24);
    plan.canvas().setBrushColour(0x30A050);
    plan.canvas().rectangle(10, 10, 70, 60);
    plan.canvas().setPenColour(0x1020F0);
    plan.canvas().setBrushColour(0x1020F0);
    plan.canvas().setPenWidth(3);
    OL_Curve curve;
    curve.PlaceControlPoints(plan, 60, 40, true, 80, 12, 5);
    curve.ControlY[1] = 5;
    curve.ControlY[3] = 75;
    curve.SelectAt(plan, curve.ControlX[1], curve.ControlY[1]);
    const Bitmap marked = plan;
    curve.DrawRubberBand(plan);
    EXPECT_NE(changedArea(marked, plan), QRect());
    curve.DrawRubberBand(plan);
    EXPECT_EQ(changedArea(marked, plan), QRect());
}

} // namespace
