/*
 * Provides what the drawing objects share: the fixed-size common record, the bounds with their hit
 * tests, the saving and restoring of canvas state around painting, and the snapping of a dragged
 * point. The editing and drawing operations have defaults that do next to nothing, so a derived
 * class overrides those it supports. A class with data of its own adds it to the stream after the
 * common record, and WriteRecord then picks it up through SaveToStream.
 */
#include "drawing/model/DrawItem.h"

#include "drawing/model/PlanPainter.h"

#include "platform/Bitmap.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <algorithm>
#include <cstdlib>

const QString OL_DrawItem::CurrentObjectVersion = QStringLiteral("ObjVer1.0");

// Class name, version, three flags, description, reference point, three
// texts, bounds, two flags and the group number.
static_assert(OL_DrawItem::ClassNameBytes + OL_DrawItem::ObjectVersionBytes + 3 + OL_DrawItem::TextFieldBytes + 8 +
                      3 * OL_DrawItem::TextFieldBytes + 16 + 2 + 4 ==
                  OL_DrawItem::CommonRecordBytes,
              "the common record's fields fill it");

OL_DrawItem::OL_DrawItem() = default;
OL_DrawItem::~OL_DrawItem() = default;

// ReadCommonRecord must take the fields in this same order. The size check above catches a changed
// length but not two swapped fields of equal size. The bounds go out as left, right, top, bottom,
// unlike the argument order of SetBounds.
void OL_DrawItem::WriteCommonRecord(Stream& s) const
{
    s.writeText(ClassName(), ClassNameBytes, TextChars);
    s.writeText(ObjectVersion, ObjectVersionBytes);
    s.writeU8(Movable);
    s.writeU8(Resizable);
    s.writeU8(PartlyErasable);
    s.writeText(Description, TextFieldBytes);
    s.writeI32(RefX);
    s.writeI32(RefY);
    s.writeText(ReservedText, TextFieldBytes);
    s.writeText(KindName, TextFieldBytes);
    s.writeText(ItemName, TextFieldBytes);
    s.writeI32(BoundsLeft);
    s.writeI32(BoundsRight);
    s.writeI32(BoundsTop);
    s.writeI32(BoundsBottom);
    s.writeU8(Visible);
    s.writeU8(Locked);
    s.writeI32(GroupNo);
}

// Begins after the class name, which the caller has already consumed; that is why the size test
// leaves out ClassNameBytes. A short stream throws before any field changes.
void OL_DrawItem::ReadCommonRecord(Stream& s)
{
    // Everything or nothing: the fields change only once the whole record is there.
    if (s.remaining() < CommonRecordBytes - ClassNameBytes)
        throw StreamError("object record cut short");
    ObjectVersion = s.readText(ObjectVersionBytes);
    Movable = s.readU8();
    Resizable = s.readU8();
    PartlyErasable = s.readU8();
    Description = s.readText(TextFieldBytes);
    RefX = s.readI32();
    RefY = s.readI32();
    ReservedText = s.readText(TextFieldBytes);
    KindName = s.readText(TextFieldBytes);
    ItemName = s.readText(TextFieldBytes);
    BoundsLeft = s.readI32();
    BoundsRight = s.readI32();
    BoundsTop = s.readI32();
    BoundsBottom = s.readI32();
    Visible = s.readU8();
    Locked = s.readU8();
    GroupNo = s.readI32();
}

std::unique_ptr<MemoryStream> OL_DrawItem::SaveToStream() const
{
    auto s = std::make_unique<MemoryStream>();
    s->reserve(1024);
    WriteCommonRecord(*s);
    return s;
}

// Goes through the virtual SaveToStream, so a class that overrides only that one still has its
// complete record written.
void OL_DrawItem::WriteRecord(Stream& s) const { s.writeBytes(SaveToStream()->bytes()); }

void OL_DrawItem::LoadFromStream(Stream& s) { ReadCommonRecord(s); }

// This and the empty bodies below are the answers of a kind without the operation: the call is
// accepted and changes nothing, RemovePointsInRect returns an empty rectangle and FinishDrawing
// returns true.
void OL_DrawItem::MoveBy(Bitmap&, int, int) {}

QRect OL_DrawItem::RemovePointsInRect(Bitmap&, const QRect&) { return {}; }

void OL_DrawItem::ResizeTo(Bitmap&, const QRect&) {}

