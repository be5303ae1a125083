// The estimate editor's measurements list: lines, sums and dropped values.
#include "estimate/EstimateMeasurements.h"

#include "EstimateTestSupport.h"
#include "support/TraceRecords.h"

namespace {

TraceBlock blockOf(std::initializer_list<TraceRecord> records)
{
    TraceBlock b;
    int i = 0;
    for (const TraceRecord& r : records)
        b.records[size_t(i++)] = r;
    b.header.calcCount = i;
    return b;
}

TEST(EstimateMeasurements, OneLinePerStoredRecord)
{
    TraceBlock b = blockOf({measuredRecord("A", "Front lawn", 1, 1, 0), measuredRecord("ABC", QString(100, 'd'), 1, 1, 0)});
    b.records[2] = measuredRecord("Z", "not counted", 1, 1, 0);
    const QStringList lines = MeasurementLines(b);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString("A - Front lawn"));
    // The label part is cut to 6 characters, the line to 106.
    EXPECT_EQ(lines[1], "ABC - " + QString(100, 'd'));
    b.header.calcCount = 91;
    EXPECT_TRUE(MeasurementLines(b).isEmpty());
    b.header.calcCount = -1;
    EXPECT_TRUE(MeasurementLines(b).isEmpty());
}

TEST(EstimateMeasurements, TheMajoritySystemGivesTheUnit)
{
    // 10 m x 5 m in square centimetres; 10 ft x 10 ft in square inches.
    const TraceBlock b = blockOf({measuredRecord("A", "", 3000, 500000, 0), measuredRecord("B", "", 3000, 500000, 0),
                                  measuredRecord("C", "", 480, 14400, 1), measuredRecord("D", "", 50, 50, 7),
                                  measuredRecord("E", "", 6, 9, 1)});
    const struct {
        std::vector<int> rows;
        bool metric;
        long double perimeter, area;
        const char* perimeterUnit;
        const char* areaUnit;
    } cases[] = {
        // Two metric and one imperial: metric, in metres.
        {{0, 1, 2}, true, (6000 + 480 * 2.54L) / 100, (1000000 + 14400 * 6.4516L) / 10000, "(m)", "(m)^2"},
        // One of each: imperial, in feet.
        {{0, 2}, false, (480 + 3000 * 0.3937007874015748L) / 12, (14400 + 500000 * 0.15500031000062L) / 144,
         "(feet)", "(feet)^2"},
        // Another system is skipped; small imperial values stay in inches.
        {{3, 4}, false, 6, 9, "(inches)", "(inches)^2"},
        // Nothing selected; rows past the count are skipped.
        {{}, false, 0, 0, "(inches)", "(inches)^2"},
        {{5, 89, 200, -1}, false, 0, 0, "(inches)", "(inches)^2"},
    };
    for (const auto& c : cases) {
        const MeasurementSum s = SumMeasurements(b, c.rows);
        EXPECT_EQ(s.metric, c.metric);
        EXPECT_NEAR(double(s.perimeter), double(c.perimeter), 1e-9);
        EXPECT_NEAR(double(s.area), double(c.area), 1e-9);
        EXPECT_EQ(s.perimeterUnit, QString(c.perimeterUnit));
        EXPECT_EQ(s.areaUnit, QString(c.areaUnit));
    }
}

TEST(EstimateMeasurements, ADropGivesSquareFeetOrFeet)
{
    const TraceBlock b = blockOf({measuredRecord("A", "", 3000, 500000, 0), measuredRecord("B", "", 120, 1440, 1),
                                  measuredRecord("C", "", 99, 99, 3)});
    EXPECT_NEAR(double(DroppedMeasure(b, {0}, false)), 500000 * 0.15500031000062 / 144, 1e-9);  // 538.2 sq ft
    EXPECT_NEAR(double(DroppedMeasure(b, {0, 1, 2}, false)), 500000 * 0.15500031000062 / 144 + 10, 1e-9);
    EXPECT_NEAR(double(DroppedMeasure(b, {0, 1}, true)), 3000 * 0.3937007874015748 / 12 + 10, 1e-9);
    EXPECT_EQ(DroppedMeasure(b, {}, true), 0);
}

TEST(EstimateMeasurements, ADropSaysWhatItConverted)
{
    const TraceBlock b = blockOf({measuredRecord("A", "", 3000, 500000, 0), measuredRecord("B", "", 120, 1440, 1),
                                  measuredRecord("C", "", 99, 99, 3)});
    const struct {
        std::vector<int> rows;
        bool length;
        QString note;
    } cases[] = {
        {{0}, false, QString::fromUtf8("50.00 m\u00b2 taken as 538.20 square feet")},
        {{0}, true, "30.00 m taken as 98.43 feet"},
        {{0, 1, 2}, false, QString::fromUtf8("50.00 m\u00b2 + 10.00 square feet taken as 548.20 square feet")},
        {{0, 1}, true, "30.00 m + 10.00 feet taken as 108.43 feet"},
        // Nothing metric: nothing was converted.
        {{1}, false, ""},
        {{1, 2}, true, ""},
        {{}, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DroppedMeasureNote(b, c.rows, c.length), c.note) << c.rows.size() << ' ' << c.length;
}

TEST(EstimateMeasurements, PlanShapesFollowTheTraceRowsInTheirDrawingsUnits)
{
    const TraceBlock b = blockOf({measuredRecord("A", "Front bed", 3024, 504000, 0)});
    // A 10 m x 5 m bed of a metric plan; a 10 ft x 10 ft bed of an imperial one.
    PlanShapeMeasure metric;
    metric.name = "Back lawn";
    metric.areaSquareMetres = 50;
    metric.perimeterMetres = 30;
    PlanShapeMeasure imperial;
    imperial.name = "Beds - Rectangle 3";
    imperial.imperial = true;
    imperial.areaSquareFeet = 100;
    imperial.perimeterFeet = 40;
    const std::vector<Measurement> list = MeasurementsOf(b, {metric, imperial});
    EXPECT_EQ(LinesOf(list), (QStringList{"A - Front bed", "Plan - Back lawn", "Plan - Beds - Rectangle 3"}));

    const MeasurementSum m = SumMeasurements(list, {1});
    EXPECT_TRUE(m.metric);
    EXPECT_NEAR(double(m.area), 50, 1e-12);
    EXPECT_NEAR(double(m.perimeter), 30, 1e-12);
    const MeasurementSum ft = SumMeasurements(list, {2});
    EXPECT_FALSE(ft.metric);
    EXPECT_NEAR(double(ft.area), 100, 1e-12);
    EXPECT_EQ(ft.areaUnit, QString("(feet)^2"));
    EXPECT_NEAR(double(ft.perimeter), 40, 1e-12);
    // Dropped: square feet and feet, whichever system the shape is in.
    EXPECT_NEAR(double(DroppedMeasure(list, {2}, false)), 100, 1e-9);
    EXPECT_NEAR(double(DroppedMeasure(list, {2}, true)), 40, 1e-9);
    EXPECT_NEAR(double(DroppedMeasure(list, {1}, false)), 50 / 0.09290304, 1e-6);
    EXPECT_EQ(DroppedMeasureNote(list, {1, 2}, false),
              QString::fromUtf8("50.00 m\u00b2 + 100.00 square feet taken as 638.20 square feet"));
    // The trace's own rows beyond a damaged count are not offered; the plan's still are.
    TraceBlock damaged = b;
    damaged.header.calcCount = 91;
    EXPECT_EQ(LinesOf(MeasurementsOf(damaged, {metric})), QStringList{"Plan - Back lawn"});
}

} // namespace
