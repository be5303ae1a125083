/*
 * Runs the editor's drawing steps for point-based items, leaving the points, pen and painting to
 * the virtual methods of the derived class. StartAt draws the first rubber band, and each later
 * step erases the band, changes the item and draws it again. Erasing is just a second not-xor
 * Paint, so item and pen must not change between the two drawings.
 */
#include "drawing/items/PointItem.h"

#include "drawing/items/ItemGeometry.h"
#include "platform/Bitmap.h"

using itemgeo::add;
using itemgeo::clamp32;

void OL_PointItem::MoveBy(Bitmap&, int dx, int dy)
{
    // The references reach the derived item's own fields, so writing p.x moves the item itself.
    for (const PointRef& p : Points()) {
        p.x = add(p.x, dx);
        p.y = add(p.y, dy);
    }
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_PointItem::PlaceEveryPointAt(int x, int y, int64_t margin)
{
    for (const PointRef& p : Points()) {
        p.x = x;
        p.y = y;
    }
    itemgeo::BoundsAround(*this, {{x, y}}, margin);
}

void OL_PointItem::ResizeTo(Bitmap&, const QRect& rect) { SetBounds(rect); }

void OL_PointItem::ChangePen(Bitmap& bitmap)
{
    DrawRubberBand(bitmap);
    // The pen is taken only after the old band is gone, as the new pen would not cancel it.
    TakePen(bitmap.canvas());
    DrawRubberBand(bitmap);
}

void OL_PointItem::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    DrawFinal(bitmap);
    EndDraw(bitmap);
}

void OL_PointItem::StartAt(Bitmap& bitmap, int x, int y)
{
    PlaceFirstPoint(bitmap, x, y);
    DrawRubberBand(bitmap);
}

void OL_PointItem::DragTo(Bitmap& bitmap, int x, int y, bool final)
{
    DrawRubberBand(bitmap);
    MoveDragPoint(bitmap, x, y, final);
    if (final)
        DrawFinal(bitmap);
    else
        DrawRubberBand(bitmap);
}

void OL_PointItem::MoveWhileDrawing(Bitmap& bitmap, int x, int y)
{
    DrawRubberBand(bitmap);
    const QPoint at = DragPoint();
    // With the drag point at (40, 30) and the pointer at (50, 25), everything shifts by (10, -5).
    // The subtraction is done in 64 bits so that it cannot overflow.
    MoveBy(bitmap, clamp32(int64_t(x) - at.x()), clamp32(int64_t(y) - at.y()));
    DrawRubberBand(bitmap);
}

void OL_PointItem::DrawRubberBand(Bitmap& bitmap) { Paint(bitmap, PenMode::NotXor); }

void OL_PointItem::DrawFinal(Bitmap& bitmap) { Paint(bitmap, PenMode::Copy); }

bool OL_PointItem::FinishDrawing(Bitmap& bitmap)
{
    const QPoint at = DragPoint();
    DragTo(bitmap, at.x(), at.y(), true);
    return true;
}
