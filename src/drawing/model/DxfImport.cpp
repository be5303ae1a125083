// Placing a scanned DXF drawing on the plan: the units and the scale give
// the pixels of one drawing unit, the insertion point where the chosen
// layers' extents go, and every figure becomes the drawing object nearest
// to it.

#include "drawing/model/DxfImport.h"

#include "drawing/items/Curve.h"
#include "drawing/items/FreeHand.h"
#include "drawing/items/ItemGeometry.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/items/Text.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DxfContents.h"
#include "drawing/model/PlanSheets.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/TextCodec.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <map>

// DxfUnitsNamed compares against these names, so what is returned here is also what it accepts.
// Unknown gives an empty string.
QString DxfUnitsName(DxfUnits units)
{
    switch (units) {
    case DxfUnits::Metres: return QStringLiteral("m");
    case DxfUnits::Centimetres: return QStringLiteral("cm");
    case DxfUnits::Millimetres: return QStringLiteral("mm");
    case DxfUnits::Feet: return QStringLiteral("ft");
    case DxfUnits::Inches: return QStringLiteral("in");
    case DxfUnits::Unknown: break;
    }
    return {};
}

// Case and surrounding blanks don't matter: " MM " gives millimetres. Unknown is left out of the
// loop, so an empty name finds nothing; a new unit has to be added to this list as well as to the
// switch above.
std::optional<DxfUnits> DxfUnitsNamed(const QString& name)
{
    const QString n = name.trimmed().toLower();
    for (DxfUnits u : {DxfUnits::Metres, DxfUnits::Centimetres, DxfUnits::Millimetres, DxfUnits::Feet,
                       DxfUnits::Inches})
        if (n == DxfUnitsName(u))
            return u;
    return std::nullopt;
}

// Unknown gives 0, which would make the pixels per unit 0 and the tolerance 0.3 / k infinite, so
// the functions below settle the units before they scale.
double DxfMetresPer(DxfUnits units)
{
    switch (units) {
    case DxfUnits::Metres: return 1.0;
    case DxfUnits::Centimetres: return 0.01;
    case DxfUnits::Millimetres: return 0.001;
    case DxfUnits::Feet: return 0.3048;
    case DxfUnits::Inches: return 0.0254;
    case DxfUnits::Unknown: break;
    }
    return 0.0;
}

