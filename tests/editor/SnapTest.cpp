// Snapping a plan point to the grid and to points of interest.
#include "editor/Snap.h"

#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/DrawItemList.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using Kind = SnapResult::Kind;

TEST(Snap, ToTheNearestGridLinesWithinReach)
{
    Snapper s;
    s.SetGridSpacing(50);
    struct Case {
        QPoint in;
        int reach;
        QPoint out;
        Kind kind;
    };
    const Case cases[] = {
        {{103, 148}, 4, {100, 150}, Kind::Grid},   // both axes
        {{103, 125}, 4, {100, 125}, Kind::Grid},   // one axis: the other is far from a line
        {{125, 125}, 4, {125, 125}, Kind::None},   // between lines
        {{25, 75}, 25, {0, 50}, Kind::Grid},       // halfway goes to the lower line
        {{-3, 2}, 4, {0, 0}, Kind::Grid},          // beside the plan too
        {{-48, 0}, 4, {-50, 0}, Kind::Grid},
        {{104, 100}, 3, {104, 100}, Kind::Grid},  // y on its line, x out of reach
    };
    for (const Case& c : cases) {
        const SnapResult r = s.Snap(c.in, c.reach);
        EXPECT_EQ(r.point, c.out) << c.in.x() << "," << c.in.y();
        EXPECT_EQ(r.kind, c.kind) << c.in.x() << "," << c.in.y();
    }
}

TEST(Snap, PointsComeBeforeTheGridAndTheNearestWins)
{
    Snapper s;
    s.SetGridSpacing(50);
    s.SetPoints({QPoint(103, 97), QPoint(98, 101), QPoint(300, 300)});
    EXPECT_EQ(s.Snap(QPoint(100, 100), 5).point, QPoint(98, 101));
    EXPECT_EQ(s.Snap(QPoint(100, 100), 5).kind, Kind::Point);
    // Out of reach of every point: the grid.
    EXPECT_EQ(s.Snap(QPoint(305, 250), 3).point, QPoint(305, 250));
    EXPECT_EQ(s.Snap(QPoint(305, 250), 3).kind, Kind::Grid);
    // Without a grid or points nothing moves.
    Snapper none;
    EXPECT_EQ(none.Snap(QPoint(7, 9), 10).point, QPoint(7, 9));
    EXPECT_EQ(none.Snap(QPoint(7, 9), 10).kind, Kind::None);
}

TEST(Snap, PointsOfObjectsNearby)
{
    OL_DrawItemList list;
    auto line = std::make_unique<OL_Line>();
    line->X1 = 10, line->Y1 = 10, line->X2 = 110, line->Y2 = 51;
    auto box = std::make_unique<OL_Rectangle>();
    box->X1 = 200, box->Y1 = 100, box->X2 = 300, box->Y2 = 160;
    auto circle = std::make_unique<OL_Circle>();
    circle->CentreX = 400, circle->CentreY = 400;
    auto hidden = std::make_unique<OL_Line>();
    hidden->X1 = 12, hidden->Y1 = 12, hidden->X2 = 500, hidden->Y2 = 500;
    hidden->Visible = 0;
    list.Add(std::move(line), false);
    list.Add(std::move(box), false);
    list.Add(std::move(circle), false);
    list.Add(std::move(hidden), false);
    auto near = [&](QPoint p, int reach) {
        auto v = Snapper::PointsNear(list, p, reach);
        std::sort(v.begin(), v.end(), [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
        return v;
    };
    EXPECT_EQ(near(QPoint(11, 9), 3), std::vector<QPoint>{QPoint(10, 10)});  // not the hidden line's end
    EXPECT_EQ(near(QPoint(60, 30), 3), std::vector<QPoint>{QPoint(60, 30)});  // the line's middle
    EXPECT_EQ(near(QPoint(298, 103), 3), std::vector<QPoint>{QPoint(300, 100)});
    EXPECT_EQ(near(QPoint(250, 130), 0), std::vector<QPoint>{QPoint(250, 130)});
    EXPECT_EQ(near(QPoint(401, 399), 2), std::vector<QPoint>{QPoint(400, 400)});
    EXPECT_TRUE(near(QPoint(150, 150), 10).empty());
    // The object whose handle is being dragged offers none of its points.
    EXPECT_TRUE(Snapper::PointsNear(list, QPoint(11, 9), 3, list.Item(0)).empty());
    EXPECT_EQ(Snapper::PointsNear(list, QPoint(298, 103), 3, list.Item(0)), std::vector<QPoint>{QPoint(300, 100)});
}

} // namespace
