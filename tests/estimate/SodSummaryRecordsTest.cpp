/*
 * Checks the sod and seed record and the summary record of an estimate: their stored bytes, their
 * sums and their printed lines. The layout tests save a record, look at fixed byte offsets and
 * load the bytes into a second record. The pricing tests fill a record, call Calculate with the
 * sales tax percentage and then PrintSection for one or more sections, which sends lines to a
 * RecordingSink and adds to CategoryTotals. Some change the shared EstimateConstants before they
 * make a record, and both suites stand on ConstantsGuard.
 */
#include "estimate/EDataSod.h"
#include "estimate/EDataSummary.h"

#include "EstimateTestSupport.h"
#include "drawing/model/NumberText.h"

namespace {

using SodRecords = ConstantsGuard;
using SummaryRecord = ConstantsGuard;

TEST_F(SodRecords, LayoutRoundTripAndDefaults)
{
    // Must be set before r is made, because a new record takes its SoilOn from these constants.
    EstimateConstants::current().T9.SoilOn = false;
    O_EDataType9 r;
    EXPECT_TRUE(r.DeliveryOn);
    EXPECT_FALSE(r.SoilOn);
    EXPECT_EQ(r.LabourPercent, 180);
    EXPECT_EQ(r.GuaranteePercent, 20);
    EXPECT_EQ(r.ListPosition, 13);

    r.Item = "Kentucky Blue";
    r.Area = R6(512.5L);
    r.Rolls = 60;
    r.ActualTotal = 4;
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 136);
    EXPECT_EQ(TextAt(b, 0), r.Item);
    // The item's field fills bytes 0 to 100 and three one-byte fields follow. The length is given
    // because the zero bytes would otherwise end the text.
    EXPECT_EQ(b.mid(101, 3), QByteArray("\x01\x00\x00", 3));
    EXPECT_EQ(Real6At(b, 104), 512.5L);
    // Two zero bytes bring Rolls from 110 to 112, a multiple of four. Two more after the last
    // six-byte number, which ends at 134, make up the 136.
    EXPECT_EQ(b.mid(110, 2), QByteArray(2, 0));
    EXPECT_EQ(I32At(b, 112), 60);
    EXPECT_EQ(Real6At(b, 116), 180);
    EXPECT_EQ(Real6At(b, 122), 20);
    EXPECT_EQ(Real6At(b, 128), 4);
    EXPECT_EQ(b.mid(134, 2), QByteArray(2, 0));

    O_EDataType9 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.Rolls, 60);
}

TEST_F(SodRecords, SodPricesByRollsSeedByArea)
{
    O_EDataType9 sod;
    sod.ReadRow(MapRow{{"item", "Sod"}, {"cost", "3"}, {"deliverycost", "0.5"}, {"ItemType", "1"}});
    EXPECT_EQ(sod.ItemType, 1);
    EXPECT_EQ(sod.LoadedKey1, QString("Sod"));
    sod.Item = "Sod";
    sod.Rolls = 10;
    sod.Area = 1000;  // not used for sod
    sod.FollowComputed = true;
    // Ten rolls at 3.00 are 30.00, with 10 % tax 33.00, and with 5.00 delivery 38.00. Labour adds
    // 68.40 and guarantee 20 % or 7.60, which gives 114.00.
    sod.Calculate(10);
    EXPECT_EQ(FormatReal(sod.DeliveryTotal), " 5.00");
    EXPECT_EQ(FormatReal(sod.MaterialTotal), "38.00");   // 30.00 taxed, then delivery
    EXPECT_EQ(FormatReal(sod.LabourTotal), "68.40");     // 180 % of material and delivery
    EXPECT_EQ(FormatReal(sod.GuaranteeTotal), " 7.60");
    EXPECT_EQ(FormatReal(sod.Total), "114.00");
    // The expected value is rounded to the six-byte format after each step, as an exact comparison
    // needs the same rounding.
    EXPECT_EQ(sod.SoilYards, R6(R6(0.085L) * 10));

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        sod.PrintSection(sink, section, 10, totals);
    // The material line prints 33.00, the taxed price without delivery, which has a line of its
    // own.
    EXPECT_EQ(sink.texts(), QStringList({
                                "Sod / Seed",
                                "Material\tUnits\tQty\tPrice\t$",
                                "Sod\trolls\t10.00\t$ 3.00\t$33.00",
                                "Delivery\t\t\t\t$ 5.00",
                                "Labour\t\t\t\t$68.40",
                                "Guarantee\t\t\t\t$ 7.60",
                            }));

    O_EDataType9 seed;
    seed.ReadRow(MapRow{{"item", "Seed"}, {"cost", "0.1"}, {"deliverycost", "0"}, {"ItemType", "2"}});
    seed.Item = "Seed";
    seed.Area = 500;
    seed.Rolls = 10;
    // Seed goes by area: 500 at 0.10 is 50.00, labour adds 90.00 and guarantee 10.00. The ten
    // rolls count just for the soil.
    seed.Calculate(0);
    EXPECT_EQ(FormatReal(seed.MaterialTotal), "50.00");
    EXPECT_EQ(FormatReal(seed.Total), "150.00");
    EXPECT_EQ(seed.SoilYards, R6(R6(0.085L) * 10));  // soil still by rolls
    RecordingSink seedSink;
    seed.PrintSection(seedSink, 2, 0, totals);
    EXPECT_EQ(seedSink.texts().at(0), QString("Seed\tsquare feet\t500.00\t$ 0.10\t$50.00"));
}

