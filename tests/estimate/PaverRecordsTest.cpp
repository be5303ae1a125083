/*
 * Tests the paver and precast records, whose amounts depend on the area covered. ReadRow takes the
 * cost and the area per piece from a price row, the test sets the piece counts, and Calculate
 * turns both into an area and prices it; PrintSection then writes the result and adds it to a
 * CategoryTotals. Delivery is part of MaterialTotal in these records, though the report shows it
 * on a line of its own. Further tests pin the stored layouts, the options taken from the
 * constants, and the helpers that propose counts or an area.
 */
#include "estimate/EDataPavers.h"

#include "EstimateTestSupport.h"
#include "drawing/model/NumberText.h"

namespace {

using PaverRecords = ConstantsGuard;

TEST_F(PaverRecords, DualLayoutRoundTripAndDefaults)
{
    // Labour is on by default, so switching it off before the record is built shows that the
    // option is read from the constants.
    EstimateConstants::current().T6.LabourOn = false;
    O_EDataType6 r;
    EXPECT_TRUE(r.DeliveryOn);
    EXPECT_TRUE(r.EquipmentOn);
    EXPECT_FALSE(r.LabourOn);
    EXPECT_FALSE(r.DrivewayGranularOn);
    EXPECT_FALSE(r.WalkwayGranularOn);
    EXPECT_EQ(r.ListPosition, 3);

    r.Company = "Unilock";
    r.Item = "Holland";
    r.TraceArea = 100;
    // BundleCount and SectionCount return references, so they serve for writing as well as
    // reading. The counts are stored as 32-bit integers from offset 208.
    r.BundleCount() = 4;
    r.SectionCount() = 2;
    r.WalkwayGranularOn = true;
    r.ActualTotal = 7;
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 228);
    EXPECT_EQ(TextAt(b, 0), QString("Unilock"));
    EXPECT_EQ(TextAt(b, 101), QString("Holland"));
    EXPECT_EQ(Real6At(b, 202), 100);
    EXPECT_EQ(I32At(b, 208), 4);
    EXPECT_EQ(I32At(b, 212), 2);
    // Delivery, equipment and walkway granular are the three options set here; labour and driveway
    // granular are off, and the remaining byte is zero.
    EXPECT_EQ(b.mid(216, 6), QByteArray("\x01\x00\x01\x01\x00\x00", 6));
    EXPECT_EQ(Real6At(b, 222), 7);

    O_EDataType6 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.SectionCount(), 2);
    EXPECT_TRUE(back.WalkwayGranularOn);
}

