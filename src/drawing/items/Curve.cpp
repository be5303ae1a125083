/*
 * Turns a short list of control points into a polyline and lets the user shape it before it is
 * drawn for good. Preview and final picture both go from ControlX and ControlY through
 * bezier::Evaluate to drawCurve, with their own pen mode and number of steps. The preview is in
 * not-xor mode and vanishes when drawn again unchanged, so the editing methods call
 * DrawRubberBand, change points or pen, and call it again. UsedPoints and SelectedIndex stand
 * between the public fields and the arrays, so that a stray count or selection does not reach
 * them.
 */
#include "drawing/items/Curve.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/DrawRecords.h"
#include "platform/Bitmap.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <algorithm>
#include <cstdlib>

using itemgeo::add;
using itemgeo::clamp32;

// ---------------------------------------------------------------------------
// Bézier evaluation

namespace bezier {

// For n = 4 and k = 2 the first inner loop gives 4 * 3 = 12 and the second divides by 2, leaving
// 6. The largest value on the way is 10! = 3628800; entries above n stay 0.
std::array<int64_t, MaxDegree + 1> Binomials(int n)
{
    std::array<int64_t, MaxDegree + 1> c{};
    n = std::clamp(n, 0, MaxDegree);
    for (int k = 0; k <= n; ++k) {
        // n! / k! first, then divided by (n - k)!: exact at every step.
        int64_t v = 1;
        for (int f = n; f > k; --f)
            v *= f;
        for (int f = n - k; f >= 2; --f)
            v /= f;
        c[size_t(k)] = v;
    }
    return c;
}

std::vector<QPoint> Evaluate(const int32_t* xs, const int32_t* ys, int count, int steps)
{
    // A count below 2 is raised to 2, so xs and ys must hold at least two entries even then.
    count = std::clamp(count, MinPoints, MaxPoints);
    steps = std::max(steps, 1);
    const int n = count - 1;
    const auto c = Binomials(n);
    std::vector<QPoint> out;
    out.reserve(size_t(steps) + 1);
    std::array<long double, MaxPoints> tp{}, sp{};
    for (int j = 0; j <= steps; ++j) {
        // t is computed afresh from j and not summed up, so the last round has t = 1 and s = 0
        // exactly and the curve ends on the last control point.
        const long double t = (long double)j / steps, s = 1 - t;
        // Powers by repeated products, t^0 = (1 - t)^0 = 1 also at the ends.
        tp[0] = sp[0] = 1;
        for (int i = 1; i <= n; ++i) {
            tp[size_t(i)] = tp[size_t(i - 1)] * t;
            sp[size_t(i)] = sp[size_t(i - 1)] * s;
        }
        long double x = 0, y = 0;
        for (int i = 0; i <= n; ++i) {
            // The weights at one t add up to 1: four points at t = 1/2 get 1/8, 3/8, 3/8 and 1/8.
            const long double b = (long double)c[size_t(i)] * tp[size_t(i)] * sp[size_t(n - i)];
            x += b * xs[i];
            y += b * ys[i];
        }
        out.emplace_back(clamp32(real6::roundToInt(x)), clamp32(real6::roundToInt(y)));
    }
    return out;
}

} // namespace bezier

// ---------------------------------------------------------------------------
// OL_Curve

OL_Curve::OL_Curve()
{
    KindName = QStringLiteral("Curve");
    Movable = 1;
    Resizable = 0;
    PartlyErasable = 0;
}

// LoadFromStream reads these fields in the same order, so the two must change together. The count
// written is the clamped one and so matches the number of pairs that follow.
std::unique_ptr<MemoryStream> OL_Curve::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, CurvePen);
    drawrecord::writeBrush(*s, CurveBrush);
    s->writeI32(UsedPoints());
    s->writeI32(PreviewSteps);
    s->writeI32(SelectedPoint);
    for (int i = 0; i < UsedPoints(); ++i) {
        s->writeI32(ControlX[size_t(i)]);
        s->writeI32(ControlY[size_t(i)]);
    }
    return s;
}

void OL_Curve::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    CurvePen = drawrecord::readPen(s);
    CurveBrush = drawrecord::readBrush(s);
    // Stays in a local until the checks are through, so a rejected count does not reach
    // ControlCount.
    const int32_t count = s.readI32();
    // More points than the arrays and the binomial table hold cannot be
    // drawn, fewer than two are no curve.
    if (count < bezier::MinPoints || count > bezier::MaxPoints)
        throw StreamError("curve control point count out of range");
    PreviewSteps = s.readI32();
    SelectedPoint = s.readI32();
    // A point takes two 32-bit values, so four points need 32 bytes. Checking before the arrays
    // are cleared keeps the old points when the record is too short.
    if (int64_t(count) * 8 > s.remaining())
        throw StreamError("curve control points cut short");
    ControlCount = count;
    ControlX.fill(0);
    ControlY.fill(0);
    for (int i = 0; i < count; ++i) {
        ControlX[size_t(i)] = s.readI32();
        ControlY[size_t(i)] = s.readI32();
    }
}

