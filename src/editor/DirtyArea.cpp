#include "editor/DirtyArea.h"

#include "drawing/items/Curve.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Measure.h"
#include "drawing/items/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace {
// Past this many rectangles a region costs more to keep and paint than the
// pixels it saves.
constexpr int kMaxParts = 256;
// The most pieces one outline is cut into.
constexpr int kMaxPieces = 128;
// Outlines larger than this (a pointer dragged far off the plan) are left to
// their box, which the plan's edges cut anyway; it also keeps the sums in int.
constexpr double kMaxSpan = 1 << 20;

// A line as boxes of at most about 16 pixels along it, each grown by margin.
QRegion lineStrips(QPoint a, QPoint b, int margin)
{
    const int64_t dx = int64_t(b.x()) - a.x(), dy = int64_t(b.y()) - a.y();
    const int64_t along = std::max(std::llabs(dx), std::llabs(dy));
    if (along > kMaxSpan)
        return {};
    const int pieces = int(std::clamp<int64_t>((along + 15) / 16, 1, kMaxPieces));
    QRegion region;
    QPoint from = a;
    for (int i = 1; i <= pieces; ++i) {
        const QPoint to(int(a.x() + dx * i / pieces), int(a.y() + dy * i / pieces));
        region += QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
        from = to;
    }
    return region;
}

QRegion boxSides(QRect box, int margin)
{
    box = box.normalized();
    if (box.width() <= 4 * margin || box.height() <= 4 * margin)
        return QRegion(box.adjusted(-margin, -margin, margin, margin));
    const int l = box.left() - margin, t = box.top() - margin;
    const int w = box.width() + 2 * margin, h = box.height() + 2 * margin, side = 2 * margin + 1;
    QRegion region(QRect(l, t, w, side));
    region += QRect(l, box.bottom() - margin, w, side);
    region += QRect(l, t, side, h);
    region += QRect(box.right() - margin, t, side, h);
    return region;
}

// The ring around the ellipse of centre (cx, cy) and half axes a, b, in
// bands of rows: a pixel within margin of the curve lies within margin
// rows of a curve point, and within margin columns of it, so each band
// takes the curve's points in its rows widened by margin each way.
QRegion ellipseRing(double cx, double cy, double a, double b, int margin)
{
    if (a > kMaxSpan || b > kMaxSpan)
        return {};
    const int top = int(std::floor(cy - b)) - margin, bottom = int(std::ceil(cy + b)) + margin;
    const int band = std::max(16, (bottom - top + 1 + kMaxPieces - 1) / kMaxPieces);
    QRegion region;
    for (int y0 = top; y0 <= bottom; y0 += band) {
        const int y1 = std::min(bottom, y0 + band - 1);
        // The curve's rows that reach this band, relative to the centre.
        const double lo = y0 - margin - cy, hi = y1 + margin - cy;
        const double nearest = lo <= 0 && hi >= 0 ? 0.0 : std::min(std::abs(lo), std::abs(hi));
        const double farthest = std::min(b, std::max(std::abs(lo), std::abs(hi)));
        if (nearest > b)
            continue;
        auto halfWidth = [&](double y) { return b > 0 ? a * std::sqrt(std::max(0.0, 1.0 - (y / b) * (y / b))) : a; };
        const double outer = halfWidth(nearest), inner = halfWidth(farthest);
        const int xo = int(std::ceil(outer)) + margin, xi = int(std::floor(inner)) - margin;
        const int left = int(std::floor(cx)), right = int(std::ceil(cx));
        if (xi <= 0) {
            region += QRect(QPoint(left - xo, y0), QPoint(right + xo, y1));
        } else {
            region += QRect(QPoint(left - xo, y0), QPoint(left - xi, y1));
            region += QRect(QPoint(right + xi, y0), QPoint(right + xo, y1));
        }
    }
    return region;
}
// A curve being edited: a box round every control point (its handle and
// marker circles) and strips along the preview's segments. Past a preview
// too fine to follow it is the box round the control points, which holds the
// whole curve.
QRegion curveBand(const OL_Curve& curve, int margin)
{
    const int count = curve.UsedPoints();
    const int ring = OL_Curve::HandleRadius + margin;
    QRect hull;
    for (int i = 0; i < count; ++i) {
        const int64_t x = curve.ControlX[size_t(i)], y = curve.ControlY[size_t(i)];
        if (std::abs(double(x)) > kMaxSpan || std::abs(double(y)) > kMaxSpan)
            return {};
        hull |= QRect(int(x) - ring, int(y) - ring, 2 * ring + 1, 2 * ring + 1);
    }
    constexpr int kMaxSteps = 64;
    if (curve.PreviewSteps < 1 || curve.PreviewSteps > kMaxSteps)
        return QRegion(hull);
    QRegion region;
    for (int i = 0; i < count; ++i)
        region += QRect(curve.ControlX[size_t(i)] - ring, curve.ControlY[size_t(i)] - ring, 2 * ring + 1, 2 * ring + 1);
    const std::vector<QPoint> points =
        bezier::Evaluate(curve.ControlX.data(), curve.ControlY.data(), count, curve.PreviewSteps);
    QPoint previous(curve.ControlX[0], curve.ControlY[0]);
    for (const QPoint& p : points) {
        region += lineStrips(previous, p, margin);
        previous = p;
    }
    return region;
}

