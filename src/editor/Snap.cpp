/*
 * Finds the target a plan point snaps to, and gathers such targets from an object list. PointsNear
 * and GridSpacingOf only read the list; Snap works from points_ and grid_ alone, so a change in
 * the plan reaches it once the caller has set these again.
 */
#include "editor/Snap.h"

#include "drawing/items/Grid.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/DrawItemList.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
// The nearest multiple of spacing to v, or v itself when farther than reach.
int snapAxis(int v, int spacing, int reach, bool& snapped)
{
    // Integer division cuts towards zero, so a negative v is rounded away from zero to reach the
    // line below it: with spacing 10, -7 gives -((7 + 9) / 10) * 10 = -10. The spacing must be
    // above 0, which Snap checks first.
    const int below = (v >= 0 ? v / spacing : -((-v + spacing - 1) / spacing)) * spacing;
    // A tie goes to the lower line: 15 with spacing 10 gives 10.
    const int nearest = v - below <= below + spacing - v ? below : below + spacing;
    if (std::abs(nearest - v) > reach)
        return v;
    // Set but not cleared here, so one flag shared by both axes tells whether either of them
    // snapped.
    snapped = true;
    return nearest;
}
} // namespace

SnapResult Snapper::Snap(QPoint plan, int reach) const
{
    SnapResult r{plan, SnapResult::Kind::None};
    if (reach < 0)
        return r;
    long long best = std::numeric_limits<long long>::max();
    for (QPoint p : points_) {
        const QPoint d = p - plan;
        if (std::abs(d.x()) > reach || std::abs(d.y()) > reach)
            continue;
        const long long dist = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
        // Strictly less, so of two points equally far the earlier one stays.
        if (dist < best) {
            best = dist;
            r = {p, SnapResult::Kind::Point};
        }
    }
    // A point within reach wins even where a grid line is nearer.
    if (r.kind == SnapResult::Kind::Point || grid_ <= 0)
        return r;
    bool snapped = false;
    const QPoint g(snapAxis(plan.x(), grid_, reach, snapped), snapAxis(plan.y(), grid_, reach, snapped));
    if (snapped)
        r = {g, SnapResult::Kind::Grid};
    return r;
}

int Snapper::GridSpacingOf(const OL_DrawItemList& list)
{
    // Runs from the end of the list, so the topmost grid that is visible and has a positive
    // spacing is found first.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const auto* grid = dynamic_cast<const OL_Grid*>(list.Item(i));
        if (grid && grid->Visible && grid->SpacingPixels > 0)
            return grid->SpacingPixels;
    }
    return 0;
}

std::vector<QPoint> Snapper::PointsNear(const OL_DrawItemList& list, QPoint plan, int reach,
                                        const OL_DrawItem* except)
{
    std::vector<QPoint> near;
    auto take = [&](int x, int y) {
        if (std::abs(x - plan.x()) <= reach && std::abs(y - plan.y()) <= reach)
            near.emplace_back(x, y);
    };
    // Middles are rounded towards the first point, as the shapes draw them.
    auto middle = [](int a, int b) { return int((int64_t(a) + b) / 2); };
    for (int i = 0; i < list.Count(); ++i) {
        const OL_DrawItem* item = list.Item(i);
        if (!item || !item->Visible || item == except)
            continue;
        if (const auto* l = dynamic_cast<const OL_Line*>(item)) {
            take(l->X1, l->Y1);
            take(l->X2, l->Y2);
            take(middle(l->X1, l->X2), middle(l->Y1, l->Y2));
        } else if (const auto* b = dynamic_cast<const OL_BoxShape*>(item)) {
            take(b->X1, b->Y1);
            take(b->X2, b->Y1);
            take(b->X1, b->Y2);
            take(b->X2, b->Y2);
            take(middle(b->X1, b->X2), middle(b->Y1, b->Y2));
        } else if (const auto* c = dynamic_cast<const OL_Circle*>(item)) {
            take(c->CentreX, c->CentreY);
        } else if (const auto* a = dynamic_cast<const OL_Arc*>(item)) {
            take(a->CentreX, a->CentreY);
        }
    }
    return near;
}
