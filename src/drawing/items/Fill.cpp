/*
 * Flood-fills from one point, keeps the horizontal runs that were found, and later repaints from
 * those runs without searching the bitmap again. A press goes through PrepareFill, which empties
 * the record and fixes the pen, and then FillAt, which chooses the raw target and fill values,
 * runs the span fill and stores its runs. Draw hands the stored runs to paintRuns, which FillAt
 * also uses to lay a pattern over the fresh fill. The pattern is looked up again at each painting,
 * and without one the runs are painted in a single colour.
 */
#include "drawing/items/Fill.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/items/RasterSupport.h"
#include "drawing/items/SpanFill.h"
#include "drawing/model/DrawRecords.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/RawPixels.h"
#include "platform/Bitmap.h"
#include "platform/RawPixels.h"
#include "platform/Stream.h"

#include <algorithm>

using itemgeo::add;

namespace {

// a / b rounded to the nearest integer, halves to the even neighbour
// (a >= 0, b > 0), exactly.
int64_t divideRounded(int64_t a, int64_t b)
{
    // Integer arithmetic keeps ties exact: 5 / 2 gives q = 2 with a tie and stays 2, while 7 / 2
    // gives q = 3 with a tie and becomes 4.
    const int64_t q = a / b, r = a % b;
    if (2 * r > b || (2 * r == b && (q & 1)))
        return q + 1;
    return q;
}

// The pattern in the bitmap's pixel format, so that its raw values can be
// written as they are.
class PatternPixels {
public:
    // A converted copy is made only when the formats differ; otherwise source_ points at the
    // caller's pattern, which must outlive this object. Since source_ may also point at the member
    // converted_, a copied PatternPixels would refer into the original.
    PatternPixels(const Bitmap& pattern, const Bitmap& target)
    {
        if (pattern.pixelFormat() != target.pixelFormat()) {
            converted_ = pattern;
            converted_.setPixelFormat(target.pixelFormat());
            source_ = &converted_;
        } else {
            source_ = &pattern;
        }
        bytes_ = source_->bytesPerPixel();
        white_ = rasterpix::RawOf(*source_, colour::White);
    }
    int width() const { return source_->width(); }
    int height() const { return source_->height(); }
    uint32_t white() const { return white_; }
    uint32_t at(int x, int y) const { return rawpixel::read(source_->constScanLine(y), x, bytes_); }

private:
    Bitmap converted_;
    const Bitmap* source_ = nullptr;
    int bytes_ = 1;
    uint32_t white_ = 0;
};

} // namespace

OL_Fill::OL_Fill()
{
    KindName = QStringLiteral("Fill");
    Movable = 1;
    Resizable = 0;
    PartlyErasable = 0;
    recorded::Reset(Capacity, {&RunX, &RunY, &RunLength});
}

// The limits are stored as left, right, top, bottom, unlike the left, top, right, bottom order
// used in the call to spanfill::Limits. LoadFromStream depends on this exact sequence.
std::unique_ptr<MemoryStream> OL_Fill::SaveToStream() const
{
    auto s = OL_DrawItem::SaveToStream();
    drawrecord::writePen(*s, FillPen);
    s->writeU8(LimitToRect);
    s->writeI32(LimitLeft);
    s->writeI32(LimitRight);
    s->writeI32(LimitTop);
    s->writeI32(LimitBottom);
    s->writeI32(PatternIndex);
    s->writeU8(MapColour);
    s->writeU8(ClearArea);
    s->writeU8(ScalePattern);
    s->writeI32(PatternSize);
    recorded::Write(*s, RunCount, {&RunX, &RunY, &RunLength});
    return s;
}

void OL_Fill::LoadFromStream(Stream& s)
{
    OL_DrawItem::LoadFromStream(s);
    FillPen = drawrecord::readPen(s);
    LimitToRect = s.readU8();
    LimitLeft = s.readI32();
    LimitRight = s.readI32();
    LimitTop = s.readI32();
    LimitBottom = s.readI32();
    PatternIndex = s.readI32();
    MapColour = s.readU8();
    ClearArea = s.readU8();
    ScalePattern = s.readU8();
    PatternSize = s.readI32();
    RunCount = recorded::Read(s, Capacity, {&RunX, &RunY, &RunLength});
    // A pointer from before the load could belong to another PatternIndex, so it is dropped until
    // the image list is asked again.
    PatternBitmap = nullptr;
}

