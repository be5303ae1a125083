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

// The canvas set up for a shape: its pen in the pen mode, its brush solid
// when filled and clear otherwise.
void applyShapePen(Canvas& canvas, const Pen& shapePen, const Brush& shapeBrush, PenMode mode, bool filled)
{
    Pen pen = shapePen;
    pen.setMode(mode);
    canvas.setPen(pen);
    Brush brush = shapeBrush;
    brush.setStyle(filled ? BrushStyle::Solid : BrushStyle::Clear);
    canvas.setBrush(brush);
}

// The box of the circle of radius r around (cx, cy), as the canvas takes it.
struct CircleBox {
    int left, top, right, bottom;
};

CircleBox circleBox(int cx, int cy, int64_t r)
{
    return {add(cx, -r), add(cy, -r), add(cx, r), add(cy, r)};
}

void showRadius(OL_DrawItem& item, long double distance)
{
    if (item.Scale)
        itemgeo::ShowInfoText(item, QStringLiteral("Radius = ") + item.Scale->PixelsToText(distance));
}

// The bounds of a circle of radius r around (cx, cy) drawn with pen width w.
void circleBounds(OL_DrawItem& item, int cx, int cy, int64_t r, const Pen& pen)
{
    itemgeo::BoundsAround(item, {{cx, cy}}, r + itemgeo::penWidth(pen));
}

} // namespace

// ---------------------------------------------------------------------------
// OL_BoxShape

std::unique_ptr<MemoryStream> OL_BoxShape::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, ShapePen);
    drawrecord::writeBrush(*s, ShapeBrush);
    s->writeI32(X1);
    s->writeI32(Y1);
    s->writeI32(X2);
    s->writeI32(Y2);
    s->writeU8(Filled);
    return s;
}

void OL_BoxShape::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    ShapePen = drawrecord::readPen(s);
    ShapeBrush = drawrecord::readBrush(s);
    X1 = s.readI32();
    Y1 = s.readI32();
    X2 = s.readI32();
    Y2 = s.readI32();
    Filled = s.readU8();
}

void OL_BoxShape::MoveBy(Bitmap&, int dx, int dy)
{
    X1 = add(X1, dx);
    Y1 = add(Y1, dy);
    X2 = add(X2, dx);
    Y2 = add(Y2, dy);
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_BoxShape::ResizeTo(Bitmap&, const QRect& rect) { SetBounds(rect); }

void OL_BoxShape::ChangePen(Bitmap& bitmap)
{
    DrawRubberBand(bitmap);
    ShapePen = bitmap.canvas().pen();
    ShapeBrush = bitmap.canvas().brush();
    DrawRubberBand(bitmap);
}

void OL_BoxShape::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    DrawFinal(bitmap);
    EndDraw(bitmap);
}

void OL_BoxShape::StartAt(Bitmap& bitmap, int x, int y)
{
    ShapePen = bitmap.canvas().pen();
    ShapeBrush = bitmap.canvas().brush();
    X1 = X2 = x;
    Y1 = Y2 = y;
    itemgeo::BoundsAround(*this, {{x, y}}, itemgeo::penWidth(ShapePen));
    DrawRubberBand(bitmap);
}

void OL_BoxShape::DragTo(Bitmap& bitmap, int x, int y, bool final)
{
    DrawRubberBand(bitmap);
    X2 = x;
    Y2 = y;
    boundsFromCorners();
    if (final)
        DrawFinal(bitmap);
    else
        DrawRubberBand(bitmap);
}

void OL_BoxShape::MoveWhileDrawing(Bitmap& bitmap, int x, int y)
{
    DrawRubberBand(bitmap);
    MoveBy(bitmap, clamp32(int64_t(x) - X2), clamp32(int64_t(y) - Y2));
    DrawRubberBand(bitmap);
}

void OL_BoxShape::DrawRubberBand(Bitmap& bitmap) { drawIn(bitmap, PenMode::NotXor); }

void OL_BoxShape::DrawFinal(Bitmap& bitmap) { drawIn(bitmap, PenMode::Copy); }

void OL_BoxShape::drawIn(Bitmap& bitmap, PenMode mode)
{
    Canvas& canvas = bitmap.canvas();
    itemgeo::CanvasPenKeeper keep(canvas);
    applyShapePen(canvas, ShapePen, ShapeBrush, mode, Filled != 0);
    paint(canvas);
}

void OL_BoxShape::boundsFromCorners()
{
    itemgeo::BoundsAround(*this, {{X1, Y1}, {X2, Y2}}, cornerMargin());
}

// ---------------------------------------------------------------------------
// OL_Rectangle

OL_Rectangle::OL_Rectangle()
{
    KindName = QStringLiteral("Rectangle");
    Movable = 1;
    Resizable = 0;
}

