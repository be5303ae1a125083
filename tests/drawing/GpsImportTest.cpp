// GPS outlines made from a point file's records: the points counted from the
// file's smallest coordinates, north up unless rotated, one outline for each
// item the user accepts, combined when asked.
#include "ItemTestSupport.h"

#include "drawing/items/GpsData.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/GpsImport.h"
#include "drawing/model/GpsPointFile.h"
#include "drawing/model/Scale.h"
#include "platform/Bitmap.h"
#include "platform/Real6.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace itemtest;

namespace {

// The read is checked with EXPECT, so a file that fails to parse marks the test as failed but
// still returns whatever records came back, and the caller carries on with them.
std::vector<gpsfile::Record> records(const QByteArray& text)
{
    const gpsfile::ReadResult r = gpsfile::ReadPoints(text);
    EXPECT_TRUE(r.Ok()) << r.Error.toStdString();
    return r.Records;
}

// Degrees to plan pixels by hand: km per degree x 1000 m x 39.37 inches,
// at 1 : den, at the screen's pixels per inch.
int pixelsByHand(long double km, double degrees, int den)
{
    // Both the resolution and the km figure are rounded to Real6 before multiplying, because the
    // results are compared for exact equality. At 96 pixels per inch and 1 : 10000, 0.001 degree
    // at 75.4 km per degree is 75.4 m, or 2968.5 inches, or 0.29685 inch on the plan: 28.498
    // pixels, which rounds to 28.
    const long double ppi = real6::round(O_Scale::ScreenPixelsPerInch());
    return int(std::nearbyint(real6::round(km) * 1000 * degrees * 39.37L / den * ppi));
}

struct GpsPlan {
    GpsPlan() : plan(300, 300, pixfmt::Bits24), scale(96)
    {
        scale.setRatio(1, 10000);
        // Painting the still empty list first gives the plan the same background that RenderAll
        // gives a new bitmap. Without it the later pixel comparison would also differ outside the
        // outline.
        list.RenderAll(plan);
        Pen pen;
        pen.colour = 0xFF0000;
        pen.width = 1;
        // The import gets no pen as an argument; the outline test later counts pixels of this
        // colour on the plan.
        plan.canvas().setPen(pen);
    }
    // Parses the text and imports it into this plan and list, which keep what earlier calls or the
    // test itself put there. Unless a test passes its own callback, every item is accepted.
    GpsImportResult import(const QByteArray& text, const GpsImportSettings& settings,
                           std::function<bool(int)> include = [](int) { return true; })
    {
        return ImportGpsRecords(records(text), settings, plan, list, scale, include);
    }
    // The cast is to a reference, so an item of another type throws std::bad_cast instead of being
    // read as an outline. The index has to be one the list holds.
    OL_GPSData& outline(int index) { return dynamic_cast<OL_GPSData&>(*list.Item(index)); }

