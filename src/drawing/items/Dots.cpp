/*
 * Records drawings as lists of single pixels and repaints them from those lists. Spray and blend
 * scatter random dots around the pointer, set them on the canvas and append them to parallel
 * columns, in which one index describes one dot and DotCount says how many are filled. Draw later
 * writes the recorded dots straight into the scan lines. The spray needs just its pen colour for
 * this, while the blend keeps a raw pixel value per dot. The zoom uses the blend's columns,
 * storage and repaint but gets its pixels one at a time through AddZoomPixel.
 */
#include "drawing/items/Dots.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/model/DrawRecords.h"
#include "drawing/model/RawPixels.h"
#include "platform/Bitmap.h"
#include "platform/RawPixels.h"
#include "platform/Stream.h"

#include <algorithm>

using itemgeo::add;

namespace {

// Dots are kept this far inside the edges of a repaint area, and the bounds
// this far around each dot.
constexpr int DotMargin = 2;

// Where dots may be written: the plan, and with clipping only strictly
// inside the repaint area grown by 2.
QRect dotArea(const Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    QRect area(0, 0, bitmap.width(), bitmap.height());
    // QRect built from two points includes both, so a repaint area from 10 to 20 lets dots from 9
    // to 21 through. Intersecting with the plan keeps the result inside the bitmap however large
    // the repaint area is.
    if (clipped)
        area &= QRect(QPoint(left - DotMargin + 1, top - DotMargin + 1),
                      QPoint(right + DotMargin - 1, bottom + DotMargin - 1));
    return area;
}

// Writes each dot that lies in the area, in the colour raw(i).
template <typename RawOfDot>
void writeDots(Bitmap& bitmap, const QRect& area, int count, const recorded::Column& xs,
               const recorded::Column& ys, RawOfDot&& raw)
{
    if (area.isEmpty())
        return;
    bitmap.endPaint();
    const int bytes = bitmap.bytesPerPixel();
    for (int i = 0; i < count; ++i) {
        const int x = xs[size_t(i)], y = ys[size_t(i)];
        // Dots are recorded even when they fall outside the plan, and a move can push them out, so
        // this test is what keeps the row and column valid for the direct write.
        if (area.contains(x, y))
            rawpixel::write(bitmap.scanLine(y), x, bytes, raw(i));
    }
}

// A random offset of a dot in a square of the size around the pointer:
// the square of side size - 4 whose corner is size / 2 - 2 before it.
int scatter(int64_t at, int size)
{
    // With size 20 and the pointer at 100 the result is 100 + a - 10 + 2 = 92 + a. The sum is
    // formed in 64 bits and then brought into the 32-bit range.
    const int a = prng::Random(size - 4);
    return itemgeo::clamp32(at + a - size / 2 + DotMargin);
}

} // namespace

// ---------------------------------------------------------------------------
// OL_Spray

OL_Spray::OL_Spray()
{
    KindName = QStringLiteral("Spray");
    Movable = 1;
    Resizable = 0;
    recorded::Reset(Capacity, {&DotX, &DotY});
}

// LoadFromStream must name the same columns in the same order after the pen, or x and y would
// change places.
std::unique_ptr<MemoryStream> OL_Spray::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, SprayPen);
    recorded::Write(*s, DotCount, {&DotX, &DotY});
    return s;
}

void OL_Spray::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    SprayPen = drawrecord::readPen(s);
    DotCount = recorded::Read(s, Capacity, {&DotX, &DotY});
}

void OL_Spray::MoveBy(Bitmap&, int dx, int dy)
{
    for (int i = 0; i < DotCount; ++i) {
        DotX[size_t(i)] = add(DotX[size_t(i)], dx);
        DotY[size_t(i)] = add(DotY[size_t(i)], dy);
    }
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Spray::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    // BeginDraw is told false whatever clipped says; the repaint area takes effect dot by dot
    // through dotArea instead.
    BeginDraw(bitmap, false, left, top, right, bottom);
    // Converted once before the loop, since all dots of a spray share the pen colour.
    const uint32_t raw = rasterpix::RawOf(bitmap, SprayPen.colour);
    writeDots(bitmap, dotArea(bitmap, clipped, left, top, right, bottom), DotCount, DotX, DotY,
              [raw](int) { return raw; });
    EndDraw(bitmap);
}

void OL_Spray::StartAt(Bitmap& bitmap, int x, int y) { StartSpray(bitmap, bitmap.canvas().pen(), x, y); }

void OL_Spray::DragTo(Bitmap& bitmap, int x, int y, bool) { SprayTo(bitmap, x, y); }

bool OL_Spray::FinishDrawing(Bitmap& bitmap)
{
    if (Cursor)
        Cursor->Hide(bitmap);
    return true;
}

void OL_Spray::StartSpray(Bitmap& bitmap, const Pen& pen, int x, int y)
{
    DotCount = 0;
    recorded::Reset(Capacity, {&DotX, &DotY});
    SprayPen = pen;
    SprayPen.setMode(PenMode::Copy);
    bitmap.canvas().setPen(SprayPen);
    // Must come before SprayAt, because appendDot only widens the bounds: this drops those of an
    // earlier stroke and starts again at the press.
    itemgeo::BoundsAround(*this, {{x, y}}, DotMargin);
    SprayAt(bitmap, x, y);
    if (Cursor)
        Cursor->Show(bitmap, x, y, SpraySize / 2);
}