void OL_DrawItem::ChangePen(Bitmap&) {}

// Saves the pen and brush but paints nothing and does not restore them; an override that calls it
// has to call RestoreCanvasPen itself.
void OL_DrawItem::Draw(Bitmap& bitmap, bool, int, int, int, int) { SaveCanvasPen(bitmap); }

void OL_DrawItem::StartAt(Bitmap&, int, int) {}

void OL_DrawItem::DragTo(Bitmap&, int, int, bool) {}

void OL_DrawItem::MoveWhileDrawing(Bitmap&, int, int) {}

void OL_DrawItem::ClickAt(Bitmap&, int, int) {}

void OL_DrawItem::ReleaseAt(Bitmap&, int, int) {}

void OL_DrawItem::DrawRubberBand(Bitmap&) {}

void OL_DrawItem::DrawFinal(Bitmap&) {}

bool OL_DrawItem::FinishDrawing(Bitmap&) { return true; }

// There is one saved pen and brush per object, so saves do not nest: a second save before the
// restore replaces the first.
void OL_DrawItem::SaveCanvasPen(Bitmap& bitmap)
{
    SavedPen = bitmap.canvas().pen();
    SavedBrush = bitmap.canvas().brush();
}

void OL_DrawItem::RestoreCanvasPen(Bitmap& bitmap)
{
    bitmap.canvas().setPen(SavedPen);
    bitmap.canvas().setBrush(SavedBrush);
}

// Must be paired with EndDraw, which puts the pen and brush back.
void OL_DrawItem::BeginDraw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    SaveCanvasPen(bitmap);
    // The clip is one pixel wider on each side than the area asked for: 10 to 20 becomes 9 to 21.
    if (clipped)
        bitmap.canvas().setClipRect(QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1)));
    bitmap.canvas().setPenMode(PenMode::Copy);
}

void OL_DrawItem::EndDraw(Bitmap& bitmap)
{
    // Removes the clip altogether, whether or not BeginDraw set one; an earlier clip does not come
    // back.
    bitmap.canvas().clearClip();
    RestoreCanvasPen(bitmap);
}

// The starting point for a run of IncludePoint calls, which can only widen the bounds. Without it
// the old bounds would remain part of the result. Starting at (5, 5) and including (2, 9) gives 2
// to 5 across and 5 to 9 down.
void OL_DrawItem::SetBoundsToPoint(int x, int y)
{
    BoundsLeft = BoundsRight = x;
    BoundsTop = BoundsBottom = y;
}

void OL_DrawItem::IncludePoint(int x, int y)
{
    BoundsRight = std::max(BoundsRight, x);
    BoundsLeft = std::min(BoundsLeft, x);
    BoundsBottom = std::max(BoundsBottom, y);
    BoundsTop = std::min(BoundsTop, y);
}

// A negative n shrinks the bounds. With n = 4, 10 to 20 becomes 6 to 24.
void OL_DrawItem::Inflate(int n)
{
    // Held at the coordinate range: an object drawn at its very end keeps
    // bounds that end there.
    const auto moved = [](int v, int64_t by) {
        // The sum is formed in 64 bits and then clamped, so a right edge at 2147483647 stays there
        // instead of wrapping round. Widening n before negating it keeps even the smallest int
        // valid.
        return int(std::clamp<int64_t>(int64_t(v) + by, INT32_MIN, INT32_MAX));
    };
    BoundsRight = moved(BoundsRight, n);
    BoundsLeft = moved(BoundsLeft, -int64_t(n));
    BoundsBottom = moved(BoundsBottom, n);
    BoundsTop = moved(BoundsTop, -int64_t(n));
}

void OL_DrawItem::Offset(int dx, int dy)
{
    BoundsLeft += dx;
    BoundsRight += dx;
    BoundsTop += dy;
    BoundsBottom += dy;
}

void OL_DrawItem::SetBounds(const QRect& r) { SetBounds(r.left(), r.top(), r.right(), r.bottom()); }

// Stores the edges as given, without putting them in order. ContainsPoint finds nothing in bounds
// whose left exceeds their right.
void OL_DrawItem::SetBounds(int left, int top, int right, int bottom)
{
    BoundsLeft = left;
    BoundsTop = top;
    BoundsRight = right;
    BoundsBottom = bottom;
}

