// The outlines of DXF figures: bulged polyline segments, elliptic arcs and
// splines followed closely enough that no point strays further than the
// tolerance from the true figure.

#include "drawing/model/DxfContents.h"

#include <algorithm>
#include <cmath>

namespace dxfread {

namespace {

// The largest stretch the transform gives a length.
double stretchOf(const QTransform& t)
{
    // The unit axes map to (m11, m12) and (m21, m22), so these two are the lengths a unit along x
    // and along y ends up with.
    const double a = std::hypot(t.m11(), t.m12()), b = std::hypot(t.m21(), t.m22());
    const double s = std::max(a, b);
    // Outline divides by the result, so a collapsed or non-finite transform counts as stretch 1.
    return std::isfinite(s) && s > 0 ? s : 1.0;
}

// Steps along an arc of `sweep` radians and radius r so that no chord strays
// more than tol from the arc.
int arcSteps(double sweep, double r, double tol, int least, int most)
{
    // Written as negations so that a NaN radius or tolerance also ends here, with the fewest
    // steps.
    if (!(r > tol) || !(tol > 0))
        return least;
    // A chord over an angle s strays r * (1 - cos(s / 2)) from its arc; solved for s. With r = 100
    // and tol = 0.3 a step is 0.155 radians, so a full circle takes 41 steps.
    const double step = 2 * std::acos(std::clamp(1 - tol / r, -1.0, 1.0));
    // For a tolerance tiny against the radius, 1 - tol / r rounds to 1 and the step to 0.
    if (!(step > 0))
        return most;
    // The sweep is negative for clockwise arcs. Clamping while still a double keeps a huge count
    // from overflowing the int.
    const double n = std::ceil(std::abs(sweep) / step);
    return int(std::clamp(n, double(least), double(most)));
}

// Appends the segment without its start point, which the caller has already put in, so that
// consecutive segments share no doubled point. A bulge is the tangent of a quarter of the arc's
// angle, positive when it runs counter-clockwise.
void bulgeArc(const QPointF& p1, const QPointF& p2, double bulge, double tol, std::vector<QPointF>& out)
{
    const QPointF d = p2 - p1;
    const double chord = std::hypot(d.x(), d.y());
    // A zero chord has no normal and a zero bulge an infinite radius; both would divide by zero
    // below.
    if (chord <= 0 || std::abs(bulge) < 1e-12) {
        out.push_back(p2);
        return;
    }
    const double sweep = 4 * std::atan(bulge);
    // For chord 10 and bulge 0.5 the radius is 10 * 1.25 / 2 = 6.25 and the centre lies 5 * 0.75 /
    // 1 = 3.75 left of the chord's middle. A bulge beyond 1 in size, more than half a circle,
    // turns the offset's sign and puts the centre on the other side.
    const double r = chord * (1 + bulge * bulge) / (4 * std::abs(bulge));
    const QPointF normal(-d.y() / chord, d.x() / chord);
    const QPointF centre = (p1 + p2) / 2 + normal * (chord / 2 * (1 - bulge * bulge) / (2 * bulge));
    const double a1 = std::atan2(p1.y() - centre.y(), p1.x() - centre.x());
    const int n = arcSteps(sweep, r, tol, 2, 1024);
    for (int i = 1; i < n; ++i) {
        const double a = a1 + sweep * i / n;
        out.emplace_back(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    }
    // The end is the given point, not a computed one, so rounding opens no gap to the next
    // segment.
    out.push_back(p2);
}

// De Boor's evaluation of the rational spline at t.
QPointF splineAt(const Figure& f, int span, double t, std::vector<double>& wx, std::vector<double>& wy,
                 std::vector<double>& ww)
{
    // Works on x * w, y * w and w separately and divides only at the end, which makes the curve
    // rational. Just the p + 1 control points ending at index `span` matter; the three buffers
    // need that many entries.
    const int p = f.degree;
    for (int j = 0; j <= p; ++j) {
        const size_t i = size_t(span - p + j);
        const double w = f.weights.size() > i ? f.weights[i] : 1.0;
        wx[size_t(j)] = f.points[i].x() * w;
        wy[size_t(j)] = f.points[i].y() * w;
        ww[size_t(j)] = w;
    }
    for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
            // The inner loop runs downwards because entry j still needs entry j - 1 from the
            // previous round.
            const double left = f.knots[size_t(span - p + j)];
            const double right = f.knots[size_t(span + 1 + j - r)];
            const double a = right > left ? (t - left) / (right - left) : 0.0;
            wx[size_t(j)] = (1 - a) * wx[size_t(j - 1)] + a * wx[size_t(j)];
            wy[size_t(j)] = (1 - a) * wy[size_t(j - 1)] + a * wy[size_t(j)];
            ww[size_t(j)] = (1 - a) * ww[size_t(j - 1)] + a * ww[size_t(j)];
        }
    const double w = ww[size_t(p)];
    return w != 0 ? QPointF(wx[size_t(p)] / w, wy[size_t(p)] / w) : f.points.back();
}

// splineAt indexes knots and points unchecked and relies on these conditions: exactly n + degree +
// 1 knots in non-decreasing order. A cubic with 4 points needs 8.
bool splineUsable(const Figure& f)
{
    const size_t n = f.points.size();
    if (f.degree < 1 || f.degree > 10 || n < size_t(f.degree) + 1 || f.knots.size() != n + size_t(f.degree) + 1)
        return false;
    for (size_t i = 1; i < f.knots.size(); ++i)
        if (f.knots[i] < f.knots[i - 1])
            return false;
    // The curve lives between these two knots; if they are equal there is nothing to evaluate.
    return f.knots[size_t(f.degree)] < f.knots[n];
}

std::vector<QPointF> splinePoints(const Figure& f, double tol)
{
    // An unusable spline is shown as its control polygon.
    if (!splineUsable(f))
        return f.points;
    const int p = f.degree;
    const int n = int(f.points.size());
    std::vector<double> wx(size_t(p) + 1), wy(size_t(p) + 1), ww(size_t(p) + 1);
    std::vector<QPointF> out;
    double polygon = 0;
    for (int i = 1; i < n; ++i)
        polygon += std::hypot(f.points[size_t(i)].x() - f.points[size_t(i - 1)].x(),
                              f.points[size_t(i)].y() - f.points[size_t(i - 1)].y());
    // The control polygon's length stands in for the curve's. With length 400, 4 spans and a
    // tolerance of 1, each span gets sqrt(100) * 2 = 20 steps.
    const int spans = std::max(1, n - p);
    // Enough steps that the chords follow the curve within the tolerance.
    const int perSpan = int(std::clamp(std::ceil(std::sqrt(polygon / spans / std::max(tol, 1e-12)) * 2), 4.0, 64.0));
    for (int span = p; span < n; ++span) {
        const double a = f.knots[size_t(span)], b = f.knots[size_t(span) + 1];
        // Repeated knots make spans of no length, which hold no piece of the curve.
        if (!(b > a))
            continue;
        // Later spans skip k = 0, the point the span before ended on.
        const int first = out.empty() ? 0 : 1;
        for (int k = first; k <= perSpan; ++k)
            out.push_back(splineAt(f, span, a + (b - a) * k / perSpan, wx, wy, ww));
    }
    return out.empty() ? f.points : out;
}

// A smooth curve through the points: centripetal Catmull-Rom pieces, each
// followed in enough steps for the tolerance.
std::vector<QPointF> throughPoints(const std::vector<QPointF>& p, bool closed, double tol)
{
    const size_t n = p.size();
    if (n < 3)
        return p;
    auto at = [&](long i) -> QPointF {
        // The index wraps both ways: -1 becomes n - 1.
        if (closed)
            return p[size_t((i % long(n) + long(n)) % long(n))];
        // An open curve has no neighbour beyond its ends, so one is made by mirroring the second
        // point in the first, and likewise at the far end.
        if (i < 0)
            return p[0] * 2 - p[1];
        if (i >= long(n))
            return p[n - 1] * 2 - p[n - 2];
        return p[size_t(i)];
    };
    std::vector<QPointF> out{p[0]};
    // A closed curve has one more piece, which leads back to p[0].
    const long pieces = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < pieces; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        auto knot = [](const QPointF& a, const QPointF& b) {
            // The knot distance is the square root of the point distance; the lower bound keeps
            // coincident points from dividing by zero.
            return std::max(std::sqrt(std::hypot(b.x() - a.x(), b.y() - a.y())), 1e-12);
        };
        const double t1 = knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
        const double chord = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
        const int steps = int(std::clamp(std::ceil(std::sqrt(chord / std::max(tol, 1e-12))), 1.0, 64.0));
        for (int k = 1; k <= steps; ++k) {
            const double t = t1 + (t2 - t1) * k / steps;
            // Repeated linear blends, first between neighbouring points, then between those
            // results. The knot of p0 is 0, so it drops out of the formulas. At t1 the result is
            // p1, at t2 it is p2, so the pieces join.
            const QPointF a1 = p0 * ((t1 - t) / t1) + p1 * (t / t1);
            const QPointF a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
            const QPointF a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
            const QPointF b1 = a1 * ((t2 - t) / t2) + a2 * (t / t2);
            const QPointF b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
            out.push_back(b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1)));
        }
    }
    return out;
}

} // namespace

