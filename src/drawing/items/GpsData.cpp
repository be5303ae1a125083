/*
 * Keeps a closed outline in two forms: the degrees in GpsX and GpsY are the source, the inherited
 * PointsX and PointsY the pixels worked out from them. Starting, adding, loading and rescaling all
 * go through placed(), which converts with ToPixels() at the current ratio and then adds the move
 * offset. StartGps() has to come first, since AddGps() refuses while there are no points. The
 * coordinate arrays run one entry past the points, because saving writes PointCount + 1 pairs and
 * loading expects as many.
 */
#include "drawing/items/GpsData.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/items/ReferenceScale.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include <cmath>

OL_GPSData::OL_GPSData()
{
    KindName = QStringLiteral("GPS Data");
    ScreenPpi = real6::round(O_Scale::ScreenPixelsPerInch());
    // Rounded to the precision that writeReal6 stores, so the outline converts with the same
    // factors before saving and after loading.
    KmPerDegreeX = real6::round(DefaultKmPerDegreeX);
    KmPerDegreeY = real6::round(DefaultKmPerDegreeY);
    GpsX.assign(size_t(Capacity) + 1, 0.0);
    GpsY.assign(size_t(Capacity) + 1, 0.0);
}

std::unique_ptr<MemoryStream> OL_GPSData::SaveToStream() const
{
    auto s = OL_ClosedFreeHand::SaveToStream();
    itemgeo::WriteI32s(*s, {OffsetX, OffsetY, RatioNum, RatioDen});
    s->writeU8(FixedPoints);
    s->writeReal6(KmPerDegreeX);
    s->writeReal6(KmPerDegreeY);
    s->writeU8(SwapXY);
    // PointCount is included, so an outline of 3 points writes 4 pairs, or 64 bytes. An entry the
    // arrays do not hold is written as 0.0, which keeps the record at the length the loader counts
    // on.
    for (int i = 0; i <= PointCount; ++i) {
        const size_t n = size_t(i);
        s->writeF64(n < GpsX.size() ? GpsX[n] : 0.0);
        s->writeF64(n < GpsY.size() ? GpsY[n] : 0.0);
    }
    return s;
}

void OL_GPSData::LoadFromStream(Stream& s)
{
    OL_ClosedFreeHand::LoadFromStream(s);
    itemgeo::ReadI32s(s, {&OffsetX, &OffsetY, &RatioNum, &RatioDen});
    FixedPoints = s.readU8();
    KmPerDegreeX = s.readReal6();
    KmPerDegreeY = s.readReal6();
    SwapXY = s.readU8();
    const int64_t pairs = int64_t(PointCount) + 1;
    // Tested before the vectors are allocated, so a damaged point count cannot ask for more memory
    // than the stream could fill. The product is taken in 64 bits and does not overflow.
    if (pairs * PairBytes > s.remaining())
        throw StreamError("GPS coordinates cut short");
    std::vector<double> xs(size_t(pairs), 0.0), ys(size_t(pairs), 0.0);
    for (int64_t i = 0; i < pairs; ++i) {
        xs[size_t(i)] = s.readF64();
        ys[size_t(i)] = s.readF64();
    }
    GpsX = std::move(xs);
    GpsY = std::move(ys);
    // Every coordinate must convert, also the spare entry, so that a later
    // rescaling can never meet one that does not.
    for (int64_t i = 0; i < pairs; ++i)
        if (!placed(GpsX[size_t(i)], GpsY[size_t(i)]))
            throw StreamError("GPS coordinates outside what can be drawn");
    if (PointCount > 0) {
        StartX = PointsX[0];
        StartY = PointsY[0];
    }
}

std::optional<QPoint> OL_GPSData::ToPixels(double gx, double gy) const
{
    if (!std::isfinite(gx) || !std::isfinite(gy))
        return std::nullopt;
    const auto [num, den] = refscale::ConversionRatio(RatioNum, RatioDen);
    // Kilometres become metres, then inches (39.37 to the metre), then feet; the lines below go
    // back to inches, apply the ratio and multiply by pixels per inch. With 111 km per degree,
    // 0.001 degrees is 111 m or about 4370 inches; at a ratio of 1/1000 and 96 pixels per inch
    // that gives 419.5, so pixel 420.
    const long double feetX = KmPerDegreeX * 1000 * (long double)gx * 39.37L * (1.0L / 12);
    const long double feetY = KmPerDegreeY * 1000 * (long double)gy * 39.37L * (1.0L / 12);
    const auto px = refscale::RoundTo32(feetX * 12 * num / den * ScreenPpi);
    const auto py = refscale::RoundTo32(feetY * 12 * num / den * ScreenPpi);
    if (!px || !py)
        return std::nullopt;
    // The axes change places before placed() adds the offset, so OffsetX stays a horizontal
    // distance on the drawing whether or not they are swapped.
    return SwapXY == 1 ? QPoint(*py, *px) : QPoint(*px, *py);
}

std::optional<QPoint> OL_GPSData::placed(double gx, double gy) const
{
    const auto p = ToPixels(gx, gy);
    if (!p)
        return std::nullopt;
    // Added in 64 bits and refused when out of range; clamping would quietly put the point
    // somewhere else.
    const int64_t x = int64_t(p->x()) + OffsetX, y = int64_t(p->y()) + OffsetY;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
        return std::nullopt;
    return QPoint(int(x), int(y));
}

