/*
 * Stores, drags, bounds and draws the outlines that two or three points define. Pointer steps
 * change the stored points, and the bounds are then worked out again from those points with room
 * for the pen. Painting goes through ApplyPen, which sets up the canvas, and then draws one
 * primitive from the same points. Each record is the base record, then pen and brush, then the
 * shape's own fields, so loading must read in exactly the order of saving. Circles and arcs keep
 * no radius field: it is computed from the points whenever it is needed. An arc also carries Stage
 * from one pointer step to the next, which decides the point a move changes.
 */
#include "drawing/items/Shapes.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/DrawRecords.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <cmath>

using itemgeo::add;
using itemgeo::clamp32;

namespace {

// The box of the circle of radius r around (cx, cy), as the canvas takes it.
struct CircleBox {
    int left, top, right, bottom;
};

CircleBox circleBox(int cx, int cy, int64_t r)
{
    return {add(cx, -r), add(cy, -r), add(cx, r), add(cy, r)};
}

// An item without a Scale shows no text, since the distance can't be turned into a length.
void showRadius(OL_DrawItem& item, long double distance)
{
    if (item.Scale)
        itemgeo::ShowInfoText(item, QStringLiteral("Radius = ") + item.Scale->PixelsToText(distance));
}

// The bounds of a circle of radius r around (cx, cy) drawn with pen width w.
void circleBounds(OL_DrawItem& item, int cx, int cy, int64_t r, const Pen& pen)
{
    // The centre is the one point given, so the margin has to hold the whole radius as well as the
    // pen: radius 50 with a pen 3 wide gives 53 on each side.
    itemgeo::BoundsAround(item, {{cx, cy}}, r + itemgeo::penWidth(pen));
}

} // namespace

// ---------------------------------------------------------------------------
// OL_Shape

std::unique_ptr<MemoryStream> OL_Shape::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, ShapePen);
    drawrecord::writeBrush(*s, ShapeBrush);
    return s;
}

void OL_Shape::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    ShapePen = drawrecord::readPen(s);
    ShapeBrush = drawrecord::readBrush(s);
}

void OL_Shape::TakePen(const Canvas& canvas)
{
    ShapePen = canvas.pen();
    ShapeBrush = canvas.brush();
}

void OL_Shape::PlaceFirstPoint(Bitmap& bitmap, int x, int y)
{
    // The pen comes first because its width is the margin used on the next line.
    TakePen(bitmap.canvas());
    PlaceEveryPointAt(x, y, itemgeo::penWidth(ShapePen));
}

// Works on copies, so the pen mode and brush style of one drawing never get into ShapePen and
// ShapeBrush, which are what SaveToStream writes.
void OL_Shape::ApplyPen(Canvas& canvas, PenMode mode, bool filled) const
{
    Pen pen = ShapePen;
    pen.setMode(mode);
    canvas.setPen(pen);
    Brush brush = ShapeBrush;
    brush.setStyle(filled ? BrushStyle::Solid : BrushStyle::Clear);
    canvas.setBrush(brush);
}

// ---------------------------------------------------------------------------
// OL_BoxShape

std::unique_ptr<MemoryStream> OL_BoxShape::SaveToStream() const
{
    auto s = OL_Shape::SaveToStream();
    itemgeo::WriteI32s(*s, {X1, Y1, X2, Y2});
    s->writeU8(Filled);
    return s;
}

void OL_BoxShape::LoadFromStream(Stream& s)
{
    OL_Shape::LoadFromStream(s);
    itemgeo::ReadI32s(s, {&X1, &Y1, &X2, &Y2});
    Filled = s.readU8();
}

QPoint OL_BoxShape::Constrained(int x, int y) const { return SnapToDiagonal(X1, Y1, x, y); }

std::vector<OL_PointItem::PointRef> OL_BoxShape::Points() { return {{X1, Y1}, {X2, Y2}}; }

