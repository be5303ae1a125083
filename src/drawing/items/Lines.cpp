/*
 * Places, reshapes, draws and stores straight segments. Starting, dragging or moving a handle
 * changes the end points and then calls pointsChanged, which renews what is derived from them; the
 * parallel line stays in step by overriding that hook. The rubber band and the finished line share
 * one path: Paint sets the pen and mode, and paintSegments supplies the strokes. A plotted line
 * turns a ground length and an angle into an end point, then takes the ordinary final drag.
 */
#include "drawing/items/Lines.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/DrawRecords.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <cmath>
#include <numbers>

using itemgeo::add;
using itemgeo::clamp32;

// ---------------------------------------------------------------------------
// OL_Line

OL_Line::OL_Line() : OL_PointItem(QStringLiteral("Line")) {}

std::unique_ptr<MemoryStream> OL_Line::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, LinePen);
    itemgeo::WriteI32s(*s, {X1, Y1, X2, Y2});
    return s;
}

void OL_Line::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    LinePen = drawrecord::readPen(s);
    itemgeo::ReadI32s(s, {&X1, &Y1, &X2, &Y2});
}

QPoint OL_Line::Constrained(int x, int y) const { return SnapToAxisOrDiagonal(X1, Y1, x, y); }

std::vector<OL_PointItem::PointRef> OL_Line::Points() { return {{X1, Y1}, {X2, Y2}}; }

void OL_Line::PlaceFirstPoint(Bitmap& bitmap, int x, int y)
{
    // The pen comes first because pointsChanged takes its margin from LinePen.
    TakePen(bitmap.canvas());
    X1 = X2 = x;
    Y1 = Y2 = y;
    pointsChanged(true);
}

void OL_Line::MoveDragPoint(Bitmap&, int x, int y, bool)
{
    X2 = x;
    Y2 = y;
    pointsChanged(false);
}

void OL_Line::MoveHandle(int handle, int x, int y)
{
    if (handle == 0) {
        X1 = x;
        Y1 = y;
    } else if (handle == 1) {
        X2 = x;
        Y2 = y;
    } else {
        return;
    }
    pointsChanged(false);
}

QPoint OL_Line::ConstrainedHandle(int handle, int x, int y) const
{
    return handle == 0 ? SnapToAxisOrDiagonal(X2, Y2, x, y) : SnapToAxisOrDiagonal(X1, Y1, x, y);
}

long double OL_Line::Length() const { return O_Scale::Distance(X1, Y1, X2, Y2); }

void OL_Line::Paint(Bitmap& bitmap, PenMode mode)
{
    Canvas& canvas = bitmap.canvas();
    {
        itemgeo::CanvasPenKeeper keep(canvas);
        Pen pen = LinePen;
        pen.setMode(mode);
        canvas.setPen(pen);
        paintSegments(canvas, mode);
    }
    showLength();
}

void OL_Line::paintSegments(Canvas& canvas, PenMode) { itemgeo::Segment(canvas, X1, Y1, X2, Y2); }

void OL_Line::pointsChanged(bool starting)
{
    // The bounds follow the line's own pen, which is the one that draws it.
    const int64_t w = itemgeo::penWidth(LinePen);
    // With a pen 3 wide the margin is 3 pixels at the start and 7 once both ends count.
    if (starting)
        itemgeo::BoundsAround(*this, {{X1, Y1}}, w);
    else
        itemgeo::BoundsAround(*this, {{X1, Y1}, {X2, Y2}}, w + 4);
}

void OL_Line::showLength()
{
    if (Scale)
        itemgeo::ShowInfoText(*this, QStringLiteral("Length = ") + Scale->PixelsToText(Length()));
}

// ---------------------------------------------------------------------------
// OL_ParallelLine

OL_ParallelLine::OL_ParallelLine() { KindName = QStringLiteral("Parallel Line"); }

std::unique_ptr<MemoryStream> OL_ParallelLine::SaveToStream() const
{
    auto s = OL_Line::SaveToStream();
    itemgeo::WriteI32s(*s, {Offset, ParX1, ParY1, ParX2, ParY2});
    return s;
}

