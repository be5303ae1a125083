/*
 * Turns a drawing's objects into rows of real area and perimeter and formats them as text.
 * FromPlan flattens the top-level objects into leaves and walks them once: plain lines are chained
 * until they close a polygon, while other leaves go to MeasureObject. Pixel geometry is measured
 * in pixels first and scaled to metres last; usable survey coordinates are measured in metres
 * directly. ObjectMeasure then picks rows by list index and adds them up.
 */
#include "drawing/model/TakeOff.h"

#include "drawing/items/FreeHand.h"
#include "drawing/items/GpsData.h"
#include "drawing/items/Lines.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/PlantSchedule.h"
#include "drawing/model/Scale.h"

#include <cmath>
#include <map>
#include <numbers>
#include <optional>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double MetresPerInch = 0.0254L;
// The fewest lines that close a polygon.
constexpr int MinPolygonLines = 3;

// Area (shoelace, absolute) and perimeter of the closed outline through the
// points, closed back to the first; points in any unit, results in it.
AreaMeasure outlineMeasure(const std::vector<std::pair<long double, long double>>& pts)
{
    AreaMeasure m;
    const size_t n = pts.size();
    if (n < 2)
        return m;
    long double twiceArea = 0;
    // The modulo joins the last point to the first. A 4 x 3 rectangle from (0,0) through (4,0) and
    // (4,3) to (0,3) adds 0 + 12 + 12 + 0 = 24, so the area is 12 and the perimeter 14.
    for (size_t i = 0; i < n; ++i) {
        const auto& [x0, y0] = pts[i];
        const auto& [x1, y1] = pts[(i + 1) % n];
        twiceArea += x0 * y1 - x1 * y0;
        m.perimeterM += std::hypot(x1 - x0, y1 - y0);
    }
    // The sum's sign depends on the direction in which the outline runs, so it is dropped only
    // here, after all edges are added.
    m.areaM2 = std::fabs(twiceArea) / 2;
    return m;
}

AreaMeasure scaled(AreaMeasure pixels, long double metresPerPixel)
{
    // An area takes the factor twice, a length once.
    pixels.areaM2 *= metresPerPixel * metresPerPixel;
    pixels.perimeterM *= metresPerPixel;
    return pixels;
}

// The kept points of a stroke, in pixels.
std::vector<std::pair<long double, long double>> strokePoints(const OL_FreeHand& stroke)
{
    std::vector<std::pair<long double, long double>> pts;
    // A negative count becomes 0 and a count beyond either array is cut to the shorter one, which
    // keeps the indexes below in range.
    const size_t n = std::min({size_t(std::max(0, stroke.PointCount)), stroke.PointsX.size(), stroke.PointsY.size()});
    for (size_t i = 0; i < n; ++i) {
        if (stroke.PointsX[i] == OL_FreeHand::Removed || stroke.PointsY[i] == OL_FreeHand::Removed)
            continue;
        pts.emplace_back(stroke.PointsX[i], stroke.PointsY[i]);
    }
    return pts;
}

