// GPS outlines: surveyed degrees converted to pixels at the drawing's scale,
// converted again when the scale changes, refused when damaged.
#include "ItemTestSupport.h"

#include "drawing/items/GpsData.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawingData.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Real6.h"
#include "platform/Stream.h"

#include "support/ScriptedUi.h"
#include "support/TestHome.h"
#include "support/TestFiles.h"
#include "support/TestPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace itemtest;

namespace {

// The conversion by hand: degrees to feet to pixels at 1 : den.
int64_t byHand(long double km, double degrees, int den)
{
    // For 75.4 km a degree and 0.0001 degrees at 1 : 100: 7.54 m is 296.85 inches, 2.97 on paper,
    // and 284.98 pixels at 96 to the inch, rounded to 285. The factor passes through real6::round
    // first, because Real6 precision can alter the last digits.
    return int64_t(std::nearbyint(real6::round(km) * 1000 * degrees * 39.37L / 12 * 12 / den * 96));
}

std::unique_ptr<OL_GPSData> outline(Bitmap& plan, int den)
{
    auto gps = std::make_unique<OL_GPSData>();
    // Resolution and ratio come first, since StartGps and AddGps convert the degrees with them at
    // once.
    gps->ScreenPpi = 96;
    gps->RatioNum = 1;
    gps->RatioDen = den;
    EXPECT_TRUE(gps->StartGps(plan, pen(Red, 1), 0.0001, 0.0001));
    EXPECT_TRUE(gps->AddGps(plan, false, 0.0009, 0.0002));
    EXPECT_TRUE(gps->AddGps(plan, false, 0.0005, 0.0008));
    // The closing call: its zeros are not used, the first point is repeated instead, which makes
    // four points out of three surveyed ones.
    EXPECT_TRUE(gps->AddGps(plan, true, 0, 0));
    return gps;
}

// Overwrites eight bytes in place, lowest byte first whatever the host's order, so the record
// keeps its length and the fields behind it do not move.
void putF64(QByteArray& b, int at, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + i] = char((bits >> (8 * i)) & 0xFF);
}

} // namespace

TEST(GpsData, ConvertsDegreesToPixelsAtTheRatio)
{
    OL_GPSData gps;
    gps.ScreenPpi = 96;
    const auto p = gps.ToPixels(0.001, 0.001);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x(), 284976);  // round(75.4 x 39.37 x 96)
    EXPECT_EQ(p->y(), 419527);  // round(111.0 x 39.37 x 96)
    gps.SwapXY = 1;
    EXPECT_EQ(gps.ToPixels(0.001, 0.001), QPoint(419527, 284976));
    gps.SwapXY = 0;
    // A ratio of 0 converts at 1 : 100.
    gps.RatioNum = 0;
    gps.RatioDen = 0;
    // The values above divided by 100 and rounded: 2849.76 gives 2850 and 4195.27 gives 4195.
    EXPECT_EQ(gps.ToPixels(0.001, 0.001), QPoint(2850, 4195));
    EXPECT_FALSE(gps.ToPixels(std::numeric_limits<double>::quiet_NaN(), 0).has_value());
    // About 2.8e17 pixels, far beyond a 32-bit coordinate, so there is no result rather than a
    // wrapped one.
    EXPECT_FALSE(gps.ToPixels(1e9, 0).has_value());
}