std::vector<QPoint> OL_BoxShape::Handles() const
{
    return {QPoint(X1, Y1), QPoint(X2, Y1), QPoint(X2, Y2), QPoint(X1, Y2)};
}

// The corner opposite the handle stays put because neither of its coordinates is written: handle 1
// sets X2 and Y1, which leaves handle 3 at (X1, Y2). An unknown handle returns before the bounds
// are touched.
void OL_BoxShape::MoveHandle(int handle, int x, int y)
{
    // Each corner owns one x and one y of the two stored corners.
    switch (handle) {
    case 0: X1 = x; Y1 = y; break;
    case 1: X2 = x; Y1 = y; break;
    case 2: X2 = x; Y2 = y; break;
    case 3: X1 = x; Y2 = y; break;
    default: return;
    }
    boundsFromCorners();
}

QPoint OL_BoxShape::ConstrainedHandle(int handle, int x, int y) const
{
    const std::vector<QPoint> corners = Handles();
    // A handle that isn't a corner has no opposite, so the point comes back unconstrained.
    if (handle < 0 || handle >= int(corners.size()))
        return QPoint(x, y);
    // Handles go round the box, so the opposite one is two steps on: 1 gives 3, and 3 gives 5 % 4
    // = 1.
    const QPoint opposite = corners[size_t((handle + 2) % 4)];
    return SnapToDiagonal(opposite.x(), opposite.y(), x, y);
}

void OL_BoxShape::MoveDragPoint(Bitmap&, int x, int y, bool)
{
    X2 = x;
    Y2 = y;
    boundsFromCorners();
}

void OL_BoxShape::Paint(Bitmap& bitmap, PenMode mode)
{
    Canvas& canvas = bitmap.canvas();
    itemgeo::CanvasPenKeeper keep(canvas);
    ApplyPen(canvas, mode, Filled != 0);
    paint(canvas);
}

// Needed after every change to a corner. The margin is virtual, so rectangle and ellipse each add
// their own room around the same two points.
void OL_BoxShape::boundsFromCorners()
{
    itemgeo::BoundsAround(*this, {{X1, Y1}, {X2, Y2}}, cornerMargin());
}

// ---------------------------------------------------------------------------
// OL_Rectangle

OL_Rectangle::OL_Rectangle() : OL_BoxShape(QStringLiteral("Rectangle")) {}

void OL_Rectangle::MakeCut()
{
    ShapePen.colour = colour::White;
    // A solid outline: the gaps of a dashed one would leave the old pixels.
    ShapePen.setStyle(PenStyle::Solid);
    ShapeBrush.colour = colour::White;
    // ApplyPen picks a solid or clear brush from this flag, so without it only the outline would
    // be painted white.
    Filled = 1;
    KindName = QStringLiteral("Cut");
}

void OL_Rectangle::paint(Canvas& canvas) const { canvas.rectangle(X1, Y1, X2, Y2); }

int64_t OL_Rectangle::cornerMargin() const { return itemgeo::penWidth(ShapePen) + 4; }

// ---------------------------------------------------------------------------
// OL_Border

OL_Border::OL_Border()
{
    KindName = QStringLiteral("Border");
    Movable = 0;
}

// X1 alone decides the frame, and Y1 is overwritten. On a bitmap 800 x 600, X1 = 30 gives the
// corners (30, 30) and (770, 570). X1 = 770 lies in the right half, so it becomes X2 and X1 turns
// into 30, the same frame. The subtractions run in 64 bits and are clamped, so extreme stored
// values don't wrap.
void OL_Border::ComputeFrame(int width, int height)
{
    const int64_t half = width / 2;
    if (X1 < half) {
        X2 = clamp32(int64_t(width) - X1);
    } else {
        X2 = X1;
        X1 = clamp32(int64_t(width) - X1);
    }
    // Must follow the branch above, which may have replaced X1 by the inset from the left edge.
    Y1 = X1;
    Y2 = clamp32(int64_t(height) - X1);
    boundsFromCorners();
}

