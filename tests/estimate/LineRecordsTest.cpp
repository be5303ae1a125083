/*
 * Tests the estimate records whose lines are typed in rather than looked up: stock plants, general
 * items and site preparation. A record is built from the constants in force, filled in and stored
 * to bytes, whose offsets are checked before they are read back. Other tests run Calculate first
 * and then PrintSection for sections 1 to 3, which write the headings, the item lines and any
 * closing charges into a RecordingSink and add to a CategoryTotals. The printed amounts are those
 * Calculate left in the record, so that order matters.
 */
#include "estimate/EDataLines.h"

#include "EstimateTestSupport.h"
#include "drawing/model/NumberText.h"

namespace {

using LineRecords = ConstantsGuard;

TEST_F(LineRecords, StockLayoutRoundTripAndDefaults)
{
    // Constants have to be changed before the record is built, because it takes its options from
    // them at construction.
    EstimateConstants::current().T5.MulchOn = true;
    EstimateConstants::current().T5.GuaranteePercent = 15;
    O_EDataType5 r;
    EXPECT_TRUE(r.SoilOn);
    EXPECT_TRUE(r.MulchOn);
    EXPECT_TRUE(r.DeliveryOn);
    EXPECT_EQ(r.LabourPercent, 70);
    EXPECT_EQ(r.GuaranteePercent, 15);
    EXPECT_EQ(r.ListPosition, 12);

    // A stored line takes 136 bytes, so Lines[1] starts at 136, with the quantity at +104, the
    // size at +108 and the price at +130. Six lines fill 816 bytes, and the option flags follow.
    r.Lines[1] = {"Japanese Maple", 2, "2m", R6(350.5L)};
    r.DeliveryOn = false;
    r.ActualTotal = 9;
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 840);
    EXPECT_EQ(TextAt(b, 136), QString("Japanese Maple"));
    EXPECT_EQ(I32At(b, 240), 2);
    EXPECT_EQ(TextAt(b, 244), QString("2m"));
    EXPECT_EQ(Real6At(b, 266), 350.5L);
    // The length 4 is given because the expected bytes contain zeros, at which a plain C string
    // would end.
    EXPECT_EQ(b.mid(816, 4), QByteArray("\x01\x01\x00\x00", 4));
    EXPECT_EQ(Real6At(b, 820), 70);
    EXPECT_EQ(Real6At(b, 826), 15);
    EXPECT_EQ(Real6At(b, 832), 9);

    O_EDataType5 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.Lines[1].Size, QString("2m"));
    EXPECT_FALSE(back.DeliveryOn);
}

TEST_F(LineRecords, StockCalculationAndReport)
{
    O_EDataType5 r;
    r.Lines[0] = {"Magnolia", 2, "3m", 10};
    // A line with quantity 0 adds nothing to the totals and is left out of the report, whatever
    // its price.
    r.Lines[2] = {"Unused", 0, "", 99};
    r.Lines[4] = {"Yew", 3, "1m", 5};
    r.FollowComputed = true;
    r.Calculate(0);
    // The goods come to 2 x 10 + 3 x 5 = 35.00. Labour is 70 % of that and the guarantee 35 %,
    // while delivery goes by the plant, so the total is 35.00 + 140.00 + 24.50 + 12.25 = 211.75.
    EXPECT_EQ(r.TotalQuantity, 5);
    EXPECT_EQ(FormatReal(r.SubTotal), "35.00");
    EXPECT_EQ(FormatReal(r.DeliveryTotal), "140.00");  // 28.00 per plant
    EXPECT_EQ(FormatReal(r.LabourTotal), "24.50");
    EXPECT_EQ(FormatReal(r.GuaranteeTotal), "12.25");
    EXPECT_EQ(FormatReal(r.Total), "211.75");
    // 0.2 has no exact binary form, so the expected value is rounded to a six-byte real at both
    // steps; otherwise the exact comparison could fail.
    EXPECT_EQ(r.SoilYards, R6(R6(0.2L) * 5));
    EXPECT_EQ(r.MulchYards, 0);

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 0, totals);
    EXPECT_EQ(sink.texts(), QStringList({
                                "Stock / Inventory / Specimen Plants",
                                "Item Description / Size\t\tQty\tPrice\t$",
                                "Magnolia\t\t2\t$10.00\t$20.00",
                                "Yew\t\t3\t$ 5.00\t$15.00",
                                "Delivery\t\t\t\t$140.00",
                                "Labour\t\t\t\t$24.50",
                                "Guarantee\t\t\t\t$12.25",
                            }));
    // Printing three sections must add the record's total once, not once per section.
    EXPECT_EQ(totals.ComputedTotal, r.Total);
    EXPECT_EQ(totals.ActualTotal, r.ActualTotal);
}