namespace {

using dxfread::Figure;
using dxfread::FigureKind;

// Plan pixels in one drawing unit at the drawing's scale.
double pixelsPerUnit(DxfUnits units, const O_Scale& scale)
{
    // A pixel's size on paper times den / num is what it covers on the ground. At 1 : 100 and 0.25
    // mm a pixel that is 25 mm, so a metre takes 1000 / 25 = 40 pixels.
    const auto [num, den] = scale.conversionRatio();
    const double realMmPerPixel = sheets::MmPerPixel(scale) * double(den) / double(num);
    return DxfMetresPer(units) * 1000.0 / realMmPerPixel;
}

// A length in the drawing's own units: metres, or feet for an imperial one.
QString realLength(double pixels, const O_Scale& scale)
{
    const auto [num, den] = scale.conversionRatio();
    // The reverse of pixelsPerUnit: under the same example 40 pixels are 1000 mm and read "1.00
    // m".
    const double mm = pixels * sheets::MmPerPixel(scale) * double(den) / double(num);
    if (scale.units() == O_Scale::Imperial)
        return QStringLiteral("%1 ft").arg(mm / 304.8, 0, 'f', 2);
    return QStringLiteral("%1 m").arg(mm / 1000.0, 0, 'f', 2);
}

// Widens e to cover the other extents. The coordinates of empty extents must not take part in the
// minimum and maximum, so an empty `other` is skipped and an empty e is replaced outright.
void include(DxfExtents& e, const DxfExtents& other)
{
    if (other.empty)
        return;
    if (e.empty) {
        e = other;
        return;
    }
    e.minX = std::min(e.minX, other.minX);
    e.minY = std::min(e.minY, other.minY);
    e.maxX = std::max(e.maxX, other.maxX);
    e.maxY = std::max(e.maxY, other.maxY);
}

Colour toColour(uint32_t rgb)
{
    // White would vanish on the white plan.
    if ((rgb & 0xFFFFFF) == 0xFFFFFF)
        rgb = 0;
    // Swaps red and blue, since Colour takes red in the lowest byte: 0xFF8000 becomes 0x0080FF.
    return Colour(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

int32_t px(double v) { return itemgeo::clamp32(std::llround(v)); }
// The pixel a plan coordinate lies in; a coordinate a rounding error short
// of a pixel's edge belongs to that pixel.
int32_t cell(double v) { return itemgeo::clamp32(int64_t(std::floor(std::clamp(v, -1e15, 1e15) + 1e-6))); }

// The drawing units to plan pixels.
struct Mapping {
    double k = 1;       // pixels per drawing unit
    double left = 0;    // plan point of the extents' top-left corner
    double top = 0;
    // The extents' left and top edges in drawing coordinates, the point that lands on (left, top).
    double minX = 0;
    double maxY = 0;
    // The drawing's y points up and the plan's down, hence maxY - y. With k = 40, left = 10, top =
    // 20, minX = 5 and maxY = 8, the point (6, 7) goes to (50, 60).
    QPointF map(const QPointF& p) const { return QPointF(left + (p.x() - minX) * k, top + (maxY - p.y()) * k); }
};

// Turns figures into drawing objects, one call of build for each. build sets the group, visibility
// and pen of the figure in hand, and the shape methods read them from the members. The mapping,
// scale and plan are held by reference and must outlive the builder.
class Builder {
public:
    Builder(const Mapping& m, const O_Scale& scale, Bitmap& plan, bool lock)
        : m_(m), scale_(scale), plan_(plan), lock_(lock)
    {
    }

    // Owned here in the order the figures were built, until PlaceDxf moves them into the drawing's
    // list.
    std::vector<std::unique_ptr<OL_DrawItem>> objects;
    // What could not be kept as the file has it, with the number of times it happened; PlaceDxf
    // joins them into the result's message.
    std::map<QString, int> notes;

    // The group number counts from 1. The pen is made afresh, so nothing of the previous figure's
    // pen carries over, and all three members must be set before the switch, as the methods it
    // calls use them.
    void build(const Figure& f, int groupNo, bool visible)
    {
        group_ = groupNo;
        visible_ = visible;
        pen_ = Pen{};
        pen_.colour = toColour(f.rgb);
        pen_.width = penWidth(f.lineweight);
        switch (f.kind) {
        case FigureKind::Line: line(f); break;
        case FigureKind::Polyline:
        case FigureKind::Solid: polyline(f); break;
        case FigureKind::Conic: conic(f); break;
        case FigureKind::Spline: spline(f); break;
        case FigureKind::Text: text(f); break;
        case FigureKind::Point: point(f); break;
        }
    }

private:
    int penWidth(int lineweight) const
    {
        // Covers both -1, no lineweight given, and 0: they get the thinnest line, one pixel.
        if (lineweight <= 0)
            return 1;
        // Lineweights are paper measures, so only the pixel size counts and not the drawing's
        // ratio. A lineweight of 50 is 0.5 mm, or 2 pixels of 0.25 mm.
        const double w = lineweight / 100.0 / sheets::MmPerPixel(scale_);
        return int(std::clamp(std::lround(w), 1L, 50L));
    }
    void common(OL_DrawItem& o)
    {
        o.GroupNo = group_;
        o.Visible = visible_ ? 1 : 0;
        o.Locked = lock_ ? 1 : 0;
    }
    // The pixel a plan point lies in: pixel x spans x to x + 1, as the
    // plan's own DXF export writes pixels by their centres.
    QPoint pixel(const QPointF& p) const
    {
        // Takes the pixel the point falls in and does not round: 12.9 lies in pixel 12.
        const QPointF q = m_.map(p);
        return QPoint(cell(q.x()), cell(q.y()));
    }
    // The figure's outline in plan pixels, repeated pixels left out.
    std::vector<QPoint> pixels(const Figure& f) const
    {
        // Outline wants its tolerance in drawing units; 0.3 / k is three tenths of a pixel, 0.0075
        // units at k = 40.
        const std::vector<QPointF> outline = dxfread::Outline(f, 0.3 / m_.k);
        std::vector<QPoint> out;
        out.reserve(outline.size());
        for (const QPointF& p : outline) {
            const QPoint q = pixel(p);
            // Only repeats next to each other go; an outline that comes back to a pixel later
            // keeps it.
            if (out.empty() || out.back() != q)
                out.push_back(q);
        }
        return out;
    }

    void line(const Figure& f)
    {
        auto o = std::make_unique<OL_Line>();
        // Needs two points in the figure. They are mapped straight away without Outline, as a line
        // has nothing to approximate.
        const QPoint a = pixel(f.toDrawing.map(f.points[0])), b = pixel(f.toDrawing.map(f.points[1]));
        o->X1 = a.x();
        o->Y1 = a.y();
        o->X2 = b.x();
        o->Y2 = b.y();
        o->LinePen = pen_;
        // The bounds reach past the end points by the pen's width and 4 pixels more.
        itemgeo::BoundsAround(*o, {{o->X1, o->Y1}, {o->X2, o->Y2}}, itemgeo::penWidth(pen_) + 4);
        common(*o);
        objects.push_back(std::move(o));
    }

    // Fill and outline are separate choices: a Solid is filled without an outline, a closed
    // polyline has an outline and may be filled too.
    void box(const QRect& r, bool filled, bool outline)
    {
        auto o = std::make_unique<OL_Rectangle>();
        o->X1 = r.left();
        o->Y1 = r.top();
        o->X2 = r.right();
        o->Y2 = r.bottom();
        shapePens(*o, filled, outline);
        o->Filled = filled ? 1 : 0;
        itemgeo::BoundsAround(*o, {{o->X1, o->Y1}, {o->X2, o->Y2}}, itemgeo::penWidth(pen_) + 4);
        common(*o);
        objects.push_back(std::move(o));
    }

    void shapePens(OL_Shape& o, bool filled, bool outline = true)
    {
        o.ShapePen = pen_;
        // Must follow the copy of pen_, which would otherwise bring the style back. pen_ itself
        // stays as it is.
        if (!outline)
            o.ShapePen.setStyle(PenStyle::Clear);
        // The fill takes the pen's colour, which is the figure's colour from the file.
        o.ShapeBrush.colour = filled ? pen_.colour : colour::White;
        o.ShapeBrush.setStyle(filled ? BrushStyle::Solid : BrushStyle::Clear);
    }

    // Makes a freehand line, the fallback for outlines that match none of the program's shapes.
    // The points come by value because they are altered here.
    void stroke(std::vector<QPoint> p, bool closed)
    {
        // Points at -1 would count as removed ones.
        for (QPoint& q : p) {
            q.setX(std::max(q.x(), 0));
            q.setY(std::max(q.y(), 0));
        }
        // The closed branch below appends the start point itself, so a repeated one at the end
        // would be there twice.
        if (closed && p.size() > 1 && p.front() == p.back())
            p.pop_back();
        // Both branches start at p[0].
        if (p.empty())
            return;
        std::unique_ptr<OL_FreeHand> o;
        // With fewer than three points left, a closed outline encloses nothing and becomes an open
        // line.
        if (closed && p.size() > 2) {
            auto c = std::make_unique<OL_ClosedFreeHand>();
            c->StartAt(plan_, pen_, p[0].x(), p[0].y());
            for (size_t i = 1; i < p.size(); ++i)
                c->AppendPoint(plan_, p[i].x(), p[i].y(), false, false);
            // Goes back to the start point to close the line; this is the one call with the first
            // flag set.
            c->AppendPoint(plan_, p[0].x(), p[0].y(), true, false);
            o = std::move(c);
        } else {
            o = std::make_unique<OL_FreeHand>();
            o->StartAt(plan_, pen_, p[0].x(), p[0].y());
            for (size_t i = 1; i < p.size(); ++i)
                o->AppendPoint(plan_, p[i].x(), p[i].y(), false);
        }
        common(*o);
        objects.push_back(std::move(o));
    }

    // The figure's outline on the plan, not yet in whole pixels.
    std::vector<QPointF> planPoints(const Figure& f) const
    {
        // Same tolerance as in pixels, but the fractions are kept: the tests for boxes, ellipses
        // and circles work to hundredths or tenths of a pixel and would fail on whole ones.
        std::vector<QPointF> out = dxfread::Outline(f, 0.3 / m_.k);
        for (QPointF& p : out)
            p = m_.map(p);
        return out;
    }
    // The step to whole pixels for outlines from planPoints, taken once no shape has matched. As
    // in pixels, neighbouring repeats are dropped.
    std::vector<QPoint> cells(const std::vector<QPointF>& points) const
    {
        std::vector<QPoint> out;
        out.reserve(points.size());
        for (const QPointF& p : points) {
            const QPoint q(cell(p.x()), cell(p.y()));
            if (out.empty() || out.back() != q)
                out.push_back(q);
        }
        return out;
    }

    // The box around an outline as a shape's corners (the shapes leave out
    // their right and bottom edges): a coordinate in the middle of a pixel
    // is an outline drawn through it, any other the nearest pixel edge.
    static QRect shapeBox(const std::vector<QPointF>& p)
    {
        // A box from 10.5 to 20.5 runs through pixel centres and gives 10 and 21, covering pixels
        // 10 to 20. One from 10.2 to 20.2 goes to the nearest edges, 10 and 20.
        auto centred = [](double v) { return std::abs(v - std::floor(v) - 0.5) < 1e-6; };
        auto low = [&](double v) { return centred(v) ? px(v - 0.5) : px(v); };
        auto high = [&](double v) { return centred(v) ? px(v + 0.5) : px(v); };
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        for (const QPointF& q : p) {
            minX = std::min(minX, q.x());
            minY = std::min(minY, q.y());
            maxX = std::max(maxX, q.x());
            maxY = std::max(maxY, q.y());
        }
        // Made from two corner points, the QRect hands back exactly these values as right() and
        // bottom(); box and ellipseShape store them as X2 and Y2.
        return QRect(QPoint(low(minX), low(minY)), QPoint(high(maxX), high(maxY)));
    }

    // Four corners on the plan's axes.
    static bool isBox(const std::vector<QPointF>& p)
    {
        // The repeated closing point has to be gone by now, otherwise a rectangle would count five
        // points.
        if (p.size() != 4)
            return false;
        for (size_t i = 0; i < 4; ++i) {
            const QPointF& a = p[i];
            const QPointF& b = p[(i + 1) % 4];
            // A side passes when it is level or upright to within a hundredth of a pixel; only a
            // side that moves in both directions fails.
            if (std::abs(a.x() - b.x()) > 0.01 && std::abs(a.y() - b.y()) > 0.01)
                return false;
        }
        // Opposite corners must lie apart both ways. This drops rectangles thinner than half a
        // pixel and outlines that fold back on themselves.
        return std::abs(p[0].x() - p[2].x()) > 0.5 && std::abs(p[0].y() - p[2].y()) > 0.5;
    }

    // Many points on one upright ellipse, within a third of a pixel.
    static bool isUprightEllipse(const std::vector<QPointF>& p)
    {
        if (p.size() < 8)
            return false;
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        for (const QPointF& q : p) {
            minX = std::min(minX, q.x());
            minY = std::min(minY, q.y());
            maxX = std::max(maxX, q.x());
            maxY = std::max(maxY, q.y());
        }
        // The outline's bounding box supplies the half-axes and centre of the only upright ellipse
        // it could be; the loop then tests the points against it.
        const double a = (maxX - minX) / 2, b = (maxY - minY) / 2;
        if (a < 1 || b < 1)
            return false;
        const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
        // The corners and the middles of the sides: a polygon of few sides
        // is no ellipse.
        for (size_t i = 0; i < p.size(); ++i) {
            const QPointF& q = p[i];
            // A regular octagon of radius 100 has its corners on the circle, but the middles of
            // its sides lie 7.6 pixels inside, so it stays a polygon.
            const QPointF mid = (q + p[(i + 1) % p.size()]) / 2;
            // The scaled distance is 1 on the ellipse. Its difference from 1 is turned into pixels
            // by the shorter half-axis.
            for (const QPointF& t : {q, mid})
                if (std::abs(std::hypot((t.x() - cx) / a, (t.y() - cy) / b) - 1) * std::min(a, b) > 0.35)
                    return false;
        }
        return true;
    }

    // Many points on one circle: its centre and radius.
    static std::optional<std::pair<QPointF, double>> circleThrough(const std::vector<QPointF>& p)
    {
        if (p.size() < 8)
            return std::nullopt;
        // The first, middle and last points define the candidate circle; the loop at the end
        // checks the others against it.
        const QPointF a = p.front(), b = p[p.size() / 2], c = p.back();
        // Four times the signed area of the triangle a, b, c. Near 0 the points lie on one
        // straight line and no circle goes through them.
        const double d = 2 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
        if (std::abs(d) < 1e-9)
            return std::nullopt;
        const double a2 = a.x() * a.x() + a.y() * a.y(), b2 = b.x() * b.x() + b.y() * b.y(),
                     c2 = c.x() * c.x() + c.y() * c.y();
        const QPointF centre((a2 * (b.y() - c.y()) + b2 * (c.y() - a.y()) + c2 * (a.y() - b.y())) / d,
                             (a2 * (c.x() - b.x()) + b2 * (a.x() - c.x()) + c2 * (b.x() - a.x())) / d);
        const double r = std::hypot(a.x() - centre.x(), a.y() - centre.y());
        // Leaves out specks under 2 pixels and radii so large that the arc is practically
        // straight.
        if (r < 2 || r > 1e7)
            return std::nullopt;
        for (size_t i = 0; i < p.size(); ++i) {
            // The middles of the segments are tested too, so a coarse polygon isn't taken for an
            // arc. The last point has no next one, because only open outlines come here.
            const QPointF mid = i + 1 < p.size() ? (p[i] + p[i + 1]) / 2 : p[i];
            for (const QPointF& t : {p[i], mid})
                if (std::abs(std::hypot(t.x() - centre.x(), t.y() - centre.y()) - r) > 0.35)
                    return std::nullopt;
        }
        return std::make_pair(centre, r);
    }

    void ellipseShape(const QRect& box, bool filled, bool outline)
    {
        const int w = box.right() - box.left(), h = box.bottom() - box.top();
        // A circle is stored by a centre and a rim point in whole pixels, which takes an even
        // size: a box from 10 to 30 gives centre 20 and rim 30. Square boxes of odd size become
        // ellipses instead, as do those that aren't square.
        if (w == h && w % 2 == 0) {
            auto o = std::make_unique<OL_Circle>();
            o->CentreX = box.left() + w / 2;
            o->CentreY = box.top() + h / 2;
            o->RimX = itemgeo::add(o->CentreX, w / 2);
            o->RimY = o->CentreY;
            o->ShowCentre = 0;
            o->Filled = filled ? 1 : 0;
            shapePens(*o, filled, outline);
            itemgeo::BoundsAround(*o, {{o->CentreX, o->CentreY}}, w / 2 + itemgeo::penWidth(pen_));
            common(*o);
            objects.push_back(std::move(o));
            return;
        }
        auto o = std::make_unique<OL_Elipse>();
        o->X1 = box.left();
        o->Y1 = box.top();
        o->X2 = box.right();
        o->Y2 = box.bottom();
        o->Filled = filled ? 1 : 0;
        shapePens(*o, filled, outline);
        itemgeo::BoundsAround(*o, {{o->X1, o->Y1}, {o->X2, o->Y2}}, itemgeo::penWidth(pen_));
        common(*o);
        objects.push_back(std::move(o));
    }

    // Makes an arc from an outline and the circle that circleThrough found for it. The points give
    // the two ends and the way round, the circle the centre and radius.
    void arcShape(const std::vector<QPointF>& p, const QPointF& centre, double radius)
    {
        auto o = std::make_unique<OL_Arc>();
        o->CentreX = px(centre.x());
        o->CentreY = px(centre.y());
        // The arc's radius is that of its first point.
        const int64_t r = std::llround(radius + 0.5);
        // Moves an end out to the radius r, which is 11 for a true radius of 10.3. The direction
        // is taken from the exact centre but the distance laid off from the rounded one, so both
        // ends lie at the same radius, give or take a pixel's rounding, around the stored centre.
        // circleThrough accepts no radius under 2, so len isn't 0.
        auto onCircle = [&](const QPointF& q) {
            const double dx = q.x() - centre.x(), dy = q.y() - centre.y(), len = std::hypot(dx, dy);
            return QPoint(px(o->CentreX + dx / len * double(r)), px(o->CentreY + dy / len * double(r)));
        };
        const QPoint first = onCircle(p.front()), second = onCircle(p.back());
        o->FirstX = first.x();
        o->FirstY = first.y();
        o->SecondX = second.x();
        o->SecondY = second.y();
        // The cross product of the directions to the start and to a middle point tells the way
        // round; with y down, negative means counter-clockwise to the eye. The end point would not
        // do: past half a turn its cross product changes sign.
        const QPointF a = p.front() - centre, m = p[p.size() / 2] - centre;
        o->Direction = a.x() * m.y() - a.y() * m.x() < 0 ? 1 : 0;
        o->ShowCentre = 0;
        shapePens(*o, false, true);
        // The bounds take in the whole circle, not just the part the arc covers.
        itemgeo::BoundsAround(*o, {{o->CentreX, o->CentreY}}, r + itemgeo::penWidth(pen_));
        common(*o);
        objects.push_back(std::move(o));
    }

    // Tries the program's shapes from the strictest test on: box, upright ellipse, circular arc,
    // and at last a freehand line. A closed outline can become a box or an ellipse, an open one
    // without fill an arc.
    void polyline(const Figure& f)
    {
        std::vector<QPointF> p = planPoints(f);
        const bool closed = f.closed;
        // Outline ends a closed figure on its first point; isBox counts the points and needs that
        // repeat gone.
        if (closed && p.size() > 1 && std::hypot(p.front().x() - p.back().x(), p.front().y() - p.back().y()) < 1e-6)
            p.pop_back();
        // A filled area of the file is an area alone: its outline, if it has
        // one, is a figure of its own.
        const bool area = f.kind == FigureKind::Solid;
        if (closed && isBox(p)) {
            box(shapeBox(p), f.filled, !area);
            return;
        }
        // Outlines that trace a shape of the program's become that shape.
        if (closed && isUprightEllipse(p)) {
            ellipseShape(shapeBox(p), f.filled, !area);
            return;
        }
        // An arc object is made here without a fill, so a filled open outline goes on to the
        // freehand line and is counted in the notes.
        if (!closed && !f.filled)
            if (const auto circle = circleThrough(p)) {
                arcShape(p, circle->first, circle->second);
                return;
            }
        if (f.filled)
            ++notes[QStringLiteral("filled areas drawn as their outlines")];
        stroke(cells(p), closed);
    }

    void conic(const Figure& f)
    {
        // The conic on the plan: centre and two conjugate half-axes.
        const QPointF c = m_.map(f.toDrawing.map(f.centre));
        // The ends of the half-axes are mapped as points and the centre taken off again: shifts
        // cancel out, while scaling, turning, shearing and the flip of y remain. A circle squeezed
        // by a block insert thus shows up as an ellipse.
        const QPointF u = m_.map(f.toDrawing.map(f.centre + f.u)) - c;
        const QPointF v = m_.map(f.toDrawing.map(f.centre + f.v)) - c;
        const double ru = std::hypot(u.x(), u.y()), rv = std::hypot(v.x(), v.y());
        // The small allowance lets a full turn count as whole despite rounding in the angles.
        const bool whole = f.t1 - f.t0 >= 2 * M_PI - 1e-9;
        // Half-axes of equal length at right angles make a circle, however they are turned. The
        // limits grow with the size, so large circles aren't refused for rounding.
        const bool round = std::abs(ru - rv) <= 1e-6 * std::max(ru, 1.0) &&
                           std::abs(u.x() * v.x() + u.y() * v.y()) <= 1e-6 * std::max(ru * rv, 1.0);
        // Smaller ones fail the ellipse test below as well and end as a freehand line of a pixel
        // or so.
        if (round && ru >= 0.5) {
            const QPoint centre(cell(c.x()), cell(c.y()));
            const int64_t r = std::llround(ru);
            if (whole) {
                auto o = std::make_unique<OL_Circle>();
                o->CentreX = centre.x();
                o->CentreY = centre.y();
                o->RimX = itemgeo::add(centre.x(), r);
                o->RimY = centre.y();
                o->ShowCentre = 0;
                o->Filled = f.filled ? 1 : 0;
                // A filled circle is drawn without an outline, an unfilled one with its outline
                // alone.
                shapePens(*o, f.filled, !f.filled);
                itemgeo::BoundsAround(*o, {{centre.x(), centre.y()}}, r + itemgeo::penWidth(pen_));
                common(*o);
                objects.push_back(std::move(o));
                return;
            }
            auto o = std::make_unique<OL_Arc>();
            o->CentreX = centre.x();
            o->CentreY = centre.y();
            // The ends come from the conic's own parameter angles, so mirrored or turned half-axes
            // need no special case.
            const QPointF a = c + u * std::cos(f.t0) + v * std::sin(f.t0);
            const QPointF b = c + u * std::cos(f.t1) + v * std::sin(f.t1);
            o->FirstX = cell(a.x());
            o->FirstY = cell(a.y());
            o->SecondX = cell(b.x());
            o->SecondY = cell(b.y());
            // On the plan y points down: the turn from u to v tells the way round.
            const double turn = u.x() * v.y() - u.y() * v.x();
            // A plain circle of the file has u = (r, 0) and v = (0, r) with y up, which on the
            // plan is v = (0, -r). The turn is then -r * r and the direction 1, the same value
            // arcShape gives for counter-clockwise.
            o->Direction = turn < 0 ? 1 : 0;
            o->ShowCentre = 0;
            shapePens(*o, false);
            itemgeo::BoundsAround(*o, {{centre.x(), centre.y()}}, r + itemgeo::penWidth(pen_));
            common(*o);
            objects.push_back(std::move(o));
            return;
        }
        // The half-axes may lie along x and y in either order, as a quarter turn swaps them.
        const bool upright = (std::abs(u.y()) <= 1e-6 * std::max(ru, 1.0) && std::abs(v.x()) <= 1e-6 * std::max(rv, 1.0)) ||
                             (std::abs(u.x()) <= 1e-6 * std::max(ru, 1.0) && std::abs(v.y()) <= 1e-6 * std::max(rv, 1.0));
        if (whole && upright && ru >= 0.5 && rv >= 0.5) {
            // One part of each sum is practically 0, so this gives the half-width and half-height
            // in both cases: u = (0, 30) and v = (20, 0) make 20 and 30.
            const double hx = std::abs(u.x()) + std::abs(v.x()), hy = std::abs(u.y()) + std::abs(v.y());
            auto o = std::make_unique<OL_Elipse>();
            // The canvas's ellipse in X1..X2 covers the pixels X1 to X2 - 1:
            // its figure runs through their centres, half a pixel inside.
            o->X1 = cell(c.x() - hx - 0.5);
            // With a centre at 50.5 and a half-width of 20, X1 is 30 and X2 is 71; pixels 30 to 70
            // are covered, whose outer centres are 30.5 and 70.5.
            o->Y1 = cell(c.y() - hy - 0.5);
            o->X2 = cell(c.x() + hx + 0.5);
            o->Y2 = cell(c.y() + hy + 0.5);
            o->Filled = f.filled ? 1 : 0;
            shapePens(*o, f.filled, !f.filled);
            itemgeo::BoundsAround(*o, {{o->X1, o->Y1}, {o->X2, o->Y2}}, itemgeo::penWidth(pen_));
            common(*o);
            objects.push_back(std::move(o));
            return;
        }
        // What gets here is a tilted ellipse, a part of one, or a conic too small for a shape. The
        // freehand line has no fill, so a filled one is noted.
        if (f.filled)
            ++notes[QStringLiteral("filled areas drawn as their outlines")];
        stroke(pixels(f), whole);
    }

    void spline(const Figure& f)
    {
        // A single Bézier piece is the program's own curve.
        const int n = int(f.points.size());
        // n points of degree n - 1 with 2n knots are a single piece, such as 4 points, degree 3
        // and 8 knots. The limits on n keep the count within what a curve object takes.
        bool bezier = f.knots.size() == size_t(2 * n) && f.degree == n - 1 && n >= bezier::MinPoints &&
                      n <= bezier::MaxPoints && !f.closed;
        // The first half of the knots must all equal the first and the second half the last, as in
        // 0 0 0 0 1 1 1 1; otherwise the curve would not be the plain Bézier of its control
        // points.
        for (size_t i = 0; bezier && i < f.knots.size(); ++i)
            bezier = f.knots[i] == (i < size_t(n) ? f.knots.front() : f.knots.back());
        // Equal weights cancel out in the rational form; unequal ones bend the curve in a way that
        // control points alone can't express.
        for (size_t i = 1; bezier && i < f.weights.size(); ++i)
            bezier = f.weights[i] == f.weights[0];
        if (bezier && f.knots.front() < f.knots.back()) {
            auto o = std::make_unique<OL_Curve>();
            o->ControlCount = n;
            int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
            for (int i = 0; i < n; ++i) {
                // A Bézier curve follows its control points through scaling, turning and shifting,
                // so it is enough to map those, and no outline is needed.
                const QPoint p = pixel(f.toDrawing.map(f.points[size_t(i)]));
                o->ControlX[size_t(i)] = p.x();
                o->ControlY[size_t(i)] = p.y();
                minX = std::min(minX, p.x());
                minY = std::min(minY, p.y());
                maxX = std::max(maxX, p.x());
                maxY = std::max(maxY, p.y());
            }
            o->CurvePen = pen_;
            o->CurveBrush.colour = pen_.colour;
            // With equal weights the curve stays inside the hull of its control points, so their
            // box bounds it.
            itemgeo::BoundsAround(*o, {{minX, minY}, {maxX, maxY}}, itemgeo::penWidth(pen_) + 4);
            common(*o);
            objects.push_back(std::move(o));
            return;
        }
        // Other splines are followed by Outline and drawn as a freehand line.
        stroke(pixels(f), f.closed);
    }

    // A point has no size, so it is shown as a filled dot with a radius of 2 pixels, the same at
    // any scale.
    void point(const Figure& f)
    {
        const QPoint c = pixel(f.toDrawing.map(f.points[0]));
        auto o = std::make_unique<OL_Circle>();
        o->CentreX = c.x();
        o->CentreY = c.y();
        o->RimX = itemgeo::add(c.x(), 2);
        o->RimY = c.y();
        o->ShowCentre = 0;
        o->Filled = 1;
        shapePens(*o, true);
        itemgeo::BoundsAround(*o, {{c.x(), c.y()}}, 2 + itemgeo::penWidth(pen_));
        common(*o);
        objects.push_back(std::move(o));
    }

    void text(const Figure& f)
    {
        if (f.lines.isEmpty())
            return;
        // The height and the turn as the figure's transform leaves them.
        const QPointF at = f.toDrawing.map(f.points[0]);
        // Mapping the tip of an upright stroke of the text's height shows what the transform makes
        // of that height; `along` does the same for the writing direction. Only k is still needed
        // to get pixels, as the mapping stretches both axes alike.
        const QPointF up = f.toDrawing.map(f.points[0] + QPointF(-std::sin(f.angle), std::cos(f.angle)) * f.height) - at;
        const QPointF along = f.toDrawing.map(f.points[0] + QPointF(std::cos(f.angle), std::sin(f.angle))) - at;
        const double heightPx = std::hypot(up.x(), up.y()) * m_.k;
        const double angle = std::atan2(along.y(), along.x());
        // The objects are placed level whatever the angle, so a turn of more than a thousandth of
        // a radian is noted. A half turn counts as turned too.
        if (std::abs(std::remainder(angle, 2 * M_PI)) > 1e-3)
            ++notes[QStringLiteral("turned texts placed level")];
        // The text height is the capital's, about seven tenths of the font's.
        const int fontPx = int(std::clamp(std::lround(heightPx / 0.7), 1L, 2000L));
        Font font;
        font.name = QStringLiteral("Arial");
        font.colour = toColour(f.rgb);
        // Stored texts keep their size in points, which sets the height.
        font.setSize(int(std::lround(fontPx * 72.0 / Font::PixelsPerInch)));
        // The metrics come from the font as it will be stored, after rounding to whole points, so
        // the places worked out below fit the size that is painted and not the one asked for.
        QFont qfont = font.toQFont();
        qfont.setStyleStrategy(QFont::PreferDefault);
        const QFontMetricsF fm(qfont);
        const double lineStep = f.mtext ? fm.height() * 1.0 : fm.height();
        const QPointF p = m_.map(at);
        const int count = int(f.lines.size());
        // The baseline of the first line.
        double baseline = p.y();
        if (f.mtext) {
            // Height of all lines together. With ascent 16, descent 4, a step of 20 and 3 lines it
            // is 60; a block centred on y = 100 then has its first baseline at 100 - 30 + 16 = 86.
            const double block = fm.ascent() + (count - 1) * lineStep + fm.descent();
            if (f.vAlign == 3)
                baseline = p.y() + fm.ascent();
            else if (f.vAlign == 2)
                baseline = p.y() - block / 2 + fm.ascent();
            else
                baseline = p.y() - block + fm.ascent();
        } else if (f.vAlign == 1) {
            // Bottom alignment puts the descenders' lower edge on the insertion point, so the
            // baseline rises by the descent.
            baseline = p.y() - fm.descent();
        } else if (f.vAlign == 2) {
            // Seven tenths of the ascent stand in for the capitals' height: half of it below the
            // point centres them, and the whole of it, for top alignment, hangs them from the
            // point.
            baseline = p.y() + fm.ascent() * 0.7 / 2;
        } else if (f.vAlign == 3) {
            baseline = p.y() + fm.ascent() * 0.7;
        }
        for (int i = 0; i < count; ++i) {
            QString line = f.lines[i];
            // Cut before the width is measured, so centred and right-aligned texts are placed by
            // what remains.
            if (line.size() > OL_Alpha::MaxTextChars) {
                line = line.left(OL_Alpha::MaxTextChars);
                ++notes[QStringLiteral("texts cut to %1 characters").arg(OL_Alpha::MaxTextChars)];
            }
            // An empty line makes no object, but i still moves on, so its gap between the lines
            // stays.
            if (line.isEmpty())
                continue;
            double x = p.x();
            if (f.hAlign != 0) {
                const double w = fm.horizontalAdvance(line);
                x -= f.hAlign == 1 ? w / 2 : w;
            }
            // A text that doesn't come back the same from code page 1252 holds characters it
            // lacks. The object keeps the full text; only the note is added.
            if (cp1252::decode(cp1252::encode(line)) != line)
                ++notes[QStringLiteral("texts with characters the drawing's files keep as \"?\"")];
            auto o = std::make_unique<OL_Alpha>();
            o->TextFont = font;
            o->Text = line;
            o->ItemName = line.left(OL_Alpha::NameChars);
            // The text box on whole pixels whose baseline is nearest the
            // file's (texts are painted from their box's corner, a pixel in).
            o->TextLeft = px(x - 1);
            // From the baseline up to the top of the box. The line steps are added before
            // rounding, so a fractional step doesn't drift over many lines.
            o->TextTop = px(baseline + i * lineStep - 1 - fm.ascent());
            o->RefreshSystemText(plan_);
            o->Inflate(OL_Alpha::BoundsMargin);
            common(*o);
            objects.push_back(std::move(o));
        }
    }

    const Mapping& m_;
    const O_Scale& scale_;
    Bitmap& plan_;
    bool lock_;
    // State of the figure in hand, set by build and read by the shape methods.
    int group_ = 1;
    bool visible_ = true;
    Pen pen_;
};

} // namespace

// The size before any scaling to fit, in pixels and not rounded, with the same factor PlaceDxf
// uses. Units chosen by the caller go before those of the file; without either there is no size to
// give.
std::optional<QSizeF> DxfSizeOnPlan(const DxfScan& scan, const DxfExtents& extents, DxfUnits units,
                                    const O_Scale& scale)
{
    const DxfUnits u = units != DxfUnits::Unknown ? units : scan.fileUnits;
    if (u == DxfUnits::Unknown)
        return std::nullopt;
    const double k = pixelsPerUnit(u, scale);
    return QSizeF(extents.width() * k, extents.height() * k);
}

// Works in two stages. First the units, layers, size and position are checked, and each failure
// returns with a message before the list has been touched. Only then are groups added, the figures
// built and the objects moved into the list, so a refused drawing leaves no groups or objects
// behind.
DxfPlaceResult PlaceDxf(const DxfScan& scan, const DxfPlacement& placement, OL_DrawItemList& list,
                        const O_Scale& scale, Bitmap& plan)
{
    DxfPlaceResult result;
    if (!scan || !scan.contents) {
        result.message = scan.message.isEmpty() ? QStringLiteral("There is no DXF drawing to place.") : scan.message;
        return result;
    }
    const DxfContents& contents = *scan.contents;
    const DxfUnits units = placement.units != DxfUnits::Unknown ? placement.units : scan.fileUnits;
    if (units == DxfUnits::Unknown) {
        result.message = QStringLiteral("The DXF file does not say in which units it is drawn: choose metres, "
                                        "centimetres, millimetres, feet or inches.");
        return result;
    }

    // The chosen layers.
    std::vector<bool> chosen(contents.layers.size(), !placement.layers.has_value());
    // Without a list of names all layers are chosen. An empty list chooses none and ends at the
    // message about layers that hold nothing.
    if (placement.layers) {
        for (const QString& name : *placement.layers) {
            bool found = false;
            for (size_t i = 0; i < contents.layers.size(); ++i)
                if (contents.layers[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                    // The search goes on after a match, so layers whose names differ only in case
                    // are all chosen.
                    chosen[i] = true;
                    found = true;
                }
            if (!found) {
                result.message = QStringLiteral("The DXF file has no layer \"%1\".").arg(name);
                return result;
            }
        }
    }
    // Only the chosen layers count, so the drawing is sized and placed by what will be shown and
    // not by the whole file.
    DxfExtents extents;
    for (const DxfLayerInfo& l : scan.layers)
        for (size_t i = 0; i < contents.layers.size(); ++i)
            if (chosen[i] && contents.layers[i].name == l.name)
                include(extents, l.extents);
    if (extents.empty) {
        result.message = QStringLiteral("The chosen layers of the DXF file hold nothing the plan can show.");
        return result;
    }

    // The size on the plan and the place.
    Mapping m;
    m.k = pixelsPerUnit(units, scale);
    double w = extents.width() * m.k, h = extents.height() * m.k;
    const double planW = plan.width(), planH = plan.height();
    // A drawing of a single point has no size to fit.
    if (placement.scaleToFit && (w > 0 || h > 0)) {
        // As large as fits, a pixel inside each edge.
        const double room = std::min(w > 0 ? (planW - 2) / w : HUGE_VAL, h > 0 ? (planH - 2) / h : HUGE_VAL);
        // A plan of 2 pixels or less leaves no room between its edges.
        if (!std::isfinite(room) || room <= 0) {
            result.message = QStringLiteral("The plan is too small to take the DXF drawing.");
            return result;
        }
        // The tighter direction decides: a drawing of 2000 x 500 pixels on a plan of 1002 x 502
        // gets min(0.5, 1) = 0.5. Small drawings are enlarged in the same way.
        result.fitFactor = room;
        // The factor and both sizes change together, since the checks and the position below use w
        // and h while the figures are mapped with k.
        m.k *= room;
        w *= room;
        h *= room;
    }
    result.sizeOnPlan = QSizeF(w, h);
    // Equal is already too large: from x = 0 a width of 1000 puts the right edge in pixel 1000,
    // while a plan 1000 wide ends at pixel 999.
    if (!std::isfinite(w) || !std::isfinite(h) || w >= planW || h >= planH) {
        // When the file is drawn in the unit the plan's lengths are shown in, the size in brackets
        // would only say the same twice.
        const bool sameUnits = units == (scale.units() == O_Scale::Imperial ? DxfUnits::Feet : DxfUnits::Metres);
        const QString size = QStringLiteral("%1 x %2 %3")
                                 .arg(extents.width(), 0, 'f', 2)
                                 .arg(extents.height(), 0, 'f', 2)
                                 .arg(DxfUnitsName(units));
        const QString ground = placement.scaleToFit ? QString()
                                                    : QStringLiteral(" (%1 x %2)").arg(realLength(w, scale), realLength(h, scale));
        result.message = QStringLiteral("The DXF drawing is %1%2, larger than the plan at 1 : %3 (%4 x %5). Choose "
                                        "other units or layers, or have it scaled to fit.")
                             .arg(size, sameUnits ? QString() : ground)
                             .arg(scale.conversionRatio().second)
                             .arg(realLength(planW, scale), realLength(planH, scale));
        return result;
    }
    // The place is that of the extents' top-left corner, in plan pixels; without one the drawing
    // is centred.
    const QPointF at = placement.at.value_or(QPointF((planW - w) / 2, (planH - h) / 2));
    // Nothing is moved or clipped to make it fit. The far edges follow the same rule as the size
    // above and must lie before the plan's width and height.
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || at.x() < 0 || at.y() < 0 || at.x() + w >= planW ||
        at.y() + h >= planH) {
        result.message = QStringLiteral("Placed at (%1, %2) the DXF drawing (%3 x %4) would reach past the plan's "
                                        "edge.")
                             .arg(realLength(at.x(), scale), realLength(at.y(), scale), realLength(w, scale),
                                  realLength(h, scale));
        return result;
    }
    // Completes the mapping; it has to be done before the builder maps its first figure.
    m.left = at.x();
    m.top = at.y();
    m.minX = extents.minX;
    m.maxY = extents.maxY;

    // A group for every layer placed, found by name or made.
    std::vector<int> groupOf(contents.layers.size(), 0);
    std::vector<bool> groupVisible(contents.layers.size(), true);
    std::vector<bool> used(contents.layers.size(), false);
    // Chosen layers without figures get no group, so empty ones don't clutter the drawing.
    for (const Figure& f : contents.figures)
        if (chosen[size_t(f.layer)])
            used[size_t(f.layer)] = true;
    for (size_t i = 0; i < contents.layers.size(); ++i) {
        if (!used[i])
            continue;
        // Cut before the search, so a long layer name finds the group an earlier import made for
        // it. Layers that agree in these first characters share one group.
        const QString name = contents.layers[i].name.left(OL_Group::NameChars);
        int found = -1;
        for (size_t g = 0; g < list.Groups().size(); ++g)
            if (list.Groups()[g].Name.compare(name, Qt::CaseInsensitive) == 0) {
                found = int(g);
                break;
            }
        if (found < 0) {
            // A layer switched off in the file starts as a hidden group.
            list.AddGroup(OL_Group{name, uint8_t(contents.layers[i].off ? 0 : 1), 0});
            found = int(list.Groups().size()) - 1;
            result.groupsCreated << name;
        }
        // Objects count groups from 1, the list from 0.
        groupOf[i] = found + 1;
        // An existing group's own state wins over the file's: objects put into a hidden group are
        // hidden even if their layer is on.
        groupVisible[i] = list.Groups()[size_t(found)].Visible != 0;
    }

    Builder builder(m, scale, plan, placement.lock);
    for (const Figure& f : contents.figures) {
        if (!chosen[size_t(f.layer)])
            continue;
        builder.build(f, groupOf[size_t(f.layer)], groupVisible[size_t(f.layer)]);
    }
    // Taken before the first object is added, so it is the index where the new ones begin.
    result.firstIndex = list.Count();
    const QRect planRect(0, 0, plan.width(), plan.height());
    for (std::unique_ptr<OL_DrawItem>& o : builder.objects) {
        // The bounds are read before the object is moved away, and cut to the plan so that the
        // area to repaint stays inside it.
        result.dirty |= o->Bounds().normalized() & planRect;
        list.Add(std::move(o), false);
        ++result.added;
    }
    // Figures can yield no object, such as a text with only empty lines; then there is no first
    // index.
    if (result.added == 0)
        result.firstIndex = -1;

    // What the reader could not hold comes first, then the builder's notes with their counts, such
    // as "3 turned texts placed level".
    QStringList missing = scan.notHeld;
    for (const auto& [what, n] : builder.notes)
        missing << QStringLiteral("%1 %2").arg(n).arg(what);
    if (!missing.isEmpty())
        result.notPlaced = QStringLiteral("Not all of the DXF drawing could be placed as it is: ") +
                           missing.join(QStringLiteral("; ")) + QStringLiteral(".");
    return result;
}