// The surveyed points of a GPS outline in metres (the points its pixels
// keep), or none when a coordinate is missing or not a finite number.
std::optional<std::vector<std::pair<long double, long double>>> surveyedPoints(const OL_GPSData& gps)
{
    std::vector<std::pair<long double, long double>> pts;
    const size_t n = std::min({size_t(std::max(0, gps.PointCount)), gps.PointsX.size(), gps.PointsY.size()});
    // Every counted point needs a coordinate pair; otherwise the caller falls back to the pixel
    // outline.
    if (gps.GpsX.size() < n || gps.GpsY.size() < n || !std::isfinite(gps.KmPerDegreeX) ||
        !std::isfinite(gps.KmPerDegreeY))
        return std::nullopt;
    for (size_t i = 0; i < n; ++i) {
        // Skipped before the finite check, so a removed point with a bad coordinate does not
        // reject the whole outline.
        if (gps.PointsX[i] == OL_FreeHand::Removed || gps.PointsY[i] == OL_FreeHand::Removed)
            continue;
        // Kilometres per degree x 1000 x degrees gives metres.
        const long double x = gps.KmPerDegreeX * 1000 * (long double)gps.GpsX[i];
        const long double y = gps.KmPerDegreeY * 1000 * (long double)gps.GpsY[i];
        if (!std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        pts.emplace_back(x, y);
    }
    return pts;
}

bool isPlainLine(const OL_DrawItem& item)
{
    // The cast alone would also accept a subclass, so the class name has to match too. FromPlan
    // relies on the cast having succeeded when it uses static_cast.
    return item.ClassName() == QLatin1String("OL_Line") && dynamic_cast<const OL_Line*>(&item);
}

QString groupNameOf(const OL_DrawItemList& objects, int groupNo)
{
    const auto& groups = objects.Groups();
    // Group numbers count from 1, so group 1 is groups[0]. A number outside the list means no
    // group and gives an empty name.
    return groupNo >= 1 && size_t(groupNo) <= groups.size() ? groups[size_t(groupNo - 1)].Name : QString();
}

bool isHidden(const OL_DrawItemList& objects, const OL_DrawItem& top)
{
    const auto& groups = objects.Groups();
    return top.Visible == 0 ||
           (top.GroupNo >= 1 && size_t(top.GroupNo) <= groups.size() && groups[size_t(top.GroupNo - 1)].Visible == 0);
}

// One object of the list as the take-off walks it: a leaf and the top-level
// object it belongs to.
struct Piece {
    int index;
    const OL_DrawItem* top;
    const OL_DrawItem* leaf;
};

} // namespace

bool IsFramingObject(const OL_DrawItem& top)
{
    static const QStringList blocks{QStringLiteral("Title Block"), QStringLiteral("Logo Block"),
                                    QStringLiteral("Label List"), QStringLiteral("Copyright Block"),
                                    PlantScheduleBlockName, QStringLiteral("Paste With Rectangle")};
    return !top.ItemName.isEmpty() && blocks.contains(top.ItemName);
}

PlanUnits PlanUnits::Of(const O_Scale& scale)
{
    // conversionRatio replaces an invalid ratio by 1 : 100, so the division by num below cannot be
    // by zero.
    const auto [num, den] = scale.conversionRatio();
    PlanUnits u;
    u.imperial = scale.units() == O_Scale::Imperial;
    const long double ratio = (long double)den / num;
    // At 1 : 100 and 96 pixels per inch (38 per cm), a metric pixel is 100 / 38 / 100 = 0.0263 m
    // and an imperial one 100 / 96 x 0.0254 = 0.0265 m.
    u.metresPerPixel = u.imperial ? ratio / scale.pixelsPerInch() * MetresPerInch
                                  : ratio / scale.pixelsPerCm() / 100;
    return u;
}

long double EllipsePerimeter(long double a, long double b)
{
    a = std::fabs(a);
    b = std::fabs(b);
    if (a < b)
        std::swap(a, b);
    // A flat ellipse is its long axis walked there and back. Without this exit the mean would
    // shrink towards 0, and with both axes 0 the last line would divide 0 by 0.
    if (b == 0)
        return 4 * a;
    // Gauss's arithmetic-geometric mean: P = 2 pi / M(a, b) x (a^2 - sum
    // 2^(n-1) c_n^2), with c_0^2 = a^2 - b^2 and c_(n+1) = (a_n - b_n) / 2.
    long double an = a, bn = b;
    // This is already the n = 0 term, 2^-1 x c_0^2, so the loop starts at n = 1 with weight 2^0 =
    // 1. For a circle the sum is 0, the loop does not run and the result is 2 pi a.
    long double sum = (a * a - b * b) / 2;
    long double weight = 1;
    // The step limit ends the loop even where rounding keeps the two means from meeting this
    // closely.
    for (int step = 0; step < 64 && an - bn > an * 1e-18L; ++step) {
        const long double c = (an - bn) / 2;
        // Held aside because the geometric mean on the next line still needs the old an.
        const long double next = (an + bn) / 2;
        bn = std::sqrt(an * bn);
        an = next;
        sum += weight * c * c;
        weight *= 2;
    }
    return 2 * Pi / an * (a * a - sum);
}