TEST_F(LineRecords, StockQuantitiesDoNotOverflow)
{
    O_EDataType5 r;
    // Six lines of 2147483647 add up to 12884901882. In 32 bits that sum would wrap to -6 and make
    // the delivery charge negative.
    for (auto& l : r.Lines)
        l = {"Bulk", INT32_MAX, "", 1};
    r.DeliveryOn = true;
    r.Calculate(0);
    EXPECT_EQ(r.TotalQuantity, int64_t(INT32_MAX) * 6);
    EXPECT_GT(r.DeliveryTotal, 0);
}

TEST_F(LineRecords, GeneralLayoutAndReservedText)
{
    EstimateConstants::current().T10.DeliveryPerItemOn = true;
    EstimateConstants::current().T10.LabourPercent = 12;
    O_EDataType10 r;
    EXPECT_TRUE(r.DeliveryPerItem);
    EXPECT_EQ(r.LabourPercent, 12);
    EXPECT_EQ(r.ListPosition, 2);

    // Lines are 136 bytes long here too, so Lines[5] starts at 680. The note follows the sixth
    // line at 816, and its 101 bytes are followed directly by the delivery flag at 917, without
    // filler.
    r.Lines[5] = {"Edging", 40, R6(2.35L)};
    r.Note = "Includes removal of old edging";
    r.DeliveryCharge = 5;
    r.ActualTotal = 17;
    QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 936);
    EXPECT_EQ(TextAt(b, 680), QString("Edging"));
    EXPECT_EQ(I32At(b, 784), 40);
    EXPECT_EQ(Real6At(b, 810), R6(2.35L));
    EXPECT_EQ(TextAt(b, 816), r.Note);
    EXPECT_EQ(b[917], 1);
    EXPECT_EQ(Real6At(b, 918), 5);
    EXPECT_EQ(Real6At(b, 924), 12);
    EXPECT_EQ(Real6At(b, 930), 17);

    O_EDataType10 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.Note, r.Note);

    // Whatever a file holds in the reserved text, it is written back empty.
    b[680 + 108] = 3;
    // With the length byte 3 in front, this is a well-formed text at +108, where the stock lines
    // keep their size.
    b.replace(680 + 109, 3, "abc");
    MemoryStream in(b);
    back.LoadFromStream(in);
    EXPECT_EQ(StoredBytes(back), StoredBytes(r));
}

TEST_F(LineRecords, GeneralDeliveryPerItemOrOnce)
{
    O_EDataType10 r;
    r.Lines[0] = {"Boulder", 2, 10};
    r.Lines[3] = {"Planter", 3, 4};
    r.DeliveryCharge = 5;
    r.DeliveryPerItem = true;
    r.Calculate(0);
    // Five pieces at 5.00 make 25.00. Labour is 35 % of the goods alone: 32.00 + 25.00 + 11.20 =
    // 68.20.
    EXPECT_EQ(FormatReal(r.DeliveryTotal), "25.00");
    EXPECT_EQ(FormatReal(r.SubTotal), "32.00");
    EXPECT_EQ(FormatReal(r.LabourTotal), "11.20");
    EXPECT_EQ(FormatReal(r.Total), "68.20");
    EXPECT_EQ(r.SoilYards + r.MulchYards + r.GranularTons, 0);

    r.DeliveryPerItem = false;
    r.Calculate(0);
    // The charge now counts once for the whole record. FormatReal pads to five characters, hence
    // the leading blank.
    EXPECT_EQ(FormatReal(r.DeliveryTotal), " 5.00");

    r.Note = "Stone work";
    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 0, totals);
    EXPECT_EQ(sink.texts(), QStringList({
                                "General",
                                "Item\t\tQty\tPrice\t$",
                                "Stone work",
                                "Boulder\t\t2\t$10.00\t$20.00",
                                "Planter\t\t3\t$ 4.00\t$12.00",
                                "Delivery\t\t\t\t$ 5.00",
                                "Labour\t\t\t\t$11.20",
                            }));
    EXPECT_EQ(sink.lines[2].size, 9);
}