void OL_Border::PlaceFirstPoint(Bitmap& bitmap, int x, int y)
{
    ShapePen = bitmap.canvas().pen();
    X1 = X2 = x;
    Y1 = Y2 = y;
    ComputeFrame(bitmap.width(), bitmap.height());
}

// The y given here has no effect on the result, because ComputeFrame sets Y1 from X1.
void OL_Border::MoveDragPoint(Bitmap& bitmap, int x, int y, bool)
{
    X1 = x;
    Y1 = y;
    ComputeFrame(bitmap.width(), bitmap.height());
}

void OL_Border::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    // Has to come before the base drawing, which would otherwise use corners computed for an
    // earlier bitmap size. It changes the stored corners, so a later save holds the frame last
    // drawn.
    ComputeFrame(bitmap.width(), bitmap.height());
    OL_Rectangle::Draw(bitmap, clipped, left, top, right, bottom);
}

// ---------------------------------------------------------------------------
// OL_Elipse

OL_Elipse::OL_Elipse() : OL_BoxShape(QStringLiteral("Ellipse")) {}

void OL_Elipse::paint(Canvas& canvas) const { canvas.ellipse(X1, Y1, X2, Y2); }

int64_t OL_Elipse::cornerMargin() const { return itemgeo::penWidth(ShapePen); }

// ---------------------------------------------------------------------------
// OL_Circle

OL_Circle::OL_Circle() : OL_Shape(QStringLiteral("Circle")) {}

std::unique_ptr<MemoryStream> OL_Circle::SaveToStream() const
{
    auto s = OL_Shape::SaveToStream();
    itemgeo::WriteI32s(*s, {CentreX, CentreY, RimX, RimY});
    s->writeU8(ShowCentre);
    s->writeU8(Filled);
    return s;
}

void OL_Circle::LoadFromStream(Stream& s)
{
    OL_Shape::LoadFromStream(s);
    itemgeo::ReadI32s(s, {&CentreX, &CentreY, &RimX, &RimY});
    ShowCentre = s.readU8();
    Filled = s.readU8();
}

std::vector<OL_PointItem::PointRef> OL_Circle::Points() { return {{CentreX, CentreY}, {RimX, RimY}}; }

void OL_Circle::MoveDragPoint(Bitmap&, int x, int y, bool)
{
    RimX = x;
    RimY = y;
    circleBounds(*this, CentreX, CentreY, Radius(), ShapePen);
}

// Built from the rounded radius and not from the rim point, which need not be one of them. Centre
// (100, 100) with rim point (130, 140) has radius 50 and handles (150, 100), (100, 150), (50, 100)
// and (100, 50).
std::vector<QPoint> OL_Circle::Handles() const
{
    const CircleBox box = circleBox(CentreX, CentreY, Radius());
    return {QPoint(box.right, CentreY), QPoint(CentreX, box.bottom), QPoint(box.left, CentreY),
            QPoint(CentreX, box.top)};
}

int OL_Circle::HandleAt(int x, int y, int reach) const
{
    const int handle = OL_Shape::HandleAt(x, y, reach);
    if (handle >= 0)
        return handle;
    // Anywhere on the rim, as near as a handle: the drawn circle is Radius() round.
    const long double off = std::fabs(O_Scale::Distance(CentreX, CentreY, x, y) - (long double)Radius());
    // Handle 0 can stand for any place on the rim because MoveHandle treats all four handles
    // alike.
    return off <= reach ? 0 : -1;
}

void OL_Circle::MoveHandle(int handle, int x, int y)
{
    if (handle < 0 || handle > 3)
        return;
    RimX = x;
    RimY = y;
    circleBounds(*this, CentreX, CentreY, Radius(), ShapePen);
}