void OL_Rectangle::MakeCut()
{
    ShapePen.colour = colour::White;
    // A solid outline: the gaps of a dashed one would leave the old pixels.
    ShapePen.setStyle(PenStyle::Solid);
    ShapeBrush.colour = colour::White;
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

void OL_Border::ComputeFrame(int width, int height)
{
    const int64_t half = width / 2;
    if (X1 < half) {
        X2 = clamp32(int64_t(width) - X1);
    } else {
        X2 = X1;
        X1 = clamp32(int64_t(width) - X1);
    }
    Y1 = X1;
    Y2 = clamp32(int64_t(height) - X1);
    boundsFromCorners();
}

void OL_Border::StartAt(Bitmap& bitmap, int x, int y)
{
    ShapePen = bitmap.canvas().pen();
    X1 = X2 = x;
    Y1 = Y2 = y;
    ComputeFrame(bitmap.width(), bitmap.height());
    DrawRubberBand(bitmap);
}

void OL_Border::DragTo(Bitmap& bitmap, int x, int y, bool final)
{
    DrawRubberBand(bitmap);
    X1 = x;
    Y1 = y;
    ComputeFrame(bitmap.width(), bitmap.height());
    if (final)
        DrawFinal(bitmap);
    else
        DrawRubberBand(bitmap);
}

void OL_Border::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    ComputeFrame(bitmap.width(), bitmap.height());
    OL_Rectangle::Draw(bitmap, clipped, left, top, right, bottom);
}

// ---------------------------------------------------------------------------
// OL_Elipse

OL_Elipse::OL_Elipse()
{
    KindName = QStringLiteral("Ellipse");
    Movable = 1;
    Resizable = 0;
}

void OL_Elipse::paint(Canvas& canvas) const { canvas.ellipse(X1, Y1, X2, Y2); }

int64_t OL_Elipse::cornerMargin() const { return itemgeo::penWidth(ShapePen); }

// ---------------------------------------------------------------------------
// OL_Circle

OL_Circle::OL_Circle()
{
    KindName = QStringLiteral("Circle");
    Movable = 1;
    Resizable = 0;
}

std::unique_ptr<MemoryStream> OL_Circle::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, ShapePen);
    drawrecord::writeBrush(*s, ShapeBrush);
    s->writeI32(CentreX);
    s->writeI32(CentreY);
    s->writeI32(RimX);
    s->writeI32(RimY);
    s->writeU8(ShowCentre);
    s->writeU8(Filled);
    return s;
}

void OL_Circle::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    ShapePen = drawrecord::readPen(s);
    ShapeBrush = drawrecord::readBrush(s);
    CentreX = s.readI32();
    CentreY = s.readI32();
    RimX = s.readI32();
    RimY = s.readI32();
    ShowCentre = s.readU8();
    Filled = s.readU8();
}

void OL_Circle::MoveBy(Bitmap&, int dx, int dy)
{
    CentreX = add(CentreX, dx);
    CentreY = add(CentreY, dy);
    RimX = add(RimX, dx);
    RimY = add(RimY, dy);
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Circle::ResizeTo(Bitmap&, const QRect& rect) { SetBounds(rect); }

void OL_Circle::ChangePen(Bitmap& bitmap)
{
    DrawRubberBand(bitmap);
    ShapePen = bitmap.canvas().pen();
    ShapeBrush = bitmap.canvas().brush();
    DrawRubberBand(bitmap);
}

void OL_Circle::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    DrawFinal(bitmap);
    EndDraw(bitmap);
}

void OL_Circle::StartAt(Bitmap& bitmap, int x, int y)
{
    ShapePen = bitmap.canvas().pen();
    ShapeBrush = bitmap.canvas().brush();
    CentreX = RimX = x;
    CentreY = RimY = y;
    itemgeo::BoundsAround(*this, {{x, y}}, itemgeo::penWidth(ShapePen));
    DrawRubberBand(bitmap);
}

void OL_Circle::DragTo(Bitmap& bitmap, int x, int y, bool final)
{
    DrawRubberBand(bitmap);
    RimX = x;
    RimY = y;
    circleBounds(*this, CentreX, CentreY, Radius(), ShapePen);
    if (final)
        DrawFinal(bitmap);
    else
        DrawRubberBand(bitmap);
}

void OL_Circle::MoveWhileDrawing(Bitmap& bitmap, int x, int y)
{
    DrawRubberBand(bitmap);
    MoveBy(bitmap, clamp32(int64_t(x) - RimX), clamp32(int64_t(y) - RimY));
    DrawRubberBand(bitmap);
}

void OL_Circle::DrawRubberBand(Bitmap& bitmap) { drawIn(bitmap, PenMode::NotXor, true); }

void OL_Circle::DrawFinal(Bitmap& bitmap) { drawIn(bitmap, PenMode::Copy, ShowCentre != 0); }

long double OL_Circle::RadiusDistance() const { return O_Scale::Distance(CentreX, CentreY, RimX, RimY); }

int64_t OL_Circle::Radius() const { return itemgeo::RoundedDistance(CentreX, CentreY, RimX, RimY); }