TEST_F(LineRecords, SitePreparationLayoutAndRoundTrip)
{
    O_EDataType11 r;
    EXPECT_EQ(r.ListPosition, 1);
    // An equipment line takes 114 bytes, with the hours as a six-byte real at +102; ten of them
    // put the materials at 1140. A material line takes 116, because its quantity is a 32-bit
    // integer at +104 and two filler bytes end it.
    r.Equipment[1] = {"Excavator", R6(2.5L), 85};
    r.Materials[0] = {"Topsoil", 12, R6(3.75L)};
    r.Materials[1] = {"Fabric", 1, 40};
    r.ActualTotal = 1;
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 2308);
    EXPECT_EQ(TextAt(b, 114), QString("Excavator"));
    EXPECT_EQ(b[215], 0);
    EXPECT_EQ(Real6At(b, 216), 2.5L);
    EXPECT_EQ(Real6At(b, 222), 85);
    EXPECT_EQ(TextAt(b, 1140), QString("Topsoil"));
    EXPECT_EQ(I32At(b, 1244), 12);
    EXPECT_EQ(Real6At(b, 1248), 3.75L);
    EXPECT_EQ(TextAt(b, 1256), QString("Fabric"));
    EXPECT_EQ(Real6At(b, 2300), 1);

    O_EDataType11 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.Equipment[1].Rate, 85);
}

TEST_F(LineRecords, SitePreparationHoursCarryNoTax)
{
    O_EDataType11 r;
    r.Equipment[3] = {"Bobcat", 2, 40};
    r.FollowComputed = true;
    r.Calculate(8);
    EXPECT_EQ(FormatReal(r.Total), "80.00");
    EXPECT_EQ(r.ActualTotal, 80);

    r.Materials[2] = {"Gravel", 3, 10};
    r.FollowComputed = true;
    r.Calculate(8);
    // Tax falls on materials alone: 30.00 plus 8 % is 32.40, and the untaxed 80.00 for the hours
    // brings the total to 112.40.
    EXPECT_EQ(FormatReal(r.MaterialTotal), "32.40");
    EXPECT_EQ(FormatReal(r.Total), "112.40");
    EXPECT_EQ(r.TotalHours, 2);

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 8, totals);
    // Materials are printed before equipment, the reverse of the stored order.
    EXPECT_EQ(sink.texts(), QStringList({
                                "Site Preparation",
                                "Item\t\tHours / Qty\tRate / Price\t$",
                                "Gravel\t\t3\t$10.00\t$32.40",
                                "Bobcat\t\t 2.00\t$40.00\t$80.00",
                            }));
    EXPECT_EQ(totals.ComputedTotal, r.Total);
    EXPECT_EQ(totals.Delivery + totals.Labour, 0);
}

TEST_F(LineRecords, TypedLinesHaveNoPriceRowOrKey)
{
    O_EDataType5 stock;
    // Old keys are planted first, so the empty keys below show that ReadRow clears them even when
    // the row has an item.
    stock.SetLoaded("old", "older");
    stock.ReadRow(MapRow{{"item", "X"}});
    EXPECT_EQ(stock.LoadedKey1, QString());
    EXPECT_EQ(stock.LoadedKey2, QString());
    stock.UpdateLookupKey();
    EXPECT_EQ(stock.LookupKeyCount, 0);
    O_EDataType11 site;
    site.UpdateLookupKey();
    EXPECT_EQ(site.LookupKeyCount, 0);
}

} // namespace