void OL_GPSData::storeCoordinates(int index, double gx, double gy)
{
    // Only GpsX is measured, so both arrays must always be resized together. They grow here and
    // never shrink.
    const size_t need = size_t(std::max(index, Capacity)) + 1;
    if (GpsX.size() < need) {
        GpsX.resize(need, 0.0);
        GpsY.resize(need, 0.0);
    }
    GpsX[size_t(index)] = gx;
    GpsY[size_t(index)] = gy;
}

bool OL_GPSData::StartGps(Bitmap& bitmap, const Pen& pen, double gx, double gy)
{
    // Converted before anything is changed, so a refused start leaves an existing outline and its
    // coordinates as they were.
    const auto p = placed(gx, gy);
    if (!p)
        return false;
    StartAt(bitmap, pen, p->x(), p->y());
    GpsX.assign(size_t(Capacity) + 1, 0.0);
    GpsY.assign(size_t(Capacity) + 1, 0.0);
    storeCoordinates(0, gx, gy);
    return true;
}

bool OL_GPSData::AddGps(Bitmap& bitmap, bool close, double gx, double gy)
{
    if (PointCount <= 0)
        return false;
    if (close) {
        // The closing point repeats the first point's degrees, not just its pixel, so the two
        // still coincide after a conversion at another ratio.
        gx = GpsX[0];
        gy = GpsY[0];
    }
    const auto p = placed(gx, gy);
    if (!p)
        return false;
    // Taken before AppendPoint adds the point, because the old count is the new point's slot: with
    // 3 points present the fourth belongs at index 3.
    const int index = PointCount;
    AppendPoint(bitmap, p->x(), p->y(), close, true);
    storeCoordinates(index, gx, gy);
    if (close)
        Inflate(4);
    return true;
}

void OL_GPSData::MoveBy(Bitmap& bitmap, int dx, int dy)
{
    // Rescaling starts again from the degrees, so without these sums it would put a moved outline
    // back at its unmoved place. The offset is in pixels and does not change with the ratio.
    OffsetX = itemgeo::add(OffsetX, dx);
    OffsetY = itemgeo::add(OffsetY, dy);
    OL_ClosedFreeHand::MoveBy(bitmap, dx, dy);
    if (PointCount > 0 && !isRemoved(0)) {
        StartX = PointsX[0];
        StartY = PointsY[0];
    }
}

Dependence OL_GPSData::DependsOn() const { return FixedPoints == 0 ? Dependence::Scale : Dependence::None; }

bool OL_GPSData::UpdateFromDrawingData(Bitmap& bitmap)
{
    return Scale && RescaleGps(Scale->numerator(), Scale->denominator(), bitmap.canvas().pen().width);
}

bool OL_GPSData::RescaleGps(int32_t num, int32_t den, int margin)
{
    if (num == RatioNum && den == RatioDen)
        return false;
    // A ratio at which a stored coordinate no longer converts is not taken:
    // the object would be saved with coordinates its reader refuses, and the
    // drawing could not be opened again. It stays as it is.
    const int32_t oldNum = RatioNum, oldDen = RatioDen;
    // placed() reads the ratio from these fields, so the new one has to be in place for the trial
    // and is put back if any coordinate fails.
    RatioNum = num;
    RatioDen = den;
    const size_t pairs = std::min(GpsX.size(), GpsY.size());
    // The entry at PointCount is tried too, since it is saved with the others and checked on
    // loading.
    for (size_t i = 0; i < pairs && i <= size_t(std::max(PointCount, 0)); ++i)
        if (!placed(GpsX[i], GpsY[i])) {
            RatioNum = oldNum;
            RatioDen = oldDen;
            return false;
        }
    int firstKept = -1;
    for (int i = 0; i < PointCount; ++i)
        if (!isRemoved(i)) {
            firstKept = i;
            break;
        }
    const int64_t m = std::max(margin, 0);
    bool haveBounds = false;
    for (int i = 0; i < PointCount; ++i) {
        if (isRemoved(i))
            continue;
        // The last point closes the outline, so it takes the coordinates of the first point still
        // kept. With 5 points of which 0 and 1 are removed, point 4 is converted from the
        // coordinates of point 2.
        const int source = (i == PointCount - 1 && firstKept >= 0) ? firstKept : i;
        const size_t n = size_t(source);
        // Coordinates that no longer convert at this ratio keep their pixel.
        if (const auto p = placed(GpsX[n], GpsY[n])) {
            PointsX[size_t(i)] = p->x();
            PointsY[size_t(i)] = p->y();
        }
        const int64_t x = PointsX[size_t(i)], y = PointsY[size_t(i)];
        // The first kept point replaces the old bounds and later ones widen them; otherwise an
        // outline that shrinks would keep its former, larger bounds.
        if (!haveBounds) {
            SetBounds(itemgeo::clamp32(x - m), itemgeo::clamp32(y - m), itemgeo::clamp32(x + m),
                      itemgeo::clamp32(y + m));
            haveBounds = true;
        } else {
            IncludePoint(itemgeo::clamp32(x - m), itemgeo::clamp32(y - m));
            IncludePoint(itemgeo::clamp32(x + m), itemgeo::clamp32(y + m));
        }
    }
    if (firstKept >= 0) {
        StartX = PointsX[size_t(firstKept)];
        StartY = PointsY[size_t(firstKept)];
    }
    Inflate(4);
    return true;
}