// The parallel points are taken as stored; they are not computed again until the points next
// change.
void OL_ParallelLine::LoadFromStream(Stream& s)
{
    OL_Line::LoadFromStream(s);
    itemgeo::ReadI32s(s, {&Offset, &ParX1, &ParY1, &ParX2, &ParY2});
}

std::vector<OL_PointItem::PointRef> OL_ParallelLine::Points()
{
    // The parallel ends are listed too, so moving every point carries them along without a new
    // computation.
    return {{X1, Y1}, {X2, Y2}, {ParX1, ParY1}, {ParX2, ParY2}};
}

// The offset becomes a shift (ox, oy) taken from the slope angle a: b is its complement, so oy is
// d times cos a and ox is d times sin a, and the branches choose the signs by direction. From (0,
// 0) to (100, 100) with Offset 10, m is 1, both parts round to 7 and dy is negative, so the shift
// is (-7, 7).
void OL_ParallelLine::ComputeParallel()
{
    const int64_t dx = int64_t(X1) - X2, dy = int64_t(Y1) - Y2;
    const int64_t d = Offset;
    auto place = [&](int64_t ox, int64_t oy) {
        ParX1 = add(X1, ox);
        ParY1 = add(Y1, oy);
        ParX2 = add(X2, ox);
        ParY2 = add(Y2, oy);
    };
    // A vertical line would divide by zero below. Two equal points also end here and shift by +d
    // in x.
    if (dx == 0) {
        place(dy < 0 ? -d : d, 0);
        return;
    }
    const long double m = real6::round((long double)dy / (long double)dx);
    const long double a = real6::round(std::atan(m));
    const long double b = real6::round(std::numbers::pi_v<long double> / 2 - a);
    const int64_t oy = real6::roundToInt(d * std::sin(b));
    const int64_t ox = real6::roundToInt(d * std::cos(b));
    if (m >= 0) {
        if (dy > 0)
            place(ox, -oy);
        else if (dy == 0 && dx > 0)
            place(-ox, -oy);
        else
            place(-ox, oy);
    } else {
        if (dy > 0)
            place(-ox, oy);
        else
            place(ox, -oy);
    }
}

void OL_ParallelLine::paintSegments(Canvas& canvas, PenMode mode)
{
    OL_Line::paintSegments(canvas, mode);
    // Not-xor strokes cancel in pairs: at Offset 0 the second would lie on the first and wipe out
    // the rubber band.
    if (mode != PenMode::NotXor || Offset != 0)
        itemgeo::Segment(canvas, ParX1, ParY1, ParX2, ParY2);
}

void OL_ParallelLine::pointsChanged(bool)
{
    ComputeParallel();
    itemgeo::BoundsAround(*this, {{X1, Y1}, {X2, Y2}, {ParX1, ParY1}, {ParX2, ParY2}},
                          itemgeo::penWidth(LinePen) + 4);
}

// ---------------------------------------------------------------------------
// OL_Plot

void OL_Plot::PlotTo(Bitmap& bitmap, int angle, long double length)
{
    const O_Scale fallback(96);
    const O_Scale& scale = Scale ? *Scale : fallback;
    const bool imperial = scale.units() == O_Scale::Imperial;
    const auto [num, den] = scale.conversionRatio();
    const long double perUnit = imperial ? scale.pixelsPerInch() : scale.pixelsPerCm();

    // Ground length to inches or centimetres on paper: 5 m at a ratio of 1 to 100 gives 5 * 100 *
    // 1 / 100 = 5 cm.
    long double paper = length * (imperial ? 12 : 100) * num / den;
    // std::clamp would let a NaN through, so this test precedes the limit.
    if (!std::isfinite(paper))
        paper = 0;
    paper = real6::round(paper);
    // Never longer than the larger side of the drawing, in either direction.
    const long double limit =
        real6::round((long double)std::max(bitmap.width(), bitmap.height()) / perUnit);
    paper = std::clamp(paper, -limit, limit);

    const long double theta = angle * std::numbers::pi_v<long double> / 180;
    const long double cx = paper * std::cos(theta), cy = paper * std::sin(theta);
    const int x = clamp32(real6::roundToInt(cx * perUnit + X1));
    // Pixel rows grow downwards, so the rise is subtracted.
    const int y = clamp32(real6::roundToInt(Y1 - cy * perUnit));
    DragTo(bitmap, x, y, true);
}