TEST_F(PaverRecords, DualCalculationGranularAndReport)
{
    O_EDataType6 r;
    // MapRow matches column names exactly, so these spellings are the ones the record asks for. A
    // column left out reads as empty text.
    r.ReadRow(MapRow{{"item", "Holland"}, {"company", "Unilock"}, {"cost", "2.5"},
                     {"bundles", "24"}, {"sections", "3"}, {"deliverycost", "0.5"}});
    EXPECT_EQ(r.LoadedKey1, QString("Unilock"));
    EXPECT_EQ(r.LoadedKey2, QString("Holland"));
    EXPECT_EQ(r.AreaPerBundle(), 24);
    EXPECT_EQ(r.AreaPerSection(), 3);
    r.Company = "Unilock";
    r.Item = "Holland";
    // The loaded keys came from the price row, while the lookup keys come from the record's own
    // fields. Both put the company first and the item second, so the pairs agree once the matching
    // row has been read.
    r.UpdateLookupKey();
    EXPECT_EQ(r.LookupKey1, QString("Unilock"));
    EXPECT_EQ(r.LookupKey2, QString("Holland"));
    EXPECT_EQ(r.LookupKeyCount, 2);

    r.BundleCount() = 4;
    r.SectionCount() = 2;
    r.DrivewayGranularOn = true;
    r.FollowComputed = true;
    r.Calculate(10);
    EXPECT_EQ(r.BundleArea(), 96);
    EXPECT_EQ(r.SectionArea(), 6);
    // The area is 4 x 24 + 2 x 3 = 102. At 2.50 that costs 255.00, or 280.50 with 10 % tax;
    // delivery at 0.50 is not taxed. Equipment is 1.40 and labour 2.00 per square foot, so the
    // total is 331.50 + 142.80 + 204.00, with delivery counted once, inside the material.
    EXPECT_EQ(r.TotalArea, 102);
    EXPECT_EQ(FormatReal(r.DeliveryTotal), "51.00");
    EXPECT_EQ(FormatReal(r.MaterialTotal), "331.50");  // 280.50 taxed material + delivery
    EXPECT_EQ(FormatReal(r.EquipmentTotal), "142.80");
    EXPECT_EQ(FormatReal(r.LabourTotal), "204.00");
    EXPECT_EQ(FormatReal(r.Total), "678.30");
    EXPECT_EQ(FormatReal(r.GranularTons), " 6.12");

    // Both bases set: the walkway factor is taken.
    r.WalkwayGranularOn = true;
    r.Calculate(10);
    // The two factors are not added up: 102 x 0.04 = 4.08, where the driveway alone gave 102 x
    // 0.06 = 6.12.
    EXPECT_EQ(FormatReal(r.GranularTons), " 4.08");

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 10, totals);
    // The item is padded with blanks to 41 characters. Amounts on the piece lines include tax but
    // not delivery: 96 x 2.50 x 1.10 = 264.00.
    const QString item = "Holland" + QString(34, ' ');
    EXPECT_EQ(sink.texts(), QStringList({
                                "Pavers (Dual Component)",
                                "Vendor\tPaver\tType\tQuantity\t$",
                                "Unilock\t" + item + "\tBundles\t4\t$264.00",
                                "Unilock\t" + item + "\tSections\t2\t$16.50",
                                "Delivery\t\t\t\t$51.00",
                                "Labour\t\t\t\t$204.00",
                                "Equipment\t\t\t\t$142.80",
                            }));
    EXPECT_EQ(totals.ComputedTotal, r.Total);

    // A kind without pieces prints no line.
    r.BundleCount() = 0;
    r.Calculate(10);
    RecordingSink one;
    r.PrintSection(one, 2, 10, totals);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_TRUE(one.lines[0].text.contains("\tSections\t2\t"));
}

TEST_F(PaverRecords, DualCountsProposedForAnArea)
{
    // Bundles are rounded down when sections can take the rest, and up when there is no usable
    // section size; sections are rounded up. For 100 with 24 and 3, four bundles cover 96 and the
    // remaining 4 needs two sections, but without sections 100 / 24 becomes five bundles.
    struct Case {
        long double area, perBundle, perSection;
        int32_t bundles, sections;
    } cases[] = {
        {100, 24, 3, 4, 2},    // 4 bundles, 4 sq ft left in 2 sections
        {100, 24, 0, 5, 0},    // no sections: a started bundle counts
        {100, 0, 10, 0, 10},   // no bundles: all in sections
        {96, 24, 3, 4, 0},     // exact fit
        {0, 24, 3, 0, 0},
        {-50, 24, 3, 0, 0},
        {100, 0, 0, 0, 0},     // nothing known: nothing proposed
        {100, -24, 10, 0, 10}, // a negative size is no size
        {100, 24, -3, 5, 0},
    };
    O_EDataType6 r;
    for (const Case& c : cases) {
        r.AreaPerBundle() = c.perBundle;
        r.AreaPerSection() = c.perSection;
        const auto p = r.ProposedCounts(c.area);
        EXPECT_EQ(p.bundles, c.bundles) << double(c.area) << " " << double(c.perBundle);
        EXPECT_EQ(p.sections, c.sections) << double(c.area) << " " << double(c.perSection);
    }
    // A tiny but positive size still counts as a size. The quotient of about 1e39 does not fit the
    // 32-bit count, so it has to stop at INT32_MAX.
    r.AreaPerBundle() = R6(1e-30L);
    r.AreaPerSection() = 0;
    EXPECT_EQ(r.ProposedCounts(1e9L).bundles, INT32_MAX);
}