// Tries the shape classes in turn and leaves out untouched when it answers false. The order
// matters wherever an object could pass more than one cast.
bool TakeOff::MeasureObject(const OL_DrawItem& object, const PlanUnits& units, AreaMeasure& out)
{
    const long double mpp = units.metresPerPixel;
    if (const auto* gps = dynamic_cast<const OL_GPSData*>(&object)) {
        if (const auto pts = surveyedPoints(*gps)) {
            if (pts->size() < 3)
                return false;
            // Not scaled, since these points are already in metres.
            out = outlineMeasure(*pts);
        } else {
            const auto pix = strokePoints(*gps);
            if (pix.size() < 3)
                return false;
            out = scaled(outlineMeasure(pix), mpp);
        }
        return true;
    }
    if (const auto* closed = dynamic_cast<const OL_ClosedFreeHand*>(&object)) {
        const auto pix = strokePoints(*closed);
        if (pix.size() < 3)
            return false;
        out = scaled(outlineMeasure(pix), mpp);
        return true;
    }
    // Stays ahead of the rectangle test, so a border that also casts to OL_Rectangle gets no area.
    if (dynamic_cast<const OL_Border*>(&object))
        return false;
    if (const auto* rect = dynamic_cast<const OL_Rectangle*>(&object)) {
        if (rect->KindName == QLatin1String("Cut"))
            return false;
        // Corners may be stored in either order, hence the absolute values. At 38 pixels per cm
        // and 1 : 100, 200 x 100 pixels give 20000 x 0.0263² = 13.85 m² and 600 x 0.0263 = 15.79
        // m.
        const long double w = std::fabs((long double)rect->X2 - rect->X1);
        const long double h = std::fabs((long double)rect->Y2 - rect->Y1);
        out = scaled({w * h, 2 * (w + h)}, mpp);
        return true;
    }
    if (const auto* ell = dynamic_cast<const OL_Elipse*>(&object)) {
        const long double a = std::fabs((long double)ell->X2 - ell->X1) / 2;
        const long double b = std::fabs((long double)ell->Y2 - ell->Y1) / 2;
        out = scaled({Pi * a * b, EllipsePerimeter(a, b)}, mpp);
        return true;
    }
    if (const auto* circle = dynamic_cast<const OL_Circle*>(&object)) {
        // The radius is the distance from the centre to the stored rim point, whichever direction
        // that lies in.
        const long double r = std::hypot((long double)circle->RimX - circle->CentreX,
                                         (long double)circle->RimY - circle->CentreY);
        out = scaled({Pi * r * r, 2 * Pi * r}, mpp);
        return true;
    }
    return false;
}