int OL_Curve::UsedPoints() const { return std::clamp<int32_t>(ControlCount, bezier::MinPoints, bezier::MaxPoints); }

int OL_Curve::SelectedIndex() const
{
    return SelectedPoint >= 0 && SelectedPoint < UsedPoints() ? SelectedPoint : -1;
}

// Draws nothing. While a rubber band shows, the caller must remove it before and draw it again
// after, as MoveCurveTo does.
void OL_Curve::MoveBy(Bitmap&, int dx, int dy)
{
    for (int i = 0; i < UsedPoints(); ++i) {
        ControlX[size_t(i)] = add(ControlX[size_t(i)], dx);
        ControlY[size_t(i)] = add(ControlY[size_t(i)], dy);
    }
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Curve::ChangePen(Bitmap& bitmap)
{
    // Must come before the assignments: the old band goes away only if it is redrawn with the old
    // pen and brush.
    DrawRubberBand(bitmap);
    CurvePen = bitmap.canvas().pen();
    CurveBrush = bitmap.canvas().brush();
    DrawRubberBand(bitmap);
}

void OL_Curve::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    DrawFinal(bitmap);
    EndDraw(bitmap);
}

void OL_Curve::applyPen(Canvas& canvas, PenMode mode) const
{
    // The mode is set on a copy, so drawing leaves the one kept in CurvePen alone.
    Pen pen = CurvePen;
    pen.setMode(mode);
    canvas.setPen(pen);
    canvas.setBrush(CurveBrush);
}

void OL_Curve::circle(Canvas& canvas, int index, int radius) const
{
    const int x = ControlX[size_t(index)], y = ControlY[size_t(index)];
    canvas.ellipse(add(x, -radius), add(y, -radius), add(x, radius), add(y, radius));
}

