// Snapping a plan point to the grid and to points of interest.
#include "editor/Snap.h"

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

} // namespace
