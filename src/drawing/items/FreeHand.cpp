/*
 * Records a pen stroke as two parallel coordinate arrays while it is dragged, drawing each segment
 * at once, and redraws it later from the arrays. StartAt stores the first point and the pen; each
 * later point goes through addPoint, which widens the bounds, draws back to the previous point and
 * then stores the new one. Removing points marks their slots instead of closing the gaps, so
 * PointCount still includes them and code walking the arrays has to skip them. The closed variant
 * repeats its first point at the end and restores that closure after a removal.
 */
#include "drawing/items/FreeHand.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/DrawRecords.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <climits>

using itemgeo::add;

namespace {

// A rectangle kept as four edges while points are taken into it.
struct Edges {
    // 64-bit edges let a coordinate be grown by the pen width without overflow; rect() clamps them
    // back to 32 bits.
    int64_t left, top, right, bottom;

    // The point grown by w along each axis.
    void include(int64_t x, int64_t y, int64_t w)
    {
        left = std::min(left, x - w);
        right = std::max(right, x + w);
        top = std::min(top, y - w);
        bottom = std::max(bottom, y + w);
    }
    QRect rect() const
    {
        return QRect(QPoint(itemgeo::clamp32(left), itemgeo::clamp32(top)),
                     QPoint(itemgeo::clamp32(right), itemgeo::clamp32(bottom)));
    }
};

} // namespace

// ---------------------------------------------------------------------------
// OL_FreeHand

OL_FreeHand::OL_FreeHand()
{
    KindName = QStringLiteral("Pen");
    Movable = 1;
    Resizable = 0;
    PartlyErasable = 1;
    recorded::Reset(Capacity, {&PointsX, &PointsY});
}

std::unique_ptr<MemoryStream> OL_FreeHand::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, StrokePen);
    recorded::Write(*s, PointCount, {&PointsX, &PointsY});
    return s;
}

void OL_FreeHand::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    StrokePen = drawrecord::readPen(s);
    PointCount = recorded::Read(s, Capacity, {&PointsX, &PointsY});
}

void OL_FreeHand::MoveBy(Bitmap&, int dx, int dy)
{
    for (int i = 0; i < PointCount; ++i) {
        // A removed slot must keep its marker: shifted by 10, -1 would become 9 and the point
        // would reappear.
        if (isRemoved(i))
            continue;
        PointsX[size_t(i)] = add(PointsX[size_t(i)], dx);
        PointsY[size_t(i)] = add(PointsY[size_t(i)], dy);
    }
    itemgeo::ShiftBounds(*this, dx, dy);
}

QRect OL_FreeHand::RemovePointsInRect(Bitmap& bitmap, const QRect& rect)
{
    const int64_t w = itemgeo::penWidth(StrokePen);
    // The edges start inverted, so the returned rectangle is empty if no point is removed.
    Edges changed{bitmap.width(), bitmap.height(), -1, -1};
    Edges bounds{};
    bool havePrevious = false, pending = false, firstKept = true;
    int64_t px = 0, py = 0;
    for (int i = 0; i < PointCount; ++i) {
        if (isRemoved(i))
            continue;
        const int64_t x = PointsX[size_t(i)], y = PointsY[size_t(i)];
        // Points on the border stay: a rectangle with edges 10 and 20 removes coordinates 11 to
        // 19.
        if (rect.left() < x && x < rect.right() && rect.top() < y && y < rect.bottom()) {
            // The segment to the previous kept point goes, and a joining one
            // from it will be drawn: both need repainting.
            if (havePrevious)
                changed.include(px, py, w);
            pending = true;
            changed.include(x, y, w);
            PointsX[size_t(i)] = Removed;
            PointsY[size_t(i)] = Removed;
            continue;
        }
        // The first kept point after a gap is the far end of the joining segment, so it belongs to
        // the repaint area as well.
        if (pending) {
            changed.include(x, y, w);
            pending = false;
        }
        // The first kept point sets the bounds outright; widening the zeroed edges would draw the
        // origin into them.
        if (firstKept) {
            bounds = Edges{x - w, y - w, x + w, y + w};
            firstKept = false;
        } else {
            bounds.include(x, y, w);
        }
        havePrevious = true;
        px = x;
        py = y;
    }
    // With every point gone the bounds stay as they were.
    if (!firstKept)
        SetBounds(bounds.rect());
    return changed.rect();
}

void OL_FreeHand::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, clipped, left, top, right, bottom);
    Canvas& canvas = bitmap.canvas();
    Pen pen = StrokePen;
    pen.setMode(PenMode::Copy);
    canvas.setPen(pen);
    // Each segment from a point back to the previous kept one, as it was
    // drawn while the stroke was made.
    QVector<QLine> segments;
    segments.reserve(PointCount);
    // Holds the last kept index, so a removed run is bridged by one segment. A lone kept point
    // yields no segment.
    int previous = -1;
    for (int i = 0; i < PointCount; ++i) {
        if (isRemoved(i))
            continue;
        if (previous >= 0)
            segments.append(QLine(PointsX[size_t(i)], PointsY[size_t(i)], PointsX[size_t(previous)],
                                  PointsY[size_t(previous)]));
        previous = i;
    }
    canvas.lines(segments);
    EndDraw(bitmap);
}

