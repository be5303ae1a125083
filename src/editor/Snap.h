#pragma once
// Snapping: the step between the view's mapping and the tools. A plan point
// under the cursor becomes the nearest snap target within reach: a point of
// interest (an end point, centre or corner) first, else the nearest lines of
// the plan's grid, each axis on its own.

#include <QPoint>

#include <vector>

class OL_DrawItem;
class OL_DrawItemList;

struct SnapResult {
    enum class Kind { None, Grid, Point };
    QPoint point;
    Kind kind = Kind::None;
};

class Snapper {
public:
    // The grid's lines lie at multiples of the spacing from the plan's
    // top-left corner; 0 or less: no grid.
    void SetGridSpacing(int pixels) { grid_ = pixels; }
    int GridSpacing() const { return grid_; }
    void SetPoints(std::vector<QPoint> points) { points_ = std::move(points); }

    // The snapped point for a plan point, with targets no farther than
    // reach plan pixels along either axis.
    SnapResult Snap(QPoint plan, int reach) const;

    // The end points and middles of the list's visible lines, the corners
    // and centres of its rectangles and ellipses, the centres of circles
    // and arcs: those within reach of the plan point. The object except
    // offers none (the one whose handle is being dragged).
    static std::vector<QPoint> PointsNear(const OL_DrawItemList& list, QPoint plan, int reach,
                                          const OL_DrawItem* except = nullptr);
    // The spacing of the topmost visible grid of the list, 0 without one.
    static int GridSpacingOf(const OL_DrawItemList& list);

private:
    int grid_ = 0;
    std::vector<QPoint> points_;
};