TEST_F(PaverRecords, MultiLayoutCalculationAndReport)
{
    EstimateConstants::current().T7.DeliveryOn = false;
    EstimateConstants::current().T7.EquipmentPerSqFt = 0.5L;
    O_EDataType7 r;
    EXPECT_FALSE(r.DeliveryOn);
    // The constant switched delivery off for the default check; it is needed again for the amounts
    // further down.
    r.DeliveryOn = true;
    EXPECT_EQ(r.ListPosition, 4);
    EXPECT_EQ(r.PieceKinds(), 7);
    r.Company = "Techo";
    r.Item = "Mega";
    // Different counts make a swapped or shifted index visible, both in the bytes and through the
    // named accessors.
    for (int i = 0; i < 7; ++i)
        r.Count[i] = i + 1;
    r.EquipmentOn = false;
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 248);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(I32At(b, 208 + 4 * i), i + 1);
    EXPECT_EQ(b.mid(236, 6), QByteArray("\x01\x00\x00\x00\x01\x00", 6));
    O_EDataType7 back;
    ExpectRoundTrip(r, back);
    EXPECT_EQ(back.CircleBundleCount(), 7);

    r.ReadRow(MapRow{{"item", "Mega"}, {"company", "Techo"}, {"cost", "3"}, {"deliverycost", "1"},
                     {"Squarebundles", "10"}, {"circlebundles", "5"}, {"Twinkisections", "x"}});
    // Text that is not a number, like the "x" above, does not stop the row from being read.
    EXPECT_EQ(r.AreaPerPiece[O_EDataType7::SquareBundles], 10);
    EXPECT_EQ(r.AreaPerPiece[O_EDataType7::CircleBundles], 5);
    EXPECT_EQ(r.AreaPerPiece[O_EDataType7::LargeSections], 0);
    // The counts 1 to 7 from the layout check must go, or they would add to the area.
    r.Count = {};
    r.SquareBundleCount() = 2;
    r.CircleBundleCount() = 1;
    r.LargeBundleCount() = 9;  // no area per piece: no area, but still a count
    r.FollowComputed = true;
    r.Calculate(0);
    // 2 x 10 + 1 x 5 = 25, to which the nine large bundles add nothing.
    EXPECT_EQ(r.TotalArea, 25);
    EXPECT_EQ(FormatReal(r.MaterialTotal), "100.00");  // 75.00 + 25.00 delivery
    EXPECT_EQ(r.EquipmentTotal, 0);
    EXPECT_EQ(FormatReal(r.LabourTotal), "50.00");
    EXPECT_EQ(FormatReal(r.Total), "150.00");
    r.EquipmentOn = true;  // at the multi-component price, not the dual one
    r.Calculate(0);
    // 25 x 0.50 = 12.50; the dual price of 1.40 would give 35.00.
    EXPECT_EQ(FormatReal(r.EquipmentTotal), "12.50");

    RecordingSink sink;
    CategoryTotals totals;
    r.PrintSection(sink, 2, 0, totals);
    const QString head = "Techo\tMega" + QString(37, ' ') + "\t";
    // The count decides whether a line is printed, not the amount, so the large bundles appear
    // with $ 0.00.
    EXPECT_EQ(sink.texts(), QStringList({
                                head + "Square Bundles\t2\t$60.00",
                                head + "Large Bundles\t9\t$ 0.00",
                                head + "Circle Bundles\t1\t$15.00",
                            }));
    // Section 2 alone was printed, so it is the item section that adds delivery to the category
    // totals, not the one that prints the delivery line.
    EXPECT_EQ(FormatReal(totals.Delivery), "25.00");
}