TEST(GpsData, OutlineIsClosedAndReconvertedAfterAScaleChange)
{
    Bitmap plan(400, 400, pixfmt::Bits24);
    auto gps = outline(plan, 100);
    ASSERT_EQ(gps->PointCount, 4);
    EXPECT_EQ(gps->PointsX[0], byHand(75.4L, 0.0001, 100));
    EXPECT_EQ(gps->PointsY[2], byHand(111.0L, 0.0008, 100));
    EXPECT_EQ(gps->PointsX[3], gps->PointsX[0]);  // closed on its first point
    EXPECT_EQ(gps->PointsY[3], gps->PointsY[0]);
    EXPECT_EQ(gps->GpsX[3], gps->GpsX[0]);
    EXPECT_EQ(gps->DependsOn(), Dependence::Scale);

    gps->MoveBy(plan, 7, -3);
    EXPECT_EQ(gps->OffsetX, 7);
    EXPECT_EQ(gps->OffsetY, -3);
    // The outline is already at 1 : 100, and an unchanged ratio reports false.
    EXPECT_FALSE(gps->RescaleGps(1, 100, 2));
    ASSERT_TRUE(gps->RescaleGps(1, 200, 2));
    const double xs[] = {0.0001, 0.0009, 0.0005, 0.0001};
    const double ys[] = {0.0001, 0.0002, 0.0008, 0.0001};
    int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The points are computed afresh from the degrees, and the move is added afterwards in
        // whole pixels. The offset of 7 is therefore not halved along with the scale.
        EXPECT_EQ(gps->PointsX[size_t(i)], byHand(75.4L, xs[i], 200) + 7);
        EXPECT_EQ(gps->PointsY[size_t(i)], byHand(111.0L, ys[i], 200) - 3);
        minX = std::min(minX, gps->PointsX[size_t(i)]);
        maxX = std::max(maxX, gps->PointsX[size_t(i)]);
        minY = std::min(minY, gps->PointsY[size_t(i)]);
        maxY = std::max(maxY, gps->PointsY[size_t(i)]);
    }
    EXPECT_EQ(gps->Bounds(), QRect(QPoint(minX - 6, minY - 6), QPoint(maxX + 6, maxY + 6)));

    // Through the list's refresh, from the drawing's scale.
    O_Scale scale(96);
    scale.setRatio(1, 400);
    OL_DrawItemList list;
    list.Attach(nullptr, nullptr, nullptr, &scale);
    // The list takes ownership below, so the plain pointer is fetched before the move and is good
    // only as long as the list keeps the item.
    OL_GPSData* raw = gps.get();
    list.Add(std::move(gps), false);
    list.RefreshDependents(plan);
    EXPECT_EQ(raw->RatioDen, 400);
    EXPECT_EQ(raw->PointsX[1], byHand(75.4L, 0.0009, 400) + 7);
    Bitmap drawn(400, 400, pixfmt::Bits24);
    list.RenderAll(drawn);
    // At 1 : 400 the first point falls on (71 + 7, 105 - 3) = (78, 102), inside the bitmap. At 1 :
    // 100 its y would be about 420, below the last row.
    EXPECT_EQ(at(drawn, raw->PointsX[0], raw->PointsY[0]), Red);
}

// A drawing scale at which a stored coordinate no longer converts is not
// taken: the outline would be saved with coordinates its reader refuses.
TEST(GpsData, AScaleAtWhichACoordinateCannotBeDrawnLeavesTheOutlineAsItWas)
{
    Bitmap plan(400, 400, pixfmt::Bits24);
    auto gps = outline(plan, 100);
    // 50 degrees are about 142 million pixels at 1 : 100, which fits in 32 bits, but about 14
    // billion at 1 : 1, which does not.
    gps->GpsX[1] = 50;  // far, but drawable at 1 : 100
    const QByteArray before = gps->SaveToStream()->bytes();
    EXPECT_FALSE(gps->RescaleGps(1, 1, 2));
    EXPECT_EQ(gps->RatioNum, 1);
    EXPECT_EQ(gps->RatioDen, 100);
    // A refusal must not leave a half-converted outline behind, so the whole record is compared
    // and not just the ratio.
    EXPECT_EQ(gps->SaveToStream()->bytes(), before);
    MemoryStream s(before);
    OL_DrawItemList list;
    EXPECT_NE(list.ReadObjectRecord(s, nullptr), nullptr);
    // A scale at which everything converts is still taken.
    EXPECT_TRUE(gps->RescaleGps(1, 200, 2));
    EXPECT_EQ(gps->RatioDen, 200);
}

