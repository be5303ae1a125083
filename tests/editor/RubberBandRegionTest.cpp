// A rubber-band step reports the old and new outline it touched, not the box
// around both: every changed pixel lies in the region, and for an outline
// the region is much smaller than the box.
#include "EditorTestSupport.h"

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

} // namespace