long double OL_Circle::RadiusDistance() const { return O_Scale::Distance(CentreX, CentreY, RimX, RimY); }

int64_t OL_Circle::Radius() const { return itemgeo::RoundedDistance(CentreX, CentreY, RimX, RimY); }

// The ellipse uses the rounded radius, while the text shown afterwards uses the unrounded
// distance.
void OL_Circle::Paint(Bitmap& bitmap, PenMode mode)
{
    Canvas& canvas = bitmap.canvas();
    {
        itemgeo::CanvasPenKeeper keep(canvas);
        ApplyPen(canvas, mode, Filled != 0);
        const CircleBox box = circleBox(CentreX, CentreY, Radius());
        canvas.ellipse(box.left, box.top, box.right, box.bottom);
        // The rubber band always shows its centre.
        if (mode == PenMode::NotXor || ShowCentre)
            itemgeo::CentreCross(canvas, CentreX, CentreY);
    }
    showRadius(*this, RadiusDistance());
}

// ---------------------------------------------------------------------------
// OL_Arc

OL_Arc::OL_Arc() : OL_Shape(QStringLiteral("Arc")) {}

std::unique_ptr<MemoryStream> OL_Arc::SaveToStream() const
{
    auto s = OL_Shape::SaveToStream();
    itemgeo::WriteI32s(*s, {CentreX, CentreY, FirstX, FirstY, SecondX, SecondY, Direction});
    s->writeU8(ShowCentre);
    return s;
}

void OL_Arc::LoadFromStream(Stream& s)
{
    OL_Shape::LoadFromStream(s);
    itemgeo::ReadI32s(s, {&CentreX, &CentreY, &FirstX, &FirstY, &SecondX, &SecondY, &Direction});
    ShowCentre = s.readU8();
    // With Stage 0 a drag of a loaded arc moves its second point and leaves the stage as it is.
    Stage = 0;
    FixedRadius = 0;
}

std::vector<OL_PointItem::PointRef> OL_Arc::Points()
{
    return {{CentreX, CentreY}, {FirstX, FirstY}, {SecondX, SecondY}};
}

void OL_Arc::PlaceFirstPoint(Bitmap& bitmap, int x, int y)
{
    OL_Shape::PlaceFirstPoint(bitmap, x, y);
    Stage = 1;
}

// Stage 1 sets both points and goes on to 2, the next move changes the second point and goes on to
// 3, and later moves stay there. The fit to the circle waits for the final call, so until then the
// second point follows the pointer freely.
void OL_Arc::MoveDragPoint(Bitmap&, int x, int y, bool final)
{
    if (Stage == 1) {
        FirstX = SecondX = x;
        FirstY = SecondY = y;
        Stage = 2;
    } else {
        SecondX = x;
        SecondY = y;
        if (Stage == 2)
            Stage = 3;
    }
    if (final && FixedRadius)
        fitSecondToCircle();
    boundsFromRadius();
}

void OL_Arc::ClickAt(Bitmap& bitmap, int x, int y)
{
    if (Stage == 1)
        DragTo(bitmap, x, y, false);
}

void OL_Arc::ReleaseAt(Bitmap&, int, int)
{
    // A release in Stage 2, before the second point has moved on its own, changes nothing, so the
    // next move still drags the second point.
    if (Stage == 3)
        Stage = 1;
}

bool OL_Arc::FinishDrawing(Bitmap& bitmap)
{
    // A release may have put the stage back to 1, and the final drag would then move the first
    // point onto the second.
    Stage = 3;
    return OL_Shape::FinishDrawing(bitmap);
}

long double OL_Arc::RadiusDistance() const
{
    return FixedRadius ? O_Scale::Distance(CentreX, CentreY, FirstX, FirstY)
                       : O_Scale::Distance(CentreX, CentreY, SecondX, SecondY);
}