    Bitmap plan;
    OL_DrawItemList list;
    O_Scale scale;
};

// Three points around 150 E, 33 S: x from 150.000 to 150.002, y from
// -33.002 to -33.000; the first point is neither the smallest nor the largest.
const QByteArray kSouthEast = "header,site,1\r\n"
                              "data,150.001,-33.000\r\n"
                              "data,150.000,-33.001\r\n"
                              "data,150.002,-33.002\r\n";

TEST(GpsPointConversion, CountsFromTheSmallestCoordinatesWithNorthUpUnlessRotated)
{
    const std::vector<gpsfile::Record> rs = records(kSouthEast);
    const std::optional<GpsExtents> e = GpsExtentsOf(rs);
    // ASSERT rather than EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(e.has_value());
    EXPECT_NEAR(e->MinX, 150.000, 1e-9);
    EXPECT_NEAR(e->MaxX, 150.002, 1e-9);
    EXPECT_NEAR(e->MinY, -33.002, 1e-9);
    EXPECT_NEAR(e->MaxY, -33.000, 1e-9);

    const struct {
        bool rotate;
        QPointF expected[3];
    } cases[] = {
        // x - 150.000, -33.000 - y: the northernmost point at the top.
        {false, {{0.001, 0.000}, {0.000, 0.001}, {0.002, 0.002}}},
        // x - 150.000, y + 33.002.
        {true, {{0.001, 0.002}, {0.000, 0.001}, {0.002, 0.000}}},
    };
    for (const auto& c : cases) {
        GpsPointConversion conversion(*e, c.rotate);
        int i = 0;
        for (const gpsfile::Record& r : rs) {
            // The header record is in the vector too. Skipping it before i is advanced keeps i in
            // step with the three expected points.
            if (r.Kind != gpsfile::RecordKind::Data)
                continue;
            const QPointF p = conversion.Convert(r.X, r.Y);
            EXPECT_NEAR(p.x(), c.expected[i].x(), 1e-9) << "rotate " << c.rotate << " point " << i;
            EXPECT_NEAR(p.y(), c.expected[i].y(), 1e-9) << "rotate " << c.rotate << " point " << i;
            ++i;
        }
    }
}

TEST(GpsPointConversion, ExtentsStartFromTheFirstPointNotFromThePlan)
{
    // Coordinates all beyond any plan width, and all below 0: the extents are
    // those of the points alone.
    const std::vector<gpsfile::Record> far = records("header,a,b\rdata,5000,7000\rdata,5003,7001\r");
    const std::optional<GpsExtents> e1 = GpsExtentsOf(far);
    ASSERT_TRUE(e1.has_value());
    // Exact comparison is fine here: whole numbers of this size have exact double values, unlike
    // the thousandths of a degree above.
    EXPECT_EQ(e1->MinX, 5000);
    EXPECT_EQ(e1->MinY, 7000);

    const std::vector<gpsfile::Record> west = records("header,a,b\rdata,-3,-40\rdata,-1,-42\r");
    const std::optional<GpsExtents> e2 = GpsExtentsOf(west);
    ASSERT_TRUE(e2.has_value());
    EXPECT_EQ(e2->MaxX, -1);
    EXPECT_EQ(e2->MaxY, -40);
    GpsPointConversion conversion(*e2, false);
    EXPECT_EQ(conversion.Convert(-3, -40), QPointF(0, 0));
    // With x from -3 to -1 and y from -42 to -40, x gives -1 + 3 = 2 and y, counted down from the
    // top, gives -40 + 42 = 2.
    EXPECT_EQ(conversion.Convert(-1, -42), QPointF(2, 2));

    EXPECT_FALSE(GpsExtentsOf({}).has_value());
}

TEST(GpsImport, MakesOneClosedOutlineAtTheScaleFromTheDialogsSettings)
{
    for (const bool rotate : {false, true}) {
        SCOPED_TRACE(rotate ? "rotated" : "north up");
        GpsPlan p;
        GpsImportSettings settings;
        settings.Rotate = rotate;
        settings.Dynamic = false;
        settings.Lock = true;
        settings.GroupNo = 3;
        int asked = 0;
        const GpsImportResult r = p.import(kSouthEast, settings, [&](int item) {
            // Item numbers start at 1, and advancing the counter inside the comparison checks the
            // number and the order of the calls together.
            EXPECT_EQ(item, ++asked);
            return true;
        });
        ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(r.Added, 1);
        ASSERT_EQ(p.list.Count(), 1);
        OL_GPSData& o = p.outline(0);
        EXPECT_EQ(o.Locked, 1);
        EXPECT_EQ(o.GroupNo, 3);
        EXPECT_EQ(o.FixedPoints, 1);
        EXPECT_EQ(o.SwapXY, rotate ? 1 : 0);
        EXPECT_EQ(o.RatioNum, 1);
        EXPECT_EQ(o.RatioDen, 10000);
        // The test sets neither distance, so these are the values the import uses by default, held
        // with Real6 precision.
        EXPECT_EQ(o.KmPerDegreeX, real6::round(75.4L));
        EXPECT_EQ(o.KmPerDegreeY, real6::round(111.0L));
        // Three points and the closing one back on the first.
        ASSERT_EQ(o.PointCount, 4);
        const double gx[] = {0.001, 0.000, 0.002};
        const double gy[] = {rotate ? 0.002 : 0.000, 0.001, rotate ? 0.000 : 0.002};
        for (int i = 0; i < 4; ++i) {
            // Index 3 wraps to 0, so the closing point is checked against the first one.
            const int k = i % 3;
            EXPECT_NEAR(o.GpsX[size_t(i)], gx[k], 1e-9) << i;
            EXPECT_NEAR(o.GpsY[size_t(i)], gy[k], 1e-9) << i;
            const int px = pixelsByHand(75.4L, gx[k], 10000), py = pixelsByHand(111.0L, gy[k], 10000);
            // Rotation swaps the pixel axes but not the stored degrees. At 96 pixels per inch the
            // first rotated point has px 28 and py 84 and is stored as (84, 28).
            EXPECT_EQ(QPoint(o.PointsX[size_t(i)], o.PointsY[size_t(i)]), rotate ? QPoint(py, px) : QPoint(px, py))
                << i;
        }
        // Drawn in its final form: the plan is what the list paints, and
        // the dirty area holds the outline.
        Bitmap fresh(p.plan.width(), p.plan.height(), p.plan.pixelFormat());
        p.list.RenderAll(fresh);
        EXPECT_TRUE(samePixels(p.plan, fresh));
        // The bounds are normalized and cut to the plan first, because nothing outside the 300 x
        // 300 pixels has to be repainted.
        EXPECT_TRUE(r.Dirty.contains(o.Bounds().normalized() & QRect(0, 0, 300, 300)));
        // Guards the comparison above, which would also hold if neither bitmap showed an outline.
        EXPECT_GT(countColour(p.plan, QRect(0, 0, 300, 300), 0xFF0000), 0);
    }
}

TEST(GpsImport, AnItemAnsweredNoIsSkippedWithItsPoints)
{
    GpsPlan p;
    QList<int> asked;
    const GpsImportResult r = p.import("header,one,1\r\n"
                                       "data,10.000,20.000\r\n"
                                       "data,10.001,20.000\r\n"
                                       "header,two,2\r\n"
                                       "data,10.002,20.001\r\n"
                                       "data,10.003,20.002\r\n",
                                       GpsImportSettings{}, [&](int item) {
                                           asked << item;
                                           return item == 2;
                                       });
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(asked, QList<int>({1, 2}));
    ASSERT_EQ(p.list.Count(), 1);
    const OL_GPSData& o = p.outline(0);
    // Two data points and the closing one.
    ASSERT_EQ(o.PointCount, 3);
    // Item 2's points, still counted from the whole file's smallest
    // coordinates (x 10.000, y up to 20.002).
    EXPECT_NEAR(o.GpsX[0], 0.002, 1e-9);
    EXPECT_NEAR(o.GpsY[0], 0.001, 1e-9);
    EXPECT_NEAR(o.GpsX[1], 0.003, 1e-9);
    EXPECT_NEAR(o.GpsY[1], 0.000, 1e-9);
}

TEST(GpsImport, CombinesTheImportsOutlinesButNotWithWhatWasThereBefore)
{
    const QByteArray three = "header,a,1\rdata,0,0\rdata,0.001,0\r"
                             "header,b,2\rdata,0,0.001\rdata,0.001,0.001\r"
                             "header,c,3\rdata,0.002,0\rdata,0.002,0.002\r";
    for (const bool combine : {false, true}) {
        SCOPED_TRACE(combine ? "combine" : "separate");
        GpsPlan p;
        // Drawn before, in the same group as the import's outlines.
        auto before = std::make_unique<OL_GPSData>();
        ASSERT_TRUE(before->StartGps(p.plan, p.plan.canvas().pen(), 0.001, 0.001));
        ASSERT_TRUE(before->AddGps(p.plan, true, 0, 0));
        // Set before the move below, which leaves the pointer empty. Sharing the group shows that
        // group number alone does not draw an older outline into the combination.
        before->GroupNo = 1;
        p.list.Add(std::move(before), false);
        GpsImportSettings settings;
        settings.Combine = combine;
        const GpsImportResult r = p.import(three, settings);
        ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
        EXPECT_EQ(r.Added, 3);
        if (!combine) {
            EXPECT_EQ(p.list.Count(), 4);
            continue;
        }
        // The earlier outline plus one combined item, although Added still counts the three
        // outlines made.
        ASSERT_EQ(p.list.Count(), 2);
        EXPECT_FALSE(p.list.Item(0)->IsCombine());
        ASSERT_TRUE(p.list.Item(1)->IsCombine());
        // The static_cast relies on the IsCombine assertion just above.
        EXPECT_EQ(static_cast<OL_Combine*>(p.list.Item(1))->Leaves().size(), 3u);
    }
}

TEST(GpsImport, APointThatCannotBeDrawnStopsTheImportBeforeAnythingIsAskedOrAdded)
{
    GpsPlan p;
    // At full size 0.5 degree is about 142 million pixels at 96 per inch, which still fits an int,
    // while 1e30 degrees does not.
    p.scale.setRatio(1, 1);
    const Bitmap before = p.plan;
    bool asked = false;
    const GpsImportResult r = p.import("header,a,b\rdata,0,0\rheader,c,d\rdata,0.5,0\rdata,1e30,0\r",
                                       GpsImportSettings{}, [&](int) { return asked = true; });
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Error.startsWith("GPS File Error\nLine 5: ")) << r.Error.toStdString();
    EXPECT_FALSE(asked);
    EXPECT_EQ(p.list.Count(), 0);
    EXPECT_TRUE(samePixels(p.plan, before));
}

TEST(GpsImport, AnItemWithoutPointsMakesNothing)
{
    GpsPlan p;
    int asked = 0;
    const GpsImportResult r =
        p.import("header,a,b\rheader,c,d\rdata,0,0\rdata,0.001,0\r", GpsImportSettings{}, [&](int) {
            ++asked;
            return true;
        });
    ASSERT_TRUE(r.Ok());
    // The user is asked about the empty item as well; accepting it adds no outline and is not an
    // error.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.Added, 1);
    EXPECT_EQ(p.list.Count(), 1);
}

} // namespace