QRect OL_Curve::drawCurve(Bitmap& bitmap, int steps) const
{
    Canvas& canvas = bitmap.canvas();
    const std::vector<QPoint> points =
        bezier::Evaluate(ControlX.data(), ControlY.data(), UsedPoints(), steps);
    int minX = bitmap.width(), minY = bitmap.height(), maxX = 0, maxY = 0;
    // The first point from Evaluate is the first control point itself, so the first segment has no
    // length and the list holds steps + 1 entries.
    QPoint previous(ControlX[0], ControlY[0]);
    QVector<QLine> segments;
    segments.reserve(qsizetype(points.size()));
    for (const QPoint& p : points) {
        segments.append(QLine(p, previous));
        previous = p;
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    canvas.lines(segments);
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

void OL_Curve::DrawRubberBand(Bitmap& bitmap)
{
    Canvas& canvas = bitmap.canvas();
    itemgeo::CanvasPenKeeper keep(canvas);
    applyPen(canvas, PenMode::NotXor);
    if (SelectedIndex() >= 0) {
        canvas.setPenWidth(MarkerPenWidth);
        circle(canvas, SelectedIndex(), MarkerRadius);
        // DrawHandles puts back the width it finds, so without this line the curve would be drawn
        // with the marker's width of 3.
        canvas.setPenWidth(CurvePen.width);
    }
    DrawHandles(bitmap);
    drawCurve(bitmap, PreviewSteps);
}

void OL_Curve::DrawFinal(Bitmap& bitmap)
{
    Canvas& canvas = bitmap.canvas();
    itemgeo::CanvasPenKeeper keep(canvas);
    applyPen(canvas, PenMode::Copy);
    const QRect box = drawCurve(bitmap, bezier::FinalSteps);
    // The canvas now has the curve's own pen from applyPen. The box follows the drawn line, so
    // control points lying off the curve may be outside the bounds.
    const int64_t margin = itemgeo::penWidth(canvas.pen()) + 4;
    itemgeo::BoundsAround(*this, {{box.left(), box.top()}, {box.right(), box.bottom()}}, margin);
}

void OL_Curve::StartAt(Bitmap& bitmap, int x, int y)
{
    PlaceControlPoints(bitmap, x, y, InitialHorizontal == 1, PlacementLength, PlacementSteps, InitialCount);
    DrawRubberBand(bitmap);
    // Comes after the band, which was drawn without a marker because placing clears the selection.
    // Five points put the middle one under the press and select it; four lie at -100, -34, 32 and
    // 100 from it, so none is hit.
    SelectAt(bitmap, x, y);
}

void OL_Curve::ClickAt(Bitmap& bitmap, int x, int y) { SelectAt(bitmap, x, y); }

void OL_Curve::DragTo(Bitmap& bitmap, int x, int y, bool)
{
    if (SelectedIndex() >= 0)
        MoveSelectedPoint(bitmap, x, y);
}

void OL_Curve::MoveWhileDrawing(Bitmap& bitmap, int x, int y) { MoveCurveTo(bitmap, x, y); }

bool OL_Curve::FinishDrawing(Bitmap& bitmap)
{
    DrawRubberBand(bitmap);
    DrawFinal(bitmap);
    return true;
}

void OL_Curve::DrawHandles(Bitmap& bitmap)
{
    Canvas& canvas = bitmap.canvas();
    const int width = canvas.pen().width;
    canvas.setPenWidth(1);
    for (int i = 0; i < UsedPoints(); ++i)
        circle(canvas, i, HandleRadius);
    canvas.setPenWidth(width);
}

void OL_Curve::PlaceControlPoints(Bitmap& bitmap, int x, int y, bool horizontal, int length, int steps, int count)
{
    CurvePen = bitmap.canvas().pen();
    CurveBrush = bitmap.canvas().brush();
    CurvePen.setMode(PenMode::NotXor);
    SetBoundsToPoint(x, y);
    PreviewSteps = steps;
    ControlCount = std::clamp(count, bezier::MinPoints, bezier::MaxPoints);
    SelectedPoint = -1;
    // The clamped count keeps the divisor at 1 or more.
    const int64_t e = int64_t(length) / (ControlCount - 1), half = int64_t(length) / 2;
    ControlX.fill(0);
    ControlY.fill(0);
    for (int i = 0; i < ControlCount; ++i) {
        int64_t along;
        // The ends are set apart because the division drops the remainder: for length 200 and four
        // points e is 66, and 66 * 3 - 100 would put the last point at 98, not 100.
        if (i == 0)
            along = -half;
        else if (i == ControlCount - 1)
            along = half;
        else
            along = e * i - half;
        ControlX[size_t(i)] = horizontal ? add(x, along) : x;
        ControlY[size_t(i)] = horizontal ? y : add(y, along);
    }
}

int OL_Curve::HitControlPoint(int x, int y) const
{
    // Runs backwards so that of overlapping points the one with the highest index wins. The
    // differences are taken in 64 bits so that far apart coordinates cannot overflow.
    for (int i = UsedPoints() - 1; i >= 0; --i)
        if (std::llabs(int64_t(x) - ControlX[size_t(i)]) <= HitDistance &&
            std::llabs(int64_t(y) - ControlY[size_t(i)]) <= HitDistance)
            return i;
    return -1;
}

void OL_Curve::MarkPoint(Bitmap& bitmap, int index, bool select)
{
    Canvas& canvas = bitmap.canvas();
    const int width = canvas.pen().width;
    canvas.setPenWidth(MarkerPenWidth);
    // In not-xor mode this removes the old marker, so it must run before SelectedPoint changes. If
    // index is the selected point already, the second circle brings the marker back.
    if (SelectedIndex() >= 0)
        circle(canvas, SelectedIndex(), MarkerRadius);
    const bool valid = index >= 0 && index < UsedPoints();
    if (valid)
        circle(canvas, index, MarkerRadius);
    if (select)
        SelectedPoint = valid ? index : -1;
    canvas.setPenWidth(width);
}

void OL_Curve::SelectAt(Bitmap& bitmap, int x, int y)
{
    Canvas& canvas = bitmap.canvas();
    itemgeo::CanvasPenKeeper keep(canvas);
    applyPen(canvas, PenMode::NotXor);
    const int hit = HitControlPoint(x, y);
    // A press that hits nothing keeps the earlier selection, so a following drag still moves that
    // point.
    if (hit >= 0)
        MarkPoint(bitmap, hit, true);
}

void OL_Curve::MoveSelectedPoint(Bitmap& bitmap, int x, int y)
{
    DrawRubberBand(bitmap);
    if (const int i = SelectedIndex(); i >= 0) {
        ControlX[size_t(i)] = x;
        ControlY[size_t(i)] = y;
    }
    DrawRubberBand(bitmap);
}

void OL_Curve::MoveCurveTo(Bitmap& bitmap, int x, int y)
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    DrawRubberBand(bitmap);
    // All points shift by the same distance: with the selected point at x = 40 and the pointer at
    // 55, dx is 15.
    MoveBy(bitmap, clamp32(int64_t(x) - ControlX[size_t(i)]), clamp32(int64_t(y) - ControlY[size_t(i)]));
    DrawRubberBand(bitmap);
}
