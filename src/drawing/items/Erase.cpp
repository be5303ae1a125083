/*
 * Records square stamps along a pointer drag and paints their insides white, so that the same
 * erasing can be repeated from the record. The press goes through StartErase and each held move
 * through EraseTo; both end in DoErase, which appends the stamp to four parallel arrays and then
 * paints it with the virtual DrawPixels. Draw replays the recorded stamps through that same
 * method, so the colour eraser replaces only the pixel step and the choice of its colour. WhiteRaw
 * has to match the bitmap's pixel format before DrawPixels runs, which both StartErase and Draw
 * see to.
 */
#include "drawing/items/Erase.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/model/RawPixels.h"
#include "platform/Bitmap.h"
#include "platform/RawPixels.h"
#include "platform/Stream.h"

#include <algorithm>

using itemgeo::add;
using itemgeo::clamp32;

namespace {

// A repaint is widened by this much before the stamps are cut to it.
constexpr int ClipMargin = 3;

} // namespace

// ---------------------------------------------------------------------------
// OL_Erase

OL_Erase::OL_Erase()
{
    KindName = QStringLiteral("Erase");
    Movable = 1;
    Resizable = 0;
    recorded::Reset(Capacity, {&StampLeft, &StampTop, &StampRight, &StampBottom});
}

// Values are read back by position, so the order here and in LoadFromStream must change together.
std::unique_ptr<MemoryStream> OL_Erase::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    s->writeI32(EraseSize);
    recorded::Write(*s, StampCount, {&StampLeft, &StampTop, &StampRight, &StampBottom});
    return s;
}

void OL_Erase::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    EraseSize = s.readI32();
    StampCount = recorded::Read(s, Capacity, {&StampLeft, &StampTop, &StampRight, &StampBottom});
}

// Only the record and the bounds move; the bitmap is not touched, so the new position shows after
// the next Draw.
void OL_Erase::MoveBy(Bitmap&, int dx, int dy)
{
    for (int i = 0; i < StampCount; ++i) {
        StampLeft[size_t(i)] = add(StampLeft[size_t(i)], dx);
        StampRight[size_t(i)] = add(StampRight[size_t(i)], dx);
        StampTop[size_t(i)] = add(StampTop[size_t(i)], dy);
        StampBottom[size_t(i)] = add(StampBottom[size_t(i)], dy);
    }
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Erase::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, false, left, top, right, bottom);
    ErasePixelBytes = BytesPerPixel(bitmap);
    // The raw form of white depends on the pixel format, so it is worked out again for the bitmap
    // being drawn on.
    WhiteRaw = int32_t(rasterpix::RawOf(bitmap, colour::White));
    // The margin must exceed StampInset, because a cut stamp still paints 2 pixels inside its
    // edges. A clip of 100..200 cuts a large stamp to 97..203, which paints 99..201 and covers the
    // clip; cutting at 100..200 would paint only 102..198.
    const int64_t cl = int64_t(left) - ClipMargin, ct = int64_t(top) - ClipMargin;
    const int64_t cr = int64_t(right) + ClipMargin, cb = int64_t(bottom) + ClipMargin;
    for (int i = 0; i < StampCount; ++i) {
        int64_t l = StampLeft[size_t(i)], t = StampTop[size_t(i)];
        int64_t r = StampRight[size_t(i)], b = StampBottom[size_t(i)];
        // A stamp wholly outside the clip collapses to zero width or height, and insideOf then
        // rejects it. With cr at 203, a stamp of 300..320 becomes 203..203.
        if (clipped) {
            l = std::clamp(l, cl, cr);
            r = std::clamp(r, cl, cr);
            t = std::clamp(t, ct, cb);
            b = std::clamp(b, ct, cb);
        }
        DrawPixels(bitmap, clamp32(l), clamp32(t), clamp32(r), clamp32(b));
    }
    EndDraw(bitmap);
}

void OL_Erase::StartAt(Bitmap& bitmap, int x, int y) { StartErase(bitmap, x, y); }

void OL_Erase::DragTo(Bitmap& bitmap, int x, int y, bool) { EraseTo(bitmap, x, y); }

bool OL_Erase::FinishDrawing(Bitmap& bitmap)
{
    if (Cursor)
        Cursor->Hide(bitmap);
    return true;
}

void OL_Erase::StartErase(Bitmap& bitmap, int x, int y)
{
    StampCount = 0;
    recorded::Reset(Capacity, {&StampLeft, &StampTop, &StampRight, &StampBottom});
    ErasePixelBytes = BytesPerPixel(bitmap);
    WhiteRaw = int32_t(rasterpix::RawOf(bitmap, colour::White));
    // The bounds start at the press point before DoErase, since AddPoint only widens what is
    // there.
    SetBoundsToPoint(x, y);
    DoErase(bitmap, x, y);
    if (Cursor)
        Cursor->Show(bitmap, x, y, EraseSize / 2);
}