void OL_Spray::SprayTo(Bitmap& bitmap, int x, int y)
{
    // Ignores a held move that no press has started, as there are no dots to continue.
    if (DotCount <= 0)
        return;
    // The cursor is away while the dots are set and comes back at the new position.
    if (Cursor)
        Cursor->Hide(bitmap);
    SprayAt(bitmap, x, y);
    if (Cursor)
        Cursor->Show(bitmap, x, y, SpraySize / 2);
}

void OL_Spray::SprayAt(Bitmap& bitmap, int x, int y)
{
    for (int n = 0; n < Density; ++n) {
        const int dx = scatter(x, SpraySize);
        const int dy = scatter(y, SpraySize);
        bitmap.canvas().setPixel(dx, dy, SprayPen.colour);
        // Gets the same position as setPixel above, so that a repaint puts the dot where it was
        // first shown. A position hit twice is recorded twice.
        appendDot(dx, dy);
    }
}

void OL_Spray::appendDot(int x, int y)
{
    // Room must be made before the writes, which index at DotCount, one past the last filled
    // entry.
    recorded::MakeRoom(Capacity, DotCount, {&DotX, &DotY});
    DotX[size_t(DotCount)] = x;
    DotY[size_t(DotCount)] = y;
    ++DotCount;
    // A dot at (50, 60) stretches the bounds to take in (48, 58) and (52, 62).
    IncludePoint(add(x, -DotMargin), add(y, -DotMargin));
    IncludePoint(add(x, DotMargin), add(y, DotMargin));
}

// ---------------------------------------------------------------------------
// OL_Blend

OL_Blend::OL_Blend()
{
    KindName = QStringLiteral("Blend");
    Movable = 1;
    Resizable = 0;
    recorded::Reset(Capacity, {&DotX, &DotY, &DotColour});
}

std::unique_ptr<MemoryStream> OL_Blend::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, BlendPen);
    // The raw colours travel as a third column, in the same place here and in LoadFromStream.
    recorded::Write(*s, DotCount, {&DotX, &DotY, &DotColour});
    return s;
}

void OL_Blend::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    BlendPen = drawrecord::readPen(s);
    DotCount = recorded::Read(s, Capacity, {&DotX, &DotY, &DotColour});
}

void OL_Blend::MoveBy(Bitmap&, int dx, int dy)
{
    for (int i = 0; i < DotCount; ++i) {
        DotX[size_t(i)] = add(DotX[size_t(i)], dx);
        DotY[size_t(i)] = add(DotY[size_t(i)], dy);
    }
    itemgeo::ShiftBounds(*this, dx, dy);
}

void OL_Blend::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, false, left, top, right, bottom);
    // Each dot brings its own raw value, written without conversion, so the values must suit the
    // pixel format of the bitmap drawn on.
    writeDots(bitmap, dotArea(bitmap, clipped, left, top, right, bottom), DotCount, DotX, DotY,
              [this](int i) { return uint32_t(DotColour[size_t(i)]); });
    EndDraw(bitmap);
}

void OL_Blend::StartAt(Bitmap& bitmap, int x, int y) { StartBlend(bitmap, bitmap.canvas().pen(), x, y); }

void OL_Blend::DragTo(Bitmap& bitmap, int x, int y, bool) { BlendTo(bitmap, x, y); }

bool OL_Blend::FinishDrawing(Bitmap& bitmap)
{
    if (Cursor)
        Cursor->Hide(bitmap);
    return true;
}

void OL_Blend::StartBlend(Bitmap& bitmap, const Pen& pen, int x, int y)
{
    DotCount = 0;
    recorded::Reset(Capacity, {&DotX, &DotY, &DotColour});
    BlendPen = pen;
    BlendPen.setMode(PenMode::Copy);
    bitmap.canvas().setPen(BlendPen);
    PixelBytes = BytesPerPixel(bitmap);
    itemgeo::BoundsAround(*this, {{x, y}}, DotMargin);
    BlendAt(bitmap, x, y);
    if (Cursor)
        Cursor->Show(bitmap, x, y, BlendSize / 2 + 4);
}

void OL_Blend::BlendTo(Bitmap& bitmap, int x, int y)
{
    // Tests Started and not DotCount, because a step that finds no qualifying pixel records
    // nothing, and the stroke must still go on from there.
    if (Started != 1)
        return;
    // Hidden before BlendAt reads the bitmap, so that nothing the cursor has drawn there enters
    // the average.
    if (Cursor)
        Cursor->Hide(bitmap);
    BlendAt(bitmap, x, y);
    if (Cursor)
        Cursor->Show(bitmap, x, y, BlendSize / 2 + 4);
}

