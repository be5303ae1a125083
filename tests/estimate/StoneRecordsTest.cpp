/*
 * Checks two estimate records, O_EDataType4 for flagstones and O_EDataType8 for decorative slabs,
 * from their defaults through their stored bytes to prices and printed lines. A new record takes
 * its default options from EstimateConstants::current(). The tests then fill in fields or read a
 * price row, run Calculate with a tax percentage and hand the result to PrintSection. Money is
 * mostly compared as FormatReal text with two decimals, stored values exactly, after rounding with
 * R6.
 */
#include "estimate/EDataStone.h"

#include "EstimateTestSupport.h"
#include "drawing/model/NumberText.h"

namespace {

using StoneRecords = ConstantsGuard;

TEST_F(StoneRecords, FlagstoneLayoutRoundTripAndDefaults)
{
    // The constant must change before r exists, because a new record takes its option defaults
    // from it at that moment.
    EstimateConstants::current().T4.ConcreteOn = false;
    O_EDataType4 r;
    EXPECT_TRUE(r.DeliveryOn);
    EXPECT_FALSE(r.ConcreteOn);
    EXPECT_TRUE(r.GranularOn);
    EXPECT_TRUE(r.LabourOn);
    EXPECT_TRUE(r.EquipmentOn);
    EXPECT_EQ(r.ListPosition, 6);

    r.Item = "Bluestone";
    r.TraceArea = R6(12.2L);
    r.Area = 13;
    r.LabourOn = false;
    r.PortlandCount = 1;
    r.SealbondCount = 2;
    r.BrickSandCount = 3;
    r.LatexSealerCount = 4;
    r.ActualTotal = 5;
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 144);
    EXPECT_EQ(TextAt(b, 0), QString("Bluestone"));
    EXPECT_EQ(b[101], 0);
    EXPECT_EQ(Real6At(b, 102), R6(12.2L));
    EXPECT_EQ(Real6At(b, 108), 13);
    // The three ones are the options left on. The three zeros are ConcreteOn, LabourOn and one
    // filler byte, which brings the four counts to offset 120, a multiple of four.
    EXPECT_EQ(b.mid(114, 6), QByteArray("\x01\x00\x01\x00\x01\x00", 6));
    EXPECT_EQ(I32At(b, 120), 1);
    EXPECT_EQ(I32At(b, 124), 2);
    EXPECT_EQ(I32At(b, 128), 3);
    EXPECT_EQ(I32At(b, 132), 4);
    EXPECT_EQ(Real6At(b, 136), 5);
    EXPECT_EQ(b.mid(142, 2), QByteArray(2, 0));

    O_EDataType4 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.LatexSealerCount, 4);
}

TEST_F(StoneRecords, FlagstoneCalculation)
{
    O_EDataType4 r;
    r.Item = "Flag";
    r.Area = 35;
    r.Calculate(0);
    EXPECT_EQ(r.Tons, 1);  // one ton per 35 square feet

    // One of each counted item costs 78.00 in sum, and 10 percent tax makes it 78.00 * 1.10 =
    // 85.80.
    r.Area = 0;
    r.PortlandCount = r.SealbondCount = r.BrickSandCount = r.LatexSealerCount = 1;
    r.Calculate(0);
    EXPECT_EQ(FormatReal(r.MiscTotal), "78.00");
    r.Calculate(10);
    EXPECT_EQ(FormatReal(r.MiscTotal), "85.80");

    // The counts go back to zero so that MiscTotal adds nothing below. Material is 100 * 5 taxed
    // to 550, delivery 100 * 1 stays untaxed, and the total is 650 + 660 + 300 + 700 = 2310.
    r.PortlandCount = r.SealbondCount = r.BrickSandCount = r.LatexSealerCount = 0;
    r.Area = 100;
    r.Cost = 5;
    r.DeliveryCost = 1;
    r.FollowComputed = true;
    r.Calculate(10);
    EXPECT_EQ(FormatReal(r.SubTotal), "550.00");
    EXPECT_EQ(FormatReal(r.DeliveryTotal), "100.00");
    EXPECT_EQ(FormatReal(r.MaterialAndDelivery), "650.00");
    EXPECT_EQ(FormatReal(r.ConcreteTotal), "660.00");  // 6.00 per sq ft, taxed
    EXPECT_EQ(FormatReal(r.EquipmentTotal), "300.00");
    EXPECT_EQ(FormatReal(r.LabourTotal), "700.00");
    EXPECT_EQ(FormatReal(r.Total), "2310.00");
    // FollowComputed makes Calculate copy the total here; otherwise the field keeps a typed
    // figure.
    EXPECT_EQ(r.ActualTotal, r.Total);
    EXPECT_EQ(FormatReal(r.GranularTons), " 4.00");

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 10, totals);
    // One sink gathers the three sections in turn, so the order of the lines is checked as well.
    // Granular has no line, although 4.00 tons were computed.
    EXPECT_EQ(sink.texts(), QStringList({
                                "Flagstones Dimentional and 5-Point Random",
                                "Style / Material\t\t\tQty(Area)\t$",
                                "Flag\t\t\t100.00\t$550.00",
                                "Delivery\t\t\t\t$100.00",
                                "Labour\t\t\t\t$700.00",
                                "Equipment\t\t\t\t$300.00",
                                "Concrete\t\t\t\t$660.00",
                            }));

    // Every option off leaves only the material.
    r.DeliveryOn = r.ConcreteOn = r.EquipmentOn = r.LabourOn = r.GranularOn = false;
    r.FollowComputed = true;
    r.Calculate(10);
    EXPECT_EQ(FormatReal(r.Total), "550.00");
    EXPECT_EQ(r.GranularTons, 0);
}