void OL_Circle::drawIn(Bitmap& bitmap, PenMode mode, bool cross)
{
    Canvas& canvas = bitmap.canvas();
    {
        itemgeo::CanvasPenKeeper keep(canvas);
        applyShapePen(canvas, ShapePen, ShapeBrush, mode, Filled != 0);
        const CircleBox box = circleBox(CentreX, CentreY, Radius());
        canvas.ellipse(box.left, box.top, box.right, box.bottom);
        if (cross)
            itemgeo::CentreCross(canvas, CentreX, CentreY);
    }
    showRadius(*this, RadiusDistance());
}

// ---------------------------------------------------------------------------
// OL_Arc

OL_Arc::OL_Arc()
{
    KindName = QStringLiteral("Arc");
    Movable = 1;
    Resizable = 0;
}

std::unique_ptr<MemoryStream> OL_Arc::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, ShapePen);
    drawrecord::writeBrush(*s, ShapeBrush);
    s->writeI32(CentreX);
    s->writeI32(CentreY);
    s->writeI32(FirstX);
    s->writeI32(FirstY);
    s->writeI32(SecondX);
    s->writeI32(SecondY);
    s->writeI32(Direction);
    s->writeU8(ShowCentre);
    return s;
}

void OL_Arc::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    ShapePen = drawrecord::readPen(s);
    ShapeBrush = drawrecord::readBrush(s);
    CentreX = s.readI32();
    CentreY = s.readI32();
    FirstX = s.readI32();
    FirstY = s.readI32();
    SecondX = s.readI32();
    SecondY = s.readI32();
    Direction = s.readI32();
    ShowCentre = s.readU8();
    Stage = 0;
    FixedRadius = 0;
}

void OL_Arc::MoveBy(Bitmap&, int dx, int dy)
{
    CentreX = add(CentreX, dx);
    CentreY = add(CentreY, dy);
    FirstX = add(FirstX, dx);
    FirstY = add(FirstY, dy);
    SecondX = add(SecondX, dx);
    SecondY = add(SecondY, dy);
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Arc::ResizeTo(Bitmap&, const QRect& rect) { SetBounds(rect); }

void OL_Arc::ChangePen(Bitmap& bitmap)
{
    DrawRubberBand(bitmap);
    ShapePen = bitmap.canvas().pen();
    ShapeBrush = bitmap.canvas().brush();
    DrawRubberBand(bitmap);
}

void OL_Arc::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    DrawFinal(bitmap);
    EndDraw(bitmap);
}

void OL_Arc::StartAt(Bitmap& bitmap, int x, int y)
{
    ShapePen = bitmap.canvas().pen();
    ShapeBrush = bitmap.canvas().brush();
    CentreX = FirstX = SecondX = x;
    CentreY = FirstY = SecondY = y;
    itemgeo::BoundsAround(*this, {{x, y}}, itemgeo::penWidth(ShapePen));
    Stage = 1;
    DrawRubberBand(bitmap);
}

void OL_Arc::DragTo(Bitmap& bitmap, int x, int y, bool final)
{
    DrawRubberBand(bitmap);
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
    if (final)
        DrawFinal(bitmap);
    else
        DrawRubberBand(bitmap);
}

void OL_Arc::MoveWhileDrawing(Bitmap& bitmap, int x, int y)
{
    DrawRubberBand(bitmap);
    MoveBy(bitmap, clamp32(int64_t(x) - SecondX), clamp32(int64_t(y) - SecondY));
    DrawRubberBand(bitmap);
}

void OL_Arc::DrawRubberBand(Bitmap& bitmap) { drawIn(bitmap, PenMode::NotXor, true); }

void OL_Arc::DrawFinal(Bitmap& bitmap) { drawIn(bitmap, PenMode::Copy, false); }

long double OL_Arc::RadiusDistance() const
{
    return FixedRadius ? O_Scale::Distance(CentreX, CentreY, FirstX, FirstY)
                       : O_Scale::Distance(CentreX, CentreY, SecondX, SecondY);
}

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
    int64_t bestX = baseX, bestY = baseY;
    for (int64_t ddy = -2; ddy <= 2; ++ddy) {
        for (int64_t ddx = -2; ddx <= 2; ++ddx) {
            const int64_t x = baseX + ddx, y = baseY + ddy;
            if (x != clamp32(x) || y != clamp32(y))
                continue;
            if (itemgeo::RoundedDistance(CentreX, CentreY, int(x), int(y)) != r)
                continue;
            const long double px = (long double)(x - CentreX), py = (long double)(y - CentreY);
            const long double deviation = std::fabs(std::atan2(ux * py - uy * px, ux * px + uy * py));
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

void OL_Arc::drawIn(Bitmap& bitmap, PenMode mode, bool rubberBand)
{
    Canvas& canvas = bitmap.canvas();
    {
        itemgeo::CanvasPenKeeper keep(canvas);
        applyShapePen(canvas, ShapePen, ShapeBrush, mode, false);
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