TEST_F(SodRecords, UnknownItemTypePricesAsZero)
{
    // Neither empty text, a word nor a number other than 1 and 2 is a known type. Quantity and
    // totals become zero, delivery included, but the printed line keeps the price of 3.00.
    for (const char* type : {"", "x", "0", "3", "-1"}) {
        O_EDataType9 r;
        r.ReadRow(MapRow{{"item", "Mix"}, {"cost", "3"}, {"deliverycost", "1"}, {"ItemType", type}});
        r.Item = "Mix";
        r.Rolls = 10;
        r.Area = 100;
        r.FollowComputed = true;
        r.Calculate(10);
        EXPECT_EQ(r.MaterialTotal, 0) << type;
        EXPECT_EQ(r.DeliveryTotal, 0) << type;
        EXPECT_EQ(r.Total, 0) << type;
        RecordingSink sink;
        CategoryTotals totals;
        r.PrintSection(sink, 2, 10, totals);
        EXPECT_EQ(sink.texts().at(0), QString("Mix\t\t 0.00\t$ 3.00\t$ 0.00")) << type;
    }
}

TEST_F(SodRecords, RollsProposedForAnArea)
{
    // Part rolls round up, an empty or negative area still proposes one roll, and a huge area
    // stops at the largest 32-bit number instead of overflowing.
    EXPECT_EQ(O_EDataType9::ProposedRolls(100), 12);  // 11.6 rolls
    EXPECT_EQ(O_EDataType9::ProposedRolls(0), 1);
    EXPECT_EQ(O_EDataType9::ProposedRolls(-40), 1);
    EXPECT_EQ(O_EDataType9::ProposedRolls(1e30L), INT32_MAX);
}

TEST_F(SummaryRecord, LayoutAndRoundTrip)
{
    O_EDataTypeSummary r;
    EXPECT_EQ(r.CategoryCode, 0);
    EXPECT_EQ(r.ListPosition, -1);
    r.MulchAdditional = 1;
    r.SoilAdditional = 2;
    r.GranularAdditional = 3;
    r.ActualTotal = 4;
    const QByteArray b = StoredBytes(r);
    // Four numbers of six bytes fill the record, so category code and list position are not
    // stored.
    ASSERT_EQ(b.size(), 24);
    EXPECT_EQ(Real6At(b, 0), 1);
    EXPECT_EQ(Real6At(b, 6), 2);
    EXPECT_EQ(Real6At(b, 12), 3);
    EXPECT_EQ(Real6At(b, 18), 4);
    O_EDataTypeSummary back;
    ExpectRoundTrip(r, back);
}

TEST_F(SummaryRecord, PricesTheEstimatesMaterials)
{
    EstimateConstants::current().SoilCostPerYard = 20;
    O_EDataTypeSummary r;
    r.SoilYards = 2;  // the records' sums, put in by the estimate
    r.GranularTons = 4;
    r.SoilAdditional = 1;
    r.ActualTotal = 500;  // never survives: the summary follows its computed total
    // Soil is 2 yards from the records plus 1 additional, at 20 each 60.00; granular is 4 tons at
    // 13, or 52.00. Tax of 8 % would have turned the 112.00 into 120.96.
    r.Calculate(8);       // no sales tax
    EXPECT_EQ(r.SoilAmount, 3);
    EXPECT_EQ(r.MulchAmount, 0);
    EXPECT_EQ(FormatReal(r.SoilTotal), "60.00");
    EXPECT_EQ(FormatReal(r.GranularTotal), "52.00");
    EXPECT_EQ(FormatReal(r.Total), "112.00");
    EXPECT_EQ(r.ActualTotal, r.ComputedTotal);
    EXPECT_EQ(r.CurrentTotal, r.ComputedTotal);

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 8, totals);
    // Mulch has an amount of zero and gets no line.
    EXPECT_EQ(sink.texts(), QStringList({
                                "Miscellaneous",
                                "Material\tUnits\tQty\tPrice\t$",
                                "Soil\tCubic Yards\t 3.00\t$20.00\t$60.00",
                                "Granular\tTons\t 4.00\t$13.00\t$52.00",
                            }));
    EXPECT_EQ(sink.lines[0].size, 12);
    EXPECT_EQ(sink.lines[2].size, 9);
    // The totals start empty and are filled by PrintSection. Both carry 112.00, since the 500 set
    // above was replaced by the computed total.
    EXPECT_EQ(FormatReal(totals.ActualTotal), "112.00");
    EXPECT_EQ(FormatReal(totals.ComputedTotal), "112.00");
}

} // namespace