void OL_Erase::EraseTo(Bitmap& bitmap, int x, int y)
{
    // A move with no press before it has no stamp to continue from and is ignored.
    if (StampCount <= 0)
        return;
    // The cursor is hidden before the stamp reads or writes pixels, and shown again at the new
    // position afterwards.
    if (Cursor)
        Cursor->Hide(bitmap);
    DoErase(bitmap, x, y);
    if (Cursor)
        Cursor->Show(bitmap, x, y, EraseSize / 2);
}

void OL_Erase::DoErase(Bitmap& bitmap, int x, int y)
{
    // With EraseSize 20 and x = 100, the stamp runs from 90 to 110 and paints columns 92 to 108.
    // The sums are 64-bit, so a position near the integer limits is clamped instead of wrapping.
    const int64_t h = EraseSize / 2;
    const int l = clamp32(int64_t(x) - h), t = clamp32(int64_t(y) - h);
    const int r = clamp32(int64_t(x) - h + EraseSize), b = clamp32(int64_t(y) - h + EraseSize);
    AddPoint(l, t, r, b);
    DrawPixels(bitmap, l, t, r, b);
}

void OL_Erase::AddPoint(int left, int top, int right, int bottom)
{
    // Room is made first because StampCount is the index of the new slot; the four columns must
    // stay equally long.
    recorded::MakeRoom(Capacity, StampCount, {&StampLeft, &StampTop, &StampRight, &StampBottom});
    StampLeft[size_t(StampCount)] = left;
    StampTop[size_t(StampCount)] = top;
    StampRight[size_t(StampCount)] = right;
    StampBottom[size_t(StampCount)] = bottom;
    ++StampCount;
    IncludePoint(left, top);
    IncludePoint(right, bottom);
}

bool OL_Erase::insideOf(const Bitmap& bitmap, int left, int top, int right, int bottom, QRect& out)
{
    // All edges are inclusive, hence the width and height less one. On a bitmap 100 wide, a stamp
    // of 90..110 gives columns 92..99. A stamp with edges less than 4 apart has no inside, so the
    // result is false and out keeps its old value.
    const int64_t l = std::max<int64_t>(int64_t(left) + StampInset, 0);
    const int64_t t = std::max<int64_t>(int64_t(top) + StampInset, 0);
    const int64_t r = std::min<int64_t>(int64_t(right) - StampInset, int64_t(bitmap.width()) - 1);
    const int64_t b = std::min<int64_t>(int64_t(bottom) - StampInset, int64_t(bitmap.height()) - 1);
    if (l > r || t > b)
        return false;
    out = QRect(QPoint(int(l), int(t)), QPoint(int(r), int(b)));
    return true;
}

void OL_Erase::DrawPixels(Bitmap& bitmap, int left, int top, int right, int bottom)
{
    QRect inside;
    if (!insideOf(bitmap, left, top, right, bottom, inside))
        return;
    bitmap.endPaint();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        rasterpix::FillRow(bitmap, y, inside.left(), inside.right(), uint32_t(WhiteRaw));
}

// ---------------------------------------------------------------------------
// OL_EraseSpecial

OL_EraseSpecial::OL_EraseSpecial() { KindName = QStringLiteral("Erase Colour"); }

// The colour follows the whole base record and is stored as a raw value, not as EraseColour.
std::unique_ptr<MemoryStream> OL_EraseSpecial::SaveToStream() const
{
    auto s = OL_Erase::SaveToStream();
    s->writeI32(EraseColourRaw);
    return s;
}

void OL_EraseSpecial::LoadFromStream(Stream& s)
{
    OL_Erase::LoadFromStream(s);
    EraseColourRaw = s.readI32();
}

void OL_EraseSpecial::StartAt(Bitmap& bitmap, int x, int y)
{
    // The colour must be sampled before the first stamp, which would turn this very pixel white.
    EraseColour = bitmap.canvas().pixel(x, y);
    StartEraseColour(bitmap, x, y);
}

void OL_EraseSpecial::StartEraseColour(Bitmap& bitmap, int x, int y)
{
    // Set before StartErase, because that call already paints a stamp and DrawPixels compares
    // against this value.
    EraseColourRaw = int32_t(rasterpix::RawOf(bitmap, EraseColour));
    StartErase(bitmap, x, y);
}

void OL_EraseSpecial::DrawPixels(Bitmap& bitmap, int left, int top, int right, int bottom)
{
    QRect inside;
    if (!insideOf(bitmap, left, top, right, bottom, inside))
        return;
    bitmap.endPaint();
    const int bytes = bitmap.bytesPerPixel();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        uchar* row = bitmap.scanLine(y);
        // The test is for exact equality of raw values, so near shades such as smoothed edges
        // stay. Pixels that an earlier stamp whitened simply no longer match, unless white is the
        // erased colour.
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (rawpixel::read(row, x, bytes) == uint32_t(EraseColourRaw))
                rawpixel::write(row, x, bytes, uint32_t(WhiteRaw));
    }
}