// How far from its outline an object's pen reaches: the margin given, or
// more for an object whose own pen is wider.
int reach(const Pen& pen, int margin) { return std::max(margin, std::max(pen.width, 0) + 4); }
} // namespace

DirtyArea& DirtyArea::operator|=(const QRect& r)
{
    if (r.isEmpty())
        return *this;
    bounds_ |= r;
    parts_ += r;
    if (parts_.rectCount() > kMaxParts)
        parts_ = QRegion(bounds_);
    return *this;
}

void DirtyArea::addParts(const QRegion& parts, const QRect& bounds)
{
    bounds_ |= bounds | parts.boundingRect();
    parts_ += parts;
    if (parts_.rectCount() > kMaxParts)
        parts_ = QRegion(bounds_);
}

QRegion RubberBandOutline(const OL_DrawItem& item, int margin)
{
    // Exact classes only: a parallel line, a border or a cut draw more than
    // the outline their base class knows. The type itself is asked, not the
    // class name, which any stand-in object may carry.
    const std::type_info& type = typeid(item);
    if (type == typeid(OL_Line)) {
        const auto& line = static_cast<const OL_Line&>(item);
        return lineStrips(QPoint(line.X1, line.Y1), QPoint(line.X2, line.Y2), reach(line.LinePen, margin));
    }
    if (type == typeid(OL_Rectangle)) {
        const auto& box = static_cast<const OL_Rectangle&>(item);
        if (box.Filled || std::abs(double(box.X2) - box.X1) > kMaxSpan || std::abs(double(box.Y2) - box.Y1) > kMaxSpan)
            return {};
        return boxSides(QRect(QPoint(box.X1, box.Y1), QPoint(box.X2, box.Y2)),
                        reach(box.ShapePen, margin));
    }
    if (type == typeid(OL_Elipse)) {
        const auto& box = static_cast<const OL_Elipse&>(item);
        if (box.Filled)
            return {};
        const double cx = (double(box.X1) + box.X2) / 2.0, cy = (double(box.Y1) + box.Y2) / 2.0;
        const double a = std::abs(double(box.X2) - box.X1) / 2.0, b = std::abs(double(box.Y2) - box.Y1) / 2.0;
        return ellipseRing(cx, cy, a, b, reach(box.ShapePen, margin));
    }
    if (type == typeid(OL_Circle)) {
        const auto& circle = static_cast<const OL_Circle&>(item);
        if (circle.Filled)
            return {};
        const int m = reach(circle.ShapePen, margin);
        const double r = double(circle.Radius());
        QRegion region = ellipseRing(circle.CentreX, circle.CentreY, r, r, m);
        if (region.isEmpty())
            return {};
        // The centre cross reaches five pixels each way.
        region += QRect(circle.CentreX - 5 - m, circle.CentreY - 5 - m, 11 + 2 * m, 11 + 2 * m);
        return region;
    }
    if (type == typeid(OL_Curve) || type == typeid(OL_Measure)) {
        const auto& curve = static_cast<const OL_Curve&>(item);
        return curveBand(curve, reach(curve.CurvePen, margin));
    }
    return {};
}