bool OL_DrawItem::ContainsPoint(int x, int y) const
{
    // All four edges count as inside, so bounds shrunk to a single point still contain that point.
    return BoundsLeft <= x && x <= BoundsRight && BoundsTop <= y && y <= BoundsBottom;
}

bool OL_DrawItem::OverlapsRect(int L, int T, int R, int B) const
{
    auto inRect = [&](int x, int y) { return L <= x && x <= R && T <= y && y <= B; };
    // Finds a rectangle corner within the bounds, which also covers a rectangle lying wholly
    // inside them. The next test is the reverse, for bounds wholly inside the rectangle.
    if (ContainsPoint(L, T) || ContainsPoint(L, B) || ContainsPoint(R, T) || ContainsPoint(R, B))
        return true;
    if (inRect(BoundsLeft, BoundsTop) || inRect(BoundsLeft, BoundsBottom) || inRect(BoundsRight, BoundsTop) ||
        inRect(BoundsRight, BoundsBottom))
        return true;
    // Crossing bands: the bounds pass through the rectangle horizontally or
    // vertically without a corner inside either.
    if (L < BoundsLeft && BoundsLeft < R && L < BoundsRight && BoundsRight < R && T > BoundsTop &&
        BoundsBottom > B)
        return true;
    // For the rectangle 0, 0 to 100, 100, the test above accepts bounds 40, -10 to 60, 110,
    // narrower but taller, and this one accepts -10, 40 to 110, 60, wider but shorter. The
    // comparisons can be strict because a shared edge already puts a corner inside.
    return L > BoundsLeft && BoundsRight > R && T < BoundsTop && BoundsTop < B && T < BoundsBottom &&
           BoundsBottom < B;
}

// Returns the index of the nearest handle, or -1 when none is within reach. Distance is the larger
// of the horizontal and vertical gaps, so the reach is a square: a handle 3 across and 5 down is 5
// away.
int OL_DrawItem::HandleAt(int x, int y, int reach) const
{
    int best = -1;
    int64_t bestDistance = 0;
    const std::vector<QPoint> handles = Handles();
    for (size_t i = 0; i < handles.size(); ++i) {
        // Points of a damaged file may lie anywhere in the coordinates.
        const int64_t d = std::max(std::llabs(int64_t(x) - handles[i].x()), std::llabs(int64_t(y) - handles[i].y()));
        // The strict comparison leaves a tie with the earlier handle.
        if (d <= reach && (best < 0 || d < bestDistance)) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

// Keeps x1 and moves y until both distances match: from (10, 10), the point (15, 30) becomes (15,
// 15) and (15, 3) becomes (15, 5). With equal y values the result goes towards larger y.
QPoint SnapToDiagonal(int x0, int y0, int x1, int y1)
{
    int d = std::abs(x1 - x0);
    return QPoint(x1, y0 > y1 ? y0 - d : y0 + d);
}

// Chooses by slope between horizontal, vertical and diagonal. From (0, 0), the point (10, 4) has
// slope 0.4 and becomes (10, 0), (10, 6) with 0.6 becomes (10, 10), and (10, 30) with 3 becomes
// (0, 30). Negative slopes use the same limits mirrored.
QPoint SnapToAxisOrDiagonal(int x0, int y0, int x1, int y1)
{
    const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
    // A point already on an axis is returned as it is, which also keeps the division below from
    // having a zero dx.
    if (dx == 0 || dy == 0)
        return QPoint(x1, y1);
    const long double m = real6::round((long double)dy / (long double)dx);
    if (m == 1 || m == -1)
        return QPoint(x1, y1);
    // The distance between two int coordinates can exceed an int, so it is capped before the
    // conversion.
    const int adx = int(std::min<long long>(std::llabs(dx), INT32_MAX));
    auto diagonal = [&] { return QPoint(x1, dy < 0 ? y0 - adx : y0 + adx); };
    if (m < 0) {
        if (m <= -2.414L)
            return QPoint(x0, y1);
        if (m <= -0.5L)
            return diagonal();
        return QPoint(x1, y0);
    }
    if (m >= 2.414L)
        return QPoint(x0, y1);
    if (m >= 0.5L)
        return diagonal();
    return QPoint(x1, y0);
}

// The fallback for a class without a Paint of its own: the painter is given the object itself
// through PaintPixels.
void OL_DrawItem::Paint(PlanPaint& out) { out.PaintPixels(*this); }