// An outline moved to the very end of the coordinates keeps bounds that
// end there too.
TEST(GpsData, BoundsOfAnOutlineAtTheEndOfTheCoordinatesStayThere)
{
    Bitmap plan(400, 400, pixfmt::Bits24);
    for (const int32_t end : {INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(end);
        auto gps = outline(plan, 100);
        // Zero degrees convert to pixel 0 at any ratio, so the position of each point is the
        // offset alone.
        std::fill(gps->GpsX.begin(), gps->GpsX.end(), 0.0);
        std::fill(gps->GpsY.begin(), gps->GpsY.end(), 0.0);
        gps->OffsetX = end;
        gps->OffsetY = end;
        // The fields were set directly, so the points and bounds are not recomputed until a
        // rescale to a different ratio.
        ASSERT_TRUE(gps->RescaleGps(1, 200, 2));
        EXPECT_EQ(gps->PointsX[0], end);
        // The bounds grow by 6 on each side. On the outer side that would overflow, so they stop
        // at the limit itself: INT32_MIN to INT32_MIN + 6, not a wrapped value.
        const QRect expected = end < 0 ? QRect(QPoint(INT32_MIN, INT32_MIN), QPoint(INT32_MIN + 6, INT32_MIN + 6))
                                       : QRect(QPoint(INT32_MAX - 6, INT32_MAX - 6), QPoint(INT32_MAX, INT32_MAX));
        EXPECT_EQ(gps->Bounds(), expected);
    }
}

TEST(GpsData, RecordsWhoseCoordinatesCannotBeDrawnAreRefused)
{
    Bitmap plan(400, 400, pixfmt::Bits24);
    auto gps = outline(plan, 100);
    const QByteArray good = gps->SaveToStream()->bytes();
    const int n = gps->PointCount;
    // The record ends with one pair of doubles more than there are points: 4 points give 5 pairs,
    // 80 bytes from the end.
    const int pairsAt = good.size() - (n + 1) * 16;
    // The fixed fields stand right before the pairs. The ratio begins 8 bytes into them, its
    // second number 4 bytes further on.
    const int ratioAt = pairsAt - OL_GPSData::FieldsBytes + 8;
    {
        // The undamaged record must load, so that a refusal below can be put down to the damage.
        MemoryStream s(good);
        OL_DrawItemList list;
        auto back = list.ReadObjectRecord(s, nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->SaveToStream()->bytes(), good);
    }
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    // A pair is x then y, 8 bytes each: pairsAt + 8 is the first y, pairsAt + 16 the second x, and
    // pairsAt + n * 16 the spare pair, which is checked although it is no point of the outline.
    const std::vector<Case> cases = {
        {"not a number", [&](QByteArray& b) { putF64(b, pairsAt + 16, std::numeric_limits<double>::quiet_NaN()); }},
        {"infinite", [&](QByteArray& b) { putF64(b, pairsAt + 8, std::numeric_limits<double>::infinity()); }},
        {"beyond 32 bits", [&](QByteArray& b) { putF64(b, pairsAt, 1e6); }},
        {"spare entry beyond 32 bits", [&](QByteArray& b) { putF64(b, pairsAt + n * 16, -1e7); }},
        {"ratio 1 : 1 makes 50 degrees too far", [&](QByteArray& b) {
             putI32(b, ratioAt + 4, 1);
             putF64(b, pairsAt, 50);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = good;
        c.damage(bytes);
        MemoryStream s(bytes);
        OL_DrawItemList list;
        EXPECT_THROW(list.ReadObjectRecord(s, nullptr), StreamError);
    }

    // In a drawing, such a record makes the drawing unreadable.
    TestHome home;
    ScriptedUi ui;
    O_Scale scale(96);
    OL_DrawItemList objects;
    O_ImageList images;
    Bitmap drawingPlan(400, 400);
    OL_DrawingData data;
    data.SetParts(&objects, &images, &drawingPlan, &scale);
    data.Prepare(home.path(), false);
    auto inDrawing = outline(drawingPlan, 100);
    // Taken before the item is moved into the list, to find its bytes again in the drawing's
    // stream.
    const QByteArray record = inDrawing->SaveToStream()->bytes();
    objects.Add(std::move(inDrawing), false);
    QByteArray stream = data.WriteStream(false)->bytes();
    // The record has to appear unaltered in the stream, otherwise the position computed from it
    // would be meaningless.
    ASSERT_GE(stream.indexOf(record), 0);
    const int at = int(stream.indexOf(record)) + record.size() - 8;  // the spare pair's y
    putF64(stream, at, std::numeric_limits<double>::infinity());
    OL_DrawItemList otherObjects;
    O_ImageList otherImages;
    Bitmap otherPlan;
    OL_DrawingData other;
    other.SetParts(&otherObjects, &otherImages, &otherPlan, &scale);
    other.Prepare(home.path(), false);
    MemoryStream in(stream);
    const DrawingResult read = other.ReadStream(in, DrawingReadOptions{}, true, false);
    // Unlike ReadObjectRecord, which throws, reading a whole drawing reports the bad record
    // through its result.
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Message(), QStringLiteral("Invalid File Format"));
}