std::vector<TakeOffRow> TakeOff::FromPlan(const OL_DrawItemList& objects, const O_Scale& scale)
{
    const PlanUnits units = PlanUnits::Of(scale);
    std::vector<Piece> pieces;
    for (int index = 0; index < objects.Count(); ++index) {
        OL_DrawItem* top = objects.Item(index);
        if (!top || IsFramingObject(*top))
            continue;
        // Each leaf keeps its top-level object, because index, group and visibility are taken from
        // there.
        for (const OL_DrawItem* leaf : LeavesOf(*top))
            pieces.push_back({index, top, leaf});
    }

    auto rowFor = [&](const Piece& first, const Piece& last, const QString& kind) {
        TakeOffRow row;
        row.index = first.index;
        row.lastIndex = last.index;
        row.className = first.leaf->ClassName();
        row.kind = kind;
        row.groupName = groupNameOf(objects, first.top->GroupNo);
        row.hidden = isHidden(objects, *first.top);
        // The leaf's own name wins over that of its top-level object. With neither, a rectangle at
        // index 4 in group "Beds" becomes "Beds - Rectangle 5".
        const QString& own = !first.leaf->ItemName.isEmpty() ? first.leaf->ItemName : first.top->ItemName;
        if (!own.isEmpty())
            row.name = own;
        else if (!row.groupName.isEmpty())
            row.name = QStringLiteral("%1 - %2 %3").arg(row.groupName, kind).arg(first.index + 1);
        else
            row.name = QStringLiteral("%1 %2").arg(kind).arg(first.index + 1);
        return row;
    };

    std::vector<TakeOffRow> rows;
    // The current chain of lines, each starting where the last ended: the
    // piece of the line starting at each of its vertices. A line ending on a
    // vertex of the chain closes the lines from that vertex on into a
    // polygon. One pass, so long polylines cost no more than their lines.
    std::map<std::pair<int, int>, size_t> chainStarts;
    bool chained = false;
    QPoint chainEnd;
    int chainGroup = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (isPlainLine(*p.leaf)) {
            const auto* line = static_cast<const OL_Line*>(p.leaf);
            const QPoint from(line->X1, line->Y1), to(line->X2, line->Y2);
            // A gap between the lines or a change of group starts a new chain with this line.
            if (!chained || chainEnd != from || chainGroup != p.top->GroupNo)
                chainStarts.clear();
            chainGroup = p.top->GroupNo;
            // Entered before the search below, so a line of zero length finds itself, counts as
            // one line and ends the chain without a row.
            chainStarts.emplace(std::pair(from.x(), from.y()), i);
            chainEnd = to;
            chained = true;
            const auto closed = chainStarts.find(std::pair(to.x(), to.y()));
            if (closed != chainStarts.end()) {
                const size_t first = closed->second;
                // With lines A-B, B-C, C-D, D-B at pieces 0 to 3, the last ends on B, where piece
                // 1 starts: 3 - 1 + 1 = 3 lines make the polygon and A-B stays out. Going A-B-A
                // has only two lines and gives nothing.
                if (i - first + 1 >= size_t(MinPolygonLines)) {
                    std::vector<std::pair<long double, long double>> pts;
                    for (size_t k = first; k <= i; ++k) {
                        // Pieces first to i are all plain lines, because any other piece clears
                        // the chain. Start points are enough, as each line ends where the next one
                        // starts.
                        const auto* l = static_cast<const OL_Line*>(pieces[k].leaf);
                        pts.emplace_back(l->X1, l->Y1);
                    }
                    TakeOffRow row = rowFor(pieces[first], p, QStringLiteral("Polygon"));
                    row.measure = scaled(outlineMeasure(pts), units.metresPerPixel);
                    rows.push_back(std::move(row));
                }
                // A closed loop uses up its chain even when it gave no row; the next line begins
                // afresh.
                chainStarts.clear();
                chained = false;
            }
            continue;
        }
        // Any other leaf breaks the chain, whether or not it can be measured.
        chainStarts.clear();
        chained = false;
        AreaMeasure m;
        if (!MeasureObject(*p.leaf, units, m))
            continue;
        TakeOffRow row = rowFor(p, p, p.leaf->KindName);
        row.measure = m;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<AreaMeasure> TakeOff::ObjectMeasure(const std::vector<TakeOffRow>& rows, int index)
{
    std::optional<AreaMeasure> sum;
    for (const TakeOffRow& row : rows) {
        // Both ends count: for a polygon of objects 3 to 6, index 5 finds its row. Several shapes
        // in one combination share an index and are summed.
        if (index < row.index || index > row.lastIndex)
            continue;
        // Stays empty until a row matches, which keeps "no closed shape" apart from an area of 0.
        if (!sum)
            sum = AreaMeasure{};
        sum->areaM2 += row.measure.areaM2;
        sum->perimeterM += row.measure.perimeterM;
    }
    return sum;
}

std::optional<AreaMeasure> TakeOff::ObjectMeasure(const OL_DrawItemList& objects, const O_Scale& scale, int index)
{
    if (index < 0 || index >= objects.Count())
        return std::nullopt;
    // The whole plan is measured for one index, since a polygon shows only in the walk over its
    // lines. For many indexes, call FromPlan once and use the overload that takes rows.
    return ObjectMeasure(FromPlan(objects, scale), index);
}

QString TakeOff::MeasureText(const AreaMeasure& measure, bool imperial)
{
    // The measure itself is metric in both cases; the flag only selects the converted values.
    if (imperial)
        return QStringLiteral("Area %1 ft², Perimeter %2 ft")
            .arg(QString::number(double(measure.areaFt2()), 'f', 2), QString::number(double(measure.perimeterFt()), 'f', 2));
    return QStringLiteral("Area %1 m², Perimeter %2 m")
        .arg(QString::number(double(measure.areaM2), 'f', 2), QString::number(double(measure.perimeterM), 'f', 2));
}