TEST_F(PaverRecords, PrecastLayoutRoundTripAndDefaults)
{
    O_EDataType13 r;
    EXPECT_FALSE(r.GranularOn);
    EXPECT_TRUE(r.EquipmentOn);
    EXPECT_TRUE(r.LabourOn);
    EXPECT_TRUE(r.DeliveryOn);
    EXPECT_EQ(r.ListPosition, 5);

    r.Company = "Rosetta";
    r.Item = "Outcropping";
    r.TraceArea = 40;
    r.Height = R6(2.5L);
    // The proposed area is the traced area times the height, 40 x 2.5 = 100. It is assigned by
    // hand here and stored apart from both inputs.
    r.Area = O_EDataType13::ProposedArea(r.TraceArea, r.Height);
    EXPECT_EQ(r.Area, 100);
    for (int i = 0; i < 6; ++i)
        r.Count[i] = 10 * (i + 1);
    r.GranularOn = true;
    r.LabourOn = false;
    r.ActualTotal = 3;
    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 256);
    EXPECT_EQ(TextAt(b, 101), QString("Outcropping"));
    EXPECT_EQ(Real6At(b, 202), 40);
    EXPECT_EQ(Real6At(b, 208), 100);
    EXPECT_EQ(Real6At(b, 214), 2.5L);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(I32At(b, 220 + 4 * i), 10 * (i + 1));
    // Labour is the one option switched off, so the zero in third place is its byte.
    EXPECT_EQ(b.mid(244, 4), QByteArray("\x01\x01\x00\x01", 4));
    EXPECT_EQ(Real6At(b, 248), 3);
    EXPECT_EQ(b.mid(254, 2), QByteArray(2, 0));

    O_EDataType13 back;
    ExpectRoundTrip(r, back);
    // The caps are the last of the six counts, 10 x 6 = 60.
    EXPECT_EQ(back.CapCount(), 60);
}

TEST_F(PaverRecords, PrecastCalculationAndReport)
{
    O_EDataType13 r;
    // This record asks for "Deliverycost" with a capital letter, unlike the other two paver
    // records; MapRow would return empty text for the other spelling.
    r.ReadRow(MapRow{{"item", "Wall"}, {"company", "Vendor"}, {"cost", "4"}, {"Deliverycost", "1"},
                     {"StraightBundles", "20"}, {"Caps4dbl", "1.5"}});
    EXPECT_EQ(r.DeliveryCost, 1);
    EXPECT_EQ(r.LoadedKey1, QString("Vendor"));
    EXPECT_EQ(r.LoadedKey2, QString("Wall"));
    r.Company = "Vendor";
    r.Item = "Wall";
    r.StraightBundleCount() = 3;
    r.CapCount() = 2;
    r.GranularOn = true;
    r.FollowComputed = true;
    r.Calculate(0);
    // 3 x 20 + 2 x 1.5 = 63. Material is 63 x 4 = 252.00 plus 63.00 delivery, equipment 63 x 1.40
    // and labour 63 x 11.00.
    EXPECT_EQ(r.TotalArea, 63);
    EXPECT_EQ(FormatReal(r.MaterialTotal), "315.00");
    EXPECT_EQ(FormatReal(r.EquipmentTotal), "88.20");
    EXPECT_EQ(FormatReal(r.LabourTotal), "693.00");
    EXPECT_EQ(FormatReal(r.Total), "1096.20");
    EXPECT_EQ(FormatReal(r.GranularTons), " 2.52");

    RecordingSink sink;
    CategoryTotals totals;
    for (int section = 1; section <= 3; ++section)
        r.PrintSection(sink, section, 0, totals);
    // Unlike the other two records, this one prints the item without padding.
    EXPECT_EQ(sink.texts(), QStringList({
                                "Precast",
                                "Vendor\tPrecast\tType\tQuantity\t$",
                                "Vendor\tWall\tStraight Bundles\t3\t$240.00",
                                "Vendor\tWall\tCaps 4' dbl Piece\t2\t$12.00",
                                "Delivery\t\t\t\t$63.00",
                                "Labour\t\t\t\t$693.00",
                                "Equipment\t\t\t\t$88.20",
                            }));

    // Without delivery nothing is added to the category's delivery.
    r.DeliveryOn = false;
    r.Calculate(0);
    // PrintSection adds to the totals it is given, so a fresh set is needed to see that delivery
    // contributes nothing.
    CategoryTotals none;
    RecordingSink quiet;
    r.PrintSection(quiet, 2, 0, none);
    EXPECT_EQ(none.Delivery, 0);
    EXPECT_EQ(FormatReal(r.MaterialTotal), "252.00");
}

} // namespace