void OL_Fill::MoveBy(Bitmap&, int dx, int dy)
{
    for (int i = 0; i < RunCount; ++i) {
        RunX[size_t(i)] = add(RunX[size_t(i)], dx);
        RunY[size_t(i)] = add(RunY[size_t(i)], dy);
    }
    itemgeo::ShiftBounds(*this, dx, dy);
}

// When there is no pattern, index is left unchanged.
bool OL_Fill::UsesImage(int& index) const
{
    if (PatternIndex < 0)
        return false;
    index = PatternIndex;
    return true;
}

void OL_Fill::SetImageList(O_ImageList* list)
{
    imageList_ = list;
    PatternBitmap = list && PatternIndex != -1 ? list->ImageByIndex(PatternIndex) : nullptr;
}

bool OL_Fill::HasPattern()
{
    // The lookup is repeated because the list's contents may have changed since the last painting.
    // Without a list, PatternBitmap is used as it stands.
    if (imageList_)
        PatternBitmap = PatternIndex != -1 ? imageList_->ImageByIndex(PatternIndex) : nullptr;
    return PatternBitmap && !PatternBitmap->isEmpty();
}

int OL_Fill::PatternCoordinate(int64_t v, int extent) const
{
    if (extent <= 0)
        return 0;
    if (ScalePattern == 1) {
        // With an extent of 8 at 50 percent, scaled is 4, and v = 5 maps to 5 * 8 / 4 = 10, which
        // tiles to 2. The lower limit of 1 prevents a division by zero: 8 at 1 percent would
        // otherwise round to 0.
        const int64_t p = std::clamp<int64_t>(PatternSize, MinPatternSize, MaxPatternSize);
        const int64_t scaled = std::max<int64_t>(divideRounded(int64_t(extent) * p, 100), 1);
        v = divideRounded(std::max<int64_t>(v, 0) * extent, scaled);
    }
    // Wrapping comes after scaling, since the scaled value can reach or pass the extent. Negative
    // input ends at 0 and is not tiled.
    if (v >= extent)
        v %= extent;
    return int(std::max<int64_t>(v, 0));
}

void OL_Fill::StartAt(Bitmap& bitmap, int x, int y)
{
    PrepareFill(bitmap, bitmap.canvas().pen());
    FillAt(bitmap, x, y);
}

void OL_Fill::PrepareFill(Bitmap& bitmap, const Pen& pen)
{
    RunCount = 0;
    recorded::Reset(Capacity, {&RunX, &RunY, &RunLength});
    FillPen = pen;
    // The canvas gets the same pen, so its colour and FillPen agree when FillAt starts.
    bitmap.canvas().setPen(FillPen);
    PixelBytes = BytesPerPixel(bitmap);
}

void OL_Fill::appendRun(int32_t x, int32_t y, int32_t length)
{
    recorded::MakeRoom(Capacity, RunCount, {&RunX, &RunY, &RunLength});
    RunX[size_t(RunCount)] = x;
    RunY[size_t(RunCount)] = y;
    RunLength[size_t(RunCount)] = length;
    ++RunCount;
}