// Forwards to the virtual overload, which lets a closed stroke note its start point on this path
// too.
void OL_FreeHand::StartAt(Bitmap& bitmap, int x, int y) { StartAt(bitmap, bitmap.canvas().pen(), x, y); }

void OL_FreeHand::DragTo(Bitmap& bitmap, int x, int y, bool) { AppendPoint(bitmap, x, y, true); }

void OL_FreeHand::StartAt(Bitmap& bitmap, const Pen& pen, int x, int y)
{
    StrokeLength = 0;
    PointCount = 0;
    // Slot 0 is written directly afterwards, so the reset must leave the columns with at least one
    // element.
    recorded::Reset(Capacity, {&PointsX, &PointsY});
    PointsX[0] = x;
    PointsY[0] = y;
    StrokePen = pen;
    StrokePen.setMode(PenMode::Copy);
    bitmap.canvas().setPen(StrokePen);
    PointCount = 1;
    // The bounds are grown by the pen width so that they cover the ink and not just the point.
    itemgeo::BoundsAround(*this, {{x, y}}, itemgeo::penWidth(bitmap.canvas().pen()));
    updateLength();
}

void OL_FreeHand::AppendPoint(Bitmap& bitmap, int x, int y, bool draw) { addPoint(bitmap, x, y, draw); }

void OL_FreeHand::addPoint(Bitmap& bitmap, int x, int y, bool draw)
{
    const int64_t w = itemgeo::penWidth(StrokePen);
    Edges bounds{BoundsLeft, BoundsTop, BoundsRight, BoundsBottom};
    bounds.include(x, y, w);
    SetBounds(bounds.rect());
    // The segment is drawn before the new point is stored, while PointCount - 1 still names the
    // previous one. It runs from new to old, the same direction Draw uses.
    if (PointCount > 0) {
        Canvas& canvas = bitmap.canvas();
        canvas.moveTo(x, y);
        if (draw)
            canvas.lineTo(PointsX[size_t(PointCount - 1)], PointsY[size_t(PointCount - 1)]);
    }
    recorded::MakeRoom(Capacity, PointCount, {&PointsX, &PointsY});
    PointsX[size_t(PointCount)] = x;
    PointsY[size_t(PointCount)] = y;
    ++PointCount;
    updateLength();
}

// Counted by scanning, because removal does not lower PointCount.
int OL_FreeHand::KeptPoints() const
{
    int n = 0;
    for (int i = 0; i < PointCount; ++i)
        n += isRemoved(i) ? 0 : 1;
    return n;
}

void OL_FreeHand::updateLength()
{
    if (!Scale)
        return;
    // Adds only the newest segment, so this must run exactly once per added point, after
    // PointCount has been raised; a second call would count the segment twice. With a single point
    // the length stays 0, and without a Scale nothing is summed.
    if (PointCount >= 2) {
        const size_t a = size_t(PointCount - 2), b = size_t(PointCount - 1);
        StrokeLength += O_Scale::Distance(PointsX[a], PointsY[a], PointsX[b], PointsY[b]);
    }
    itemgeo::ShowInfoText(*this, QStringLiteral("Length = ") + Scale->PixelsToText(StrokeLength));
}

// ---------------------------------------------------------------------------
// OL_ClosedFreeHand

OL_ClosedFreeHand::OL_ClosedFreeHand() { KindName = QStringLiteral("Pen (Closed)"); }

void OL_ClosedFreeHand::StartAt(Bitmap& bitmap, const Pen& pen, int x, int y)
{
    // Kept apart from the arrays so that the closing point can be added later from these two
    // values.
    StartX = x;
    StartY = y;
    OL_FreeHand::StartAt(bitmap, pen, x, y);
}

void OL_ClosedFreeHand::AppendPoint(Bitmap& bitmap, int x, int y, bool close, bool draw)
{
    if (close)
        addPoint(bitmap, StartX, StartY, draw);
    else
        addPoint(bitmap, x, y, draw);
}

bool OL_ClosedFreeHand::FinishDrawing(Bitmap& bitmap)
{
    // The closing point takes a slot of its own: a stroke of three recorded points ends with four,
    // the last equal to the first.
    AppendPoint(bitmap, StartX, StartY, true, true);
    return true;
}

QRect OL_ClosedFreeHand::RemovePointsInRect(Bitmap& bitmap, const QRect& rect)
{
    const QRect changed = OL_FreeHand::RemovePointsInRect(bitmap, rect);
    // The last slot is overwritten with the first kept point, even if it was itself just removed.
    // For points A, B, C, A with A removed, B is the first kept and the outline becomes B, C, B.
    // If no point is left, the loop changes nothing.
    for (int i = 0; i < PointCount; ++i) {
        if (PointsX[size_t(i)] == Removed)
            continue;
        StartX = PointsX[size_t(i)];
        StartY = PointsY[size_t(i)];
        PointsX[size_t(PointCount - 1)] = StartX;
        PointsY[size_t(PointCount - 1)] = StartY;
        break;
    }
    return changed;
}