std::vector<QPointF> Outline(const Figure& f, double tolerance)
{
    std::vector<QPointF> local;
    // Steps are chosen in entity coordinates but the tolerance is meant for the drawing: a
    // transform that enlarges 10 times needs a tolerance 10 times finer.
    const double tol = tolerance / stretchOf(f.toDrawing);
    switch (f.kind) {
    case FigureKind::Line:
    case FigureKind::Point:
        local = f.points;
        break;
    case FigureKind::Text: {
        local = f.points;
        if (!f.points.empty()) {
            // Roughly the box of the text.
            qsizetype longest = 0;
            for (const QString& l : f.lines)
                longest = std::max(longest, l.size());
            // The width is an estimate of 0.6 of the height per character: 5 characters of height
            // 10 make 30.
            const double w = 0.6 * f.height * double(longest);
            const double h = f.height * std::max<qsizetype>(1, f.lines.size());
            const QPointF p = f.points.front();
            const double c = std::cos(f.angle), s = std::sin(f.angle);
            const double dx = f.hAlign == 1 ? -w / 2 : f.hAlign == 2 ? -w : 0;
            // y points up here, so a top-aligned block reaches down from its insertion point by
            // its whole height.
            const double dy = f.mtext ? (f.vAlign == 3 ? -h : f.vAlign == 2 ? -h / 2 : 0) : 0;
            for (const QPointF& corner : {QPointF(dx, dy), QPointF(dx + w, dy), QPointF(dx, dy + h),
                                          QPointF(dx + w, dy + h)})
                local.emplace_back(p.x() + corner.x() * c - corner.y() * s, p.y() + corner.x() * s + corner.y() * c);
        }
        break;
    }
    case FigureKind::Polyline:
    case FigureKind::Solid: {
        const size_t n = f.points.size();
        if (n == 0)
            break;
        local.push_back(f.points[0]);
        // A closed outline gets the segment from the last point to the first, so its result ends
        // on the point it began with.
        const size_t segments = f.closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i) {
            const QPointF& a = f.points[i];
            const QPointF& b = f.points[(i + 1) % n];
            const double bulge = i < f.bulges.size() ? f.bulges[i] : 0.0;
            bulgeArc(a, b, bulge, tol, local);
        }
        break;
    }
    case FigureKind::Conic: {
        // The longer half-axis decides the steps, as if the whole conic were a circle of that
        // radius.
        const double r = std::max(std::hypot(f.u.x(), f.u.y()), std::hypot(f.v.x(), f.v.y()));
        const double sweep = f.t1 - f.t0;
        const int n = arcSteps(sweep, r, tol, 8, 4096);
        for (int i = 0; i <= n; ++i) {
            const double t = f.t0 + sweep * i / n;
            local.push_back(f.centre + f.u * std::cos(t) + f.v * std::sin(t));
        }
        break;
    }
    case FigureKind::Spline:
        local = f.throughPoints ? throughPoints(f.points, f.closed, tol) : splinePoints(f, tol);
        break;
    }
    if (!f.toDrawing.isIdentity())
        for (QPointF& p : local)
            p = f.toDrawing.map(p);
    return local;
}

} // namespace dxfread