void OL_Fill::FillAt(Bitmap& bitmap, int x, int y)
{
    SetBoundsToPoint(x, y);
    PixelBytes = BytesPerPixel(bitmap);
    const bool pattern = HasPattern();
    spanfill::Setup setup;
    // In clear mode the target is the pen colour, which bounds the area, and the pressed pixel's
    // own colour is not consulted. Otherwise the target is the colour found under the press, so
    // this must be read before anything is painted.
    setup.clearMode = ClearArea == 1;
    if (setup.clearMode) {
        setup.target = rasterpix::RawOf(bitmap, FillPen.colour);
        setup.fill = rasterpix::RawOf(bitmap, colour::White);
    } else {
        setup.target = rasterpix::RawOf(bitmap, bitmap.canvas().pixel(x, y));
        setup.fill = rasterpix::RawOf(bitmap, FillPen.colour);
    }
    // The comparison uses raw values, because those are what the span fill sees in the bitmap.
    if (pattern && setup.target == setup.fill) {
        // The pattern needs a fill value that differs from the area: black,
        // or white on a black area; the pen keeps that colour.
        FillPen.colour = colour::Black;
        if (rasterpix::RawOf(bitmap, bitmap.canvas().pixel(x, y)) == rasterpix::RawOf(bitmap, colour::Black))
            FillPen.colour = colour::White;
        setup.fill = rasterpix::RawOf(bitmap, FillPen.colour);
        bitmap.canvas().setPenColour(FillPen.colour);
    }
    setup.limits = spanfill::Limits(bitmap, LimitToRect == 1, LimitLeft, LimitTop, LimitRight, LimitBottom);

    std::vector<spanfill::Run> runs;
    spanfill::Fill(bitmap, setup, x, y, runs);
    // Both ends of each run widen the bounds set at the press point. If no run is found, the
    // bounds remain that point, enlarged by the final Inflate.
    for (const spanfill::Run& r : runs) {
        appendRun(r.x, r.y, r.length);
        IncludePoint(r.x, r.y);
        IncludePoint(r.x + r.length, r.y);
    }
    if (pattern) {
        KindName = QStringLiteral("Pattern");
        // The span fill has just covered the runs with the fill value. Each pixel therefore gets
        // the target value back first; otherwise the fill colour would show wherever the pattern
        // is white.
        paintRuns(bitmap, QRect(0, 0, bitmap.width(), bitmap.height()), rasterpix::RawOf(bitmap, FillPen.colour),
                  true, setup.target);
    } else {
        KindName = QStringLiteral("Fill");
    }
    Inflate(3);
}

void OL_Fill::Draw(Bitmap& bitmap, bool clipped, int left, int top, int right, int bottom)
{
    BeginDraw(bitmap, false, left, top, right, bottom);
    bitmap.canvas().setPen(FillPen);
    PixelBytes = BytesPerPixel(bitmap);
    const uint32_t colourRaw = rasterpix::RawOf(bitmap, ClearArea == 1 ? colour::White : FillPen.colour);
    QRect area(0, 0, bitmap.width(), bitmap.height());
    // The clip grows by one pixel on each side, and intersecting it with the bitmap keeps the
    // direct pixel writes within its rows and columns.
    if (clipped)
        area &= QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1));
    // Nothing is restored on a redraw: white pattern pixels leave whatever has been drawn beneath
    // them.
    if (!area.isEmpty())
        paintRuns(bitmap, area, colourRaw, false, 0);
    EndDraw(bitmap);
}

void OL_Fill::paintRuns(Bitmap& bitmap, const QRect& area, uint32_t colourRaw, bool restore, uint32_t restoreRaw)
{
    bitmap.endPaint();
    if (!HasPattern()) {
        for (int i = 0; i < RunCount; ++i)
            rasterpix::ClipRun(area, RunX[size_t(i)], RunY[size_t(i)], RunLength[size_t(i)],
                               [&](int x0, int x1) { rasterpix::FillRow(bitmap, RunY[size_t(i)], x0, x1, colourRaw); });
        return;
    }
    // Built once for all runs, as a format conversion copies the whole pattern.
    const PatternPixels pattern(*PatternBitmap, bitmap);
    const int bytes = bitmap.bytesPerPixel();
    for (int i = 0; i < RunCount; ++i) {
        const int y = RunY[size_t(i)];
        rasterpix::ClipRun(area, RunX[size_t(i)], y, RunLength[size_t(i)], [&](int x0, int x1) {
            uchar* row = bitmap.scanLine(y);
            // Coordinates count from the bitmap's origin and not from the run's start, so the
            // tiles line up across runs. The pattern row is the same for the whole run and is
            // computed once.
            const int py = PatternCoordinate(y, pattern.height());
            for (int x = x0; x <= x1; ++x) {
                if (restore)
                    rawpixel::write(row, x, bytes, restoreRaw);
                const uint32_t p = pattern.at(PatternCoordinate(x, pattern.width()), py);
                // White in the pattern counts as transparent. With MapColour at 1 the pattern acts
                // as a stencil: its other pixels all take colourRaw instead of their own value.
                if (p != pattern.white())
                    rawpixel::write(row, x, bytes, MapColour == 1 ? colourRaw : p);
            }
        });
    }
}