TEST_F(StoneRecords, FlagstoneRowKeyAndProposedArea)
{
    O_EDataType4 r;
    r.ReadRow(MapRow{{"item", "Slate"}, {"cost", "7.25"}, {"deliverycost", ""}});
    EXPECT_EQ(r.Cost, 7.25L);
    EXPECT_EQ(r.DeliveryCost, 0);
    EXPECT_EQ(r.LoadedKey1, QString("Slate"));
    r.Item = "Slate";
    // LoadedKey1 came from the row; LookupKey1 comes from Item and is brought up to date by this
    // call.
    r.UpdateLookupKey();
    EXPECT_EQ(r.LookupKey1, QString("Slate"));
    EXPECT_EQ(r.LookupKeyCount, 1);

    // Partial square feet round up, 12.2 to 13, while whole areas and zero stay as they are.
    EXPECT_EQ(FormatReal(O_EDataType4::ProposedArea(R6(12.2L))), "13.00");
    EXPECT_EQ(FormatReal(O_EDataType4::ProposedArea(12)), "12.00");
    EXPECT_EQ(FormatReal(O_EDataType4::ProposedArea(0)), " 0.00");
}

TEST_F(StoneRecords, SlabLayoutRoundTripAndDefaults)
{
    EstimateConstants::current().T8.GranularOn = false;
    O_EDataType8 r;
    EXPECT_TRUE(r.DeliveryOn);
    EXPECT_TRUE(r.EquipmentOn);
    EXPECT_TRUE(r.LabourOn);
    EXPECT_FALSE(r.GranularOn);
    EXPECT_EQ(r.ListPosition, 7);

    r.Item = "Patio Slab Grey";
    r.TraceArea = 40;
    r.Quantity = 11;
    r.EquipmentOn = false;
    r.ActualTotal = R6(99.99L);
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 124);
    EXPECT_EQ(TextAt(b, 0), r.Item);
    EXPECT_EQ(Real6At(b, 102), 40);
    EXPECT_EQ(I32At(b, 108), 11);
    // Four options fill these four bytes, so no filler precedes ActualTotal at 116. Area has no
    // place in the layout; Calculate derives it from Quantity.
    EXPECT_EQ(b.mid(112, 4), QByteArray("\x01\x00\x01\x00", 4));
    EXPECT_EQ(Real6At(b, 116), R6(99.99L));
    EXPECT_EQ(b.mid(122, 2), QByteArray(2, 0));

    O_EDataType8 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.Quantity, 11);
}

TEST_F(StoneRecords, SlabCalculationAndReport)
{
    O_EDataType8 r;
    r.ReadRow(MapRow{{"item", "Slab"}, {"Areaper", "4"}, {"Cost", "10"}, {"DeliveryCost", "2"}});
    EXPECT_EQ(r.LoadedKey1, QString("Slab"));
    r.Item = "Slab";
    r.Quantity = 5;
    r.GranularOn = true;
    r.FollowComputed = true;
    r.Calculate(10);
    // 5 pieces of 4 square feet. Delivery goes by the piece, 5 * 2 = 10; by area it would be 40.
    EXPECT_EQ(r.Area, 20);
    EXPECT_EQ(FormatReal(r.DeliveryTotal), "10.00");
    EXPECT_EQ(FormatReal(r.MaterialTotal), "65.00");  // 50.00 taxed, then delivery
    EXPECT_EQ(FormatReal(r.EquipmentTotal), "20.00");
    EXPECT_EQ(FormatReal(r.LabourTotal), "40.00");
    // 65 + 20 + 40: granular is counted in tons and adds no cost.
    EXPECT_EQ(FormatReal(r.Total), "125.00");
    // The factor is rounded before the product is, since a single rounding at the end could differ
    // in the last bit.
    EXPECT_EQ(r.GranularTons, R6(20 * R6(0.04L)));

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 10, totals);
    EXPECT_EQ(sink.texts(), QStringList({
                                "Decorative Slabs",
                                "Material / Color\t\t\tQuantity\t$",
                                "Slab\t\t\t5\t$55.00",
                                "Delivery\t\t\t\t$10.00",
                                "Labour\t\t\t\t$40.00",
                                "Equipment\t\t\t\t$20.00",
                            }));

    // No pieces: no line, but a typed actual total still counts.
    O_EDataType8 none;
    none.ActualTotal = 30;
    none.Calculate(10);
    RecordingSink noneSink;
    CategoryTotals noneTotals;
    none.PrintSection(noneSink, 2, 10, noneTotals);
    EXPECT_TRUE(noneSink.lines.empty());
    EXPECT_EQ(noneTotals.ActualTotal, 30);
}

TEST_F(StoneRecords, SlabPiecesProposedForAnArea)
{
    O_EDataType8 r;
    r.AreaPer = 4;
    // Pieces round up: 10 / 4 = 2.5 needs 3, 8 / 4 needs exactly 2, and 0.5 still needs one.
    EXPECT_EQ(r.ProposedPieces(10), 3);
    EXPECT_EQ(r.ProposedPieces(8), 2);
    EXPECT_EQ(r.ProposedPieces(0.5L), 1);
    EXPECT_EQ(r.ProposedPieces(0), 0);
    EXPECT_EQ(r.ProposedPieces(-8), 0);
    // An unknown piece size never divides.
    r.AreaPer = 0;
    EXPECT_EQ(r.ProposedPieces(10), 0);
    r.AreaPer = -2;
    EXPECT_EQ(r.ProposedPieces(10), 0);
    // More pieces than a count can hold stop at its limit.
    r.AreaPer = R6(1e-30L);
    // 1e6 / 1e-30 is 1e36, far beyond a 32-bit count; converting it without a clamp would be
    // undefined.
    EXPECT_EQ(r.ProposedPieces(1e6L), INT32_MAX);
}

} // namespace