// Must choose its point by the same test as RadiusDistance, or the circle drawn and the radius
// shown would differ.
int64_t OL_Arc::Radius() const
{
    return FixedRadius ? itemgeo::RoundedDistance(CentreX, CentreY, FirstX, FirstY)
                       : itemgeo::RoundedDistance(CentreX, CentreY, SecondX, SecondY);
}

void OL_Arc::boundsFromRadius() { circleBounds(*this, CentreX, CentreY, Radius(), ShapePen); }

void OL_Arc::fitSecondToCircle()
{
    // The stored record has no radius of its own: a reader takes it from the
    // second point. So the second point moves onto the circle, keeping its
    // direction from the centre, to a pixel whose rounded distance is the
    // radius itself.
    const int64_t r = itemgeo::RoundedDistance(CentreX, CentreY, FirstX, FirstY);
    const int64_t vx = int64_t(SecondX) - CentreX, vy = int64_t(SecondY) - CentreY;
    if (r == 0) {
        SecondX = CentreX;
        SecondY = CentreY;
        return;
    }
    // A second point on the centre points east, as the canvas reads it.
    const long double length = std::hypot((long double)vx, (long double)vy);
    const long double ux = length > 0 ? vx / length : 1, uy = length > 0 ? vy / length : 0;
    const int64_t baseX = std::llround(CentreX + ux * r), baseY = std::llround(CentreY + uy * r);
    bool found = false;
    long double bestDeviation = 0;
    // The plain rounded place is what remains if no candidate passes.
    int64_t bestX = baseX, bestY = baseY;
    for (int64_t ddy = -2; ddy <= 2; ++ddy) {
        for (int64_t ddx = -2; ddx <= 2; ++ddx) {
            const int64_t x = baseX + ddx, y = baseY + ddy;
            // Skips places outside the 32-bit range before they are cast to int below.
            if (x != clamp32(x) || y != clamp32(y))
                continue;
            if (itemgeo::RoundedDistance(CentreX, CentreY, int(x), int(y)) != r)
                continue;
            const long double px = (long double)(x - CentreX), py = (long double)(y - CentreY);
            // The angle between the wanted direction and the candidate, from their cross and dot
            // products; its sign is dropped because either side counts the same.
            const long double deviation = std::fabs(std::atan2(ux * py - uy * px, ux * px + uy * py));
            // A tie keeps the earlier candidate: in the example (3, 4) is as near as (4, 3) but
            // comes a row later.
            if (!found || deviation < bestDeviation) {
                found = true;
                bestDeviation = deviation;
                bestX = x;
                bestY = y;
            }
        }
    }
    SecondX = clamp32(bestX);
    SecondY = clamp32(bestY);
}

void OL_Arc::Paint(Bitmap& bitmap, PenMode mode)
{
    const bool rubberBand = mode == PenMode::NotXor;
    Canvas& canvas = bitmap.canvas();
    {
        itemgeo::CanvasPenKeeper keep(canvas);
        // An arc encloses no area to paint, so its brush is always clear.
        ApplyPen(canvas, mode, false);
        const CircleBox box = circleBox(CentreX, CentreY, Radius());
        // The canvas runs counter-clockwise from its start direction, so a
        // clockwise arc starts at the second point.
        if (Direction == 0)
            canvas.arc(box.left, box.top, box.right, box.bottom, SecondX, SecondY, FirstX, FirstY);
        else
            canvas.arc(box.left, box.top, box.right, box.bottom, FirstX, FirstY, SecondX, SecondY);
        if (rubberBand || ShowCentre)
            itemgeo::CentreCross(canvas, CentreX, CentreY);
        if (rubberBand) {
            canvas.setPenWidth(1);
            canvas.setPenStyle(PenStyle::Dot);
            itemgeo::Segment(canvas, CentreX, CentreY, FirstX, FirstY);
            itemgeo::Segment(canvas, CentreX, CentreY, SecondX, SecondY);
        }
    }
    showRadius(*this, RadiusDistance());
}