// Averages the qualifying pixels around the pointer first and sets the dots afterwards, so the
// dots of one step share one colour and do not affect their own average. The next step does read
// them, which carries colour along the stroke.
void OL_Blend::BlendAt(Bitmap& bitmap, int x, int y)
{
    Started = 1;
    const int n = std::max(BlendSize, 0);
    const uint32_t whiteRaw = rasterpix::RawOf(bitmap, colour::White);
    const uint32_t blackRaw = rasterpix::RawOf(bitmap, colour::Black);
    const uint32_t penRaw = rasterpix::RawOf(bitmap, BlendPen.colour);
    const int code = bitmap.pixelFormat(), bytes = bitmap.bytesPerPixel();
    // Only the part of the square that lies in the plan is read.
    const int64_t x0 = std::max<int64_t>(int64_t(x) - n / 2, 0);
    // Both ends are included: size 20 at x = 100 reads 90 to 110, which is 21 columns, and at x =
    // 3 the range -7 to 13 is cut to 0 to 13. A square wholly outside gives an empty range.
    const int64_t x1 = std::min<int64_t>(int64_t(x) - n / 2 + n, int64_t(bitmap.width()) - 1);
    const int64_t y0 = std::max<int64_t>(int64_t(y) - n / 2, 0);
    const int64_t y1 = std::min<int64_t>(int64_t(y) - n / 2 + n, int64_t(bitmap.height()) - 1);
    uint64_t red = 0, green = 0, blue = 0, counted = 0;
    for (int64_t py = y0; py <= y1; ++py) {
        const uchar* row = bitmap.constScanLine(int(py));
        for (int64_t px = x0; px <= x1; ++px) {
            const uint32_t raw = rawpixel::read(row, int(px), bytes);
            // Compares raw values, so a colour that the bitmap stores just like white, black or
            // the pen colour is treated as that colour.
            if ((raw == whiteRaw && IncludeWhite == 0) || (raw == blackRaw && IncludeBlack == 0) ||
                (raw == penRaw && IncludeCurrent != 1))
                continue;
            const Colour c = rawpixel::toColour(raw, code);
            red += c & 0xFF;
            green += (c >> 8) & 0xFF;
            blue += (c >> 16) & 0xFF;
            ++counted;
        }
    }
    // With nothing counted the step changes neither bitmap nor record, and the divisions below
    // cannot divide by zero.
    if (counted == 0)
        return;
    // Red sits in the lowest byte, then green, then blue. The division rounds down, so a red sum
    // of 500 over 3 pixels gives 166, and no average exceeds 255.
    const Colour average = Colour(red / counted) | Colour(green / counted) << 8 | Colour(blue / counted) << 16;
    const uint32_t averageRaw = rasterpix::RawOf(bitmap, average);
    for (int k = 0; k < Density; ++k) {
        const int dx = scatter(x, BlendSize);
        const int dy = scatter(y, BlendSize);
        bitmap.canvas().setPixel(dx, dy, average);
        appendDot(dx, dy, averageRaw);
        // The bounds hold every dot, so that repaints and hit tests find it.
        IncludePoint(add(dx, -DotMargin), add(dy, -DotMargin));
        IncludePoint(add(dx, DotMargin), add(dy, DotMargin));
    }
}

// Leaves the bounds alone, unlike the spray's version, so the caller must widen them: BlendAt does
// it for each dot, AddZoomPixel with the visible area.
void OL_Blend::appendDot(int x, int y, uint32_t raw)
{
    recorded::MakeRoom(Capacity, DotCount, {&DotX, &DotY, &DotColour});
    DotX[size_t(DotCount)] = x;
    DotY[size_t(DotCount)] = y;
    // The signed column only carries the bits; Draw casts them back to unsigned.
    DotColour[size_t(DotCount)] = int32_t(raw);
    ++DotCount;
}

// ---------------------------------------------------------------------------
// OL_Zoom

OL_Zoom::OL_Zoom() { KindName = QStringLiteral("Zoom"); }

void OL_Zoom::StartAt(Bitmap& bitmap, int, int) { PrepareZoom(bitmap); }

// Empties the record and sets FirstPixel, so the next AddZoomPixel replaces the bounds and does
// not widen old ones.
void OL_Zoom::PrepareZoom(Bitmap& bitmap)
{
    DotCount = 0;
    recorded::Reset(Capacity, {&DotX, &DotY, &DotColour});
    ZoomPixelBytes = BytesPerPixel(bitmap);
    FirstPixel = 1;
}

void OL_Zoom::AddZoomPixel(Bitmap& bitmap, int x, int y, Colour colour, const QRect& visible)
{
    const uint32_t raw = rasterpix::RawOf(bitmap, colour);
    // The bounds follow the visible area and not the pixel. If the view goes from columns 0 to 50
    // to columns 100 to 150 between two pixels, they end up spanning 0 to 150.
    if (FirstPixel == 1) {
        SetBounds(visible);
        FirstPixel = 0;
    } else {
        IncludePoint(visible.left(), visible.top());
        IncludePoint(visible.right(), visible.bottom());
    }
    // Just records the pixel; setting it in the plan is left to the caller.
    appendDot(x, y, raw);
}
