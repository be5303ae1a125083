/*
 * Tests the plant records: ground covers, shrubs and trees, which choose one of three prices by
 * quantity, and perennials, which have a single cost. ReadRow fills in the prices, Calculate
 * derives tax, delivery, labour, guarantee and the soil and mulch volumes from the quantity, and
 * PrintSection writes the stored amounts and adds them to a CategoryTotals. Several tests depend
 * on FollowComputed, which makes the next Calculate copy the computed total over the actual one.
 * The stored form is a plant block of 132 bytes, preceded in two of the records by a 408-byte key
 * block.
 */
#include "estimate/EDataPlants.h"

#include "EstimateTestSupport.h"
#include "drawing/model/NumberText.h"

namespace {

using PlantRecords = ConstantsGuard;

TEST_F(PlantRecords, StoredBlockLayoutAndRoundTrip)
{
    O_EDataType1 r;
    r.SetLookupKey("Periwinkle", "", 1);
    r.Item = "Periwinkle 10cm";
    r.Quantity = 150;
    r.SoilOn = false;
    r.MulchOn = true;
    r.DeliveryOn = true;
    r.LabourPercent = 65;
    r.GuaranteePercent = R6(12.5L);
    // 321.09 has no exact binary form. Rounding it to a six-byte real first lets the value read
    // back be compared for equality.
    r.ActualTotal = R6(321.09L);

    const QByteArray b = StoredBytes(r);
    ASSERT_EQ(b.size(), 540);
    // The key block holds two texts of 201 bytes each, a length byte and up to 200 characters,
    // then two filler bytes and the key count at 404. The plant block begins at 408.
    EXPECT_EQ(TextAt(b, 0), QString("Periwinkle"));
    EXPECT_EQ(b[201], 0);  // empty second key
    EXPECT_EQ(b.mid(402, 2), QByteArray(2, 0));
    EXPECT_EQ(I32At(b, 404), 1);
    EXPECT_EQ(TextAt(b, 408), QString("Periwinkle 10cm"));
    EXPECT_EQ(b.mid(509, 3), QByteArray(3, 0));
    EXPECT_EQ(I32At(b, 512), 150);
    EXPECT_EQ(b.mid(516, 4), QByteArray("\x00\x01\x01\x00", 4));
    EXPECT_EQ(Real6At(b, 520), 65);
    EXPECT_EQ(Real6At(b, 526), 12.5L);
    EXPECT_EQ(Real6At(b, 532), R6(321.09L));
    EXPECT_EQ(b.mid(538, 2), QByteArray(2, 0));

    O_EDataType1 back;
    ExpectRoundTrip(r, back);
    // The round trip compares bytes alone, so two fields swapped in both reading and writing would
    // pass it. Checking the fields by name catches that.
    EXPECT_EQ(back.LookupKey1, QString("Periwinkle"));
    EXPECT_EQ(back.LookupKeyCount, 1);
    EXPECT_EQ(back.Item, r.Item);
    EXPECT_EQ(back.Quantity, 150);
    EXPECT_FALSE(back.SoilOn);
    EXPECT_TRUE(back.MulchOn);
    EXPECT_EQ(back.ActualTotal, R6(321.09L));

    // Shrubs and trees store the plant block alone; perennials the key block too.
    O_EDataType2 shrub;
    shrub.Item = "Boxwood";
    shrub.Quantity = 3;
    const QByteArray sb = StoredBytes(shrub);
    // 132 is 540 less the 408 bytes of keys, and the offsets shift with it: the quantity moves
    // from 512 to 104.
    ASSERT_EQ(sb.size(), 132);
    EXPECT_EQ(TextAt(sb, 0), QString("Boxwood"));
    EXPECT_EQ(I32At(sb, 104), 3);
    O_EDataType2 shrubBack;
    ExpectRoundTrip(shrub, shrubBack);
    EXPECT_EQ(O_EDataType3().StoredSize(), 132);

    O_EDataType12 perennial;
    perennial.SetLookupKey("Hosta", "", 1);
    perennial.Item = "Hosta";
    perennial.Quantity = 7;
    O_EDataType12 perennialBack;
    ExpectRoundTrip(perennial, perennialBack);
    EXPECT_EQ(perennialBack.LookupKey1, QString("Hosta"));
    EXPECT_EQ(perennial.StoredSize(), 540);
}

TEST_F(PlantRecords, ShortBlockIsRejected)
{
    O_EDataType1 r;
    // The one byte cut off is filler at the end of the block. Reading must still fail, although no
    // field is incomplete.
    MemoryStream s(StoredBytes(r).left(539));
    O_EDataType1 back;
    EXPECT_THROW(back.LoadFromStream(s), StreamError);
}

TEST_F(PlantRecords, DefaultsComeFromTheConstantsInForce)
{
    EstimateConstants& c = EstimateConstants::current();
    // Changing the constants for shrubs and perennials but not for the other two shows that each
    // record reads its own group.
    c.T2.SoilOn = false;
    c.T2.MulchOn = true;
    c.T2.LabourPercent = 55;
    c.T12.GuaranteePercent = 11;

    O_EDataType1 ground;
    EXPECT_TRUE(ground.SoilOn);
    EXPECT_FALSE(ground.MulchOn);
    EXPECT_TRUE(ground.DeliveryOn);
    EXPECT_EQ(ground.LabourPercent, 70);
    EXPECT_EQ(ground.GuaranteePercent, 35);
    // The category code is not the type number: O_EDataType1 has code 2. ListPosition is a
    // separate number again.
    EXPECT_EQ(ground.CategoryCode, 2);
    EXPECT_EQ(ground.ListPosition, 9);

    O_EDataType2 shrub;
    EXPECT_FALSE(shrub.SoilOn);
    EXPECT_TRUE(shrub.MulchOn);
    EXPECT_EQ(shrub.LabourPercent, 55);
    EXPECT_EQ(shrub.ListPosition, 10);

    O_EDataType3 tree;
    EXPECT_EQ(tree.LabourPercent, 60);
    EXPECT_EQ(tree.ListPosition, 11);

    O_EDataType12 perennial;
    EXPECT_EQ(perennial.GuaranteePercent, 11);
    EXPECT_EQ(perennial.ListPosition, 8);

    // A record keeps the options it was created with.
    c.T2.LabourPercent = 10;
    EXPECT_EQ(shrub.LabourPercent, 55);
}

TEST_F(PlantRecords, GroundCoverWorkedExample)
{
    O_EDataType1 r;
    r.Item = "Ivy";
    r.Quantity = 10;
    r.PriceA = 2;
    r.PriceB = 1.5L;
    r.FollowComputed = true;
    r.Calculate(8);

    // Ten plants fall in the first price break, so PriceA applies: 20.00, or 21.60 with 8 % tax.
    // Labour is 70 % and the guarantee 35 % of the taxed amount; delivery is 1.25 a plant and
    // untaxed. The total is 21.60 + 12.50 + 15.12 + 7.56 = 56.78.
    EXPECT_EQ(FormatReal(r.TaxableAmount), "20.00");
    EXPECT_EQ(FormatReal(r.SubTotal), "21.60");
    EXPECT_EQ(FormatReal(r.DeliveryTotal), "12.50");
    EXPECT_EQ(FormatReal(r.LabourTotal), "15.12");
    EXPECT_EQ(FormatReal(r.GuaranteeTotal), " 7.56");
    EXPECT_EQ(FormatReal(r.Total), "56.78");
    EXPECT_EQ(r.ComputedTotal, r.Total);
    EXPECT_EQ(r.ActualTotal, r.Total);
    // 0.04 yards a plant is not exact in binary, so the volume is compared with a tolerance.
    EXPECT_NEAR(double(r.SoilYards), 0.4, 1e-9);
    EXPECT_EQ(r.MulchYards, 0);

    // Without delivery nothing is charged for it; mulch when asked for.
    r.DeliveryOn = false;
    r.MulchOn = true;
    r.Calculate(8);
    EXPECT_EQ(r.DeliveryTotal, 0);
    // 56.78 less the 12.50 for delivery. Mulch changes the volume to order, 10 x 0.02, but not the
    // price.
    EXPECT_EQ(FormatReal(r.Total), "44.28");
    EXPECT_NEAR(double(r.MulchYards), 0.2, 1e-9);
}

TEST_F(PlantRecords, AmountsArePrintedAsStored)
{
    // 182.25 x 70 % is 127.575 exactly, but stored as 127.57499999995.
    O_EDataType1 r;
    r.Item = "Ivy";
    r.Quantity = 1;
    r.PriceA = 182.25L;
    r.Calculate(0);
    // This guards the example itself: only a stored value below the half cent shows whether
    // formatting works from the stored number (127.57) or from the exact one (127.58).
    EXPECT_LT(r.LabourTotal, 127.575L);
    EXPECT_EQ(FormatReal(r.LabourTotal), "127.57");

    RecordingSink sink;
    CategoryTotals totals;
    r.PrintSection(sink, 2, 0, totals);
    r.PrintSection(sink, 3, 0, totals);
    // Section 2 gives the item line and section 3 starts with delivery, so labour is at index 2.
    EXPECT_EQ(sink.texts().at(2), QString("Labour\t\t\t\t$127.57"));
}

TEST_F(PlantRecords, PriceBreaksAtTheirEdges)
{
    // Ground covers change price at 26 and 100, shrubs and trees at 10 and 30. Quantities of zero
    // or below match neither of the first two ranges and end up with PriceC.
    struct Case {
        int quantity;
        long double ground;  // unit price chosen for ground covers
        long double shrub;   // and for shrubs and trees
    } cases[] = {
        {1, 1, 1},  {9, 1, 1},  {10, 1, 2}, {25, 1, 2}, {26, 2, 2},  {29, 2, 2},
        {30, 2, 3}, {99, 2, 3}, {100, 3, 3}, {0, 3, 3}, {-5, 3, 3},
    };
    O_EDataType1 ground;
    O_EDataType2 shrub;
    O_EDataType3 tree;
    for (O_EDataPricedPlant* r : {static_cast<O_EDataPricedPlant*>(&ground),
                                  static_cast<O_EDataPricedPlant*>(&shrub),
                                  static_cast<O_EDataPricedPlant*>(&tree)}) {
        // With prices 1, 2 and 3, the unit price found tells directly which break was chosen.
        r->PriceA = 1;
        r->PriceB = 2;
        r->PriceC = 3;
        r->Item = "X";
    }
    for (const Case& c : cases) {
        for (O_EDataPricedPlant* r : {static_cast<O_EDataPricedPlant*>(&ground),
                                      static_cast<O_EDataPricedPlant*>(&shrub),
                                      static_cast<O_EDataPricedPlant*>(&tree)}) {
            const long double expected = r == &ground ? c.ground : c.shrub;
            r->Quantity = c.quantity;
            r->Calculate(0);
            // A negative quantity is not cut to zero: -5 at price 3 must give -15. For quantity 0
            // the amount is 0 at any price, so there only the printed price below reveals the
            // break.
            EXPECT_EQ(r->TaxableAmount, R6(expected * c.quantity)) << c.quantity;
            // The printed unit price is the one the calculation used.
            RecordingSink sink;
            CategoryTotals totals;
            r->PrintSection(sink, 2, 0, totals);
            // The item line splits at its tabs into item, an empty field, quantity, price and
            // amount, so the price has index 3. A plant with quantity 0 still prints its line,
            // unlike the stock lines.
            EXPECT_EQ(sink.texts().at(0).split('\t').at(3), "$" + FormatReal(expected))
                << c.quantity << " code " << int(r->CategoryCode);
        }
    }
}

TEST_F(PlantRecords, ActualTotalRule)
{
    O_EDataType1 r;
    r.Quantity = 10;
    r.PriceA = 2;
    // The flag holds for one calculation: Calculate copies the computed total into ActualTotal and
    // clears the flag, which is why a total typed afterwards can stay.
    r.FollowComputed = true;  // the editor marks every input change
    r.Calculate(0);
    EXPECT_EQ(r.ActualTotal, r.ComputedTotal);

    // The user types a total of their own: it survives a recalculation.
    r.ActualTotal = 100;
    r.Calculate(0);
    EXPECT_EQ(r.ActualTotal, 100);
    EXPECT_EQ(r.CurrentTotal, 100);
    // The computed total is still worked out beside the typed one: 20.00 + 12.50 delivery + 14.00
    // labour + 7.00 guarantee.
    EXPECT_EQ(FormatReal(r.ComputedTotal), "53.50");
    EXPECT_FALSE(r.FollowComputed);

    // An input changes: the actual total follows the computed one again.
    r.Quantity = 20;
    r.FollowComputed = true;
    r.Calculate(0);
    // 40.00 + 25.00 + 28.00 + 14.00 = 107.00; the typed 100 is gone.
    EXPECT_EQ(FormatReal(r.ComputedTotal), "107.00");
    EXPECT_EQ(r.ActualTotal, r.ComputedTotal);
    EXPECT_EQ(r.CurrentTotal, r.ComputedTotal);
}

TEST_F(PlantRecords, ReportLines)
{
    O_EDataType1 r;
    r.Item = "Ivy";
    r.Quantity = 10;
    r.PriceA = 2;
    r.FollowComputed = true;
    r.Calculate(8);

    RecordingSink sink;
    CategoryTotals totals;
    // Section 4 is passed as well, to show that a number past the last section prints nothing and
    // adds nothing.
    for (int section = 1; section <= 4; ++section)
        r.PrintSection(sink, section, 8, totals);
    EXPECT_TRUE(r.Printed);
    EXPECT_EQ(sink.texts(), QStringList({
                                "Ground Covers / Grasses / Vines / Ferns",
                                "Item Description / Size\t\tQty\tPrice\t$",
                                "Ivy\t\t10\t$ 2.00\t$21.60",
                                "Delivery\t\t\t\t$12.50",
                                "Labour\t\t\t\t$15.12",
                                "Guarantee\t\t\t\t$ 7.56",
                            }));
    // The two heading lines are in 12 point, the rest in 9. RecordingSink starts with an empty
    // font name, size 0 and style 99, so a record that failed to set one of them would be noticed.
    const int sizes[] = {12, 12, 9, 9, 9, 9};
    for (size_t i = 0; i < sink.lines.size(); ++i) {
        EXPECT_EQ(sink.lines[i].font, QString("Times New Roman"));
        EXPECT_EQ(sink.lines[i].size, sizes[i]);
        EXPECT_EQ(sink.lines[i].style, ReportPlain);
    }
    EXPECT_EQ(FormatReal(totals.ActualTotal), "56.78");
    EXPECT_EQ(FormatReal(totals.ComputedTotal), "56.78");
    EXPECT_EQ(totals.Equipment, 0);

    // Shrubs and trees print their own category and their own price break.
    O_EDataType2 shrub;
    shrub.Item = "Boxwood";
    // Twelve shrubs fall in the second break and take PriceB: 12 x 25 = 300.00. Delivery is 2.25 a
    // shrub; labour is 210.00 and the guarantee 105.00.
    shrub.Quantity = 12;
    shrub.PriceA = 30;
    shrub.PriceB = 25;
    shrub.Calculate(0);
    RecordingSink shrubSink;
    CategoryTotals shrubTotals;
    for (int section = 1; section <= 3; ++section)
        shrub.PrintSection(shrubSink, section, 0, shrubTotals);
    EXPECT_EQ(shrubSink.texts(), QStringList({
                                     "Deciduous Shrubs / Evergreens / Broadleaf Evergreens / Topiary",
                                     "Item Description / Size\t\tQty\tPrice\t$",
                                     "Boxwood\t\t12\t$25.00\t$300.00",
                                     "Delivery\t\t\t\t$27.00",
                                     "Labour\t\t\t\t$210.00",
                                     "Guarantee\t\t\t\t$105.00",
                                 }));

    O_EDataType3 tree;
    tree.Item = "Red Maple";
    tree.Quantity = 2;
    tree.PriceA = 150;
    // 2 x 150 plus 5 % tax is 315.00. Trees differ in two rates: labour is 60 %, giving 189.00,
    // and delivery 28.00 each.
    tree.Calculate(5);
    RecordingSink treeSink;
    CategoryTotals treeTotals;
    for (int section = 1; section <= 3; ++section)
        tree.PrintSection(treeSink, section, 5, treeTotals);
    EXPECT_EQ(treeSink.texts(), QStringList({
                                    "Deciduous Trees / Conifers",
                                    "Item Description / Size\t\tQty\tPrice\t$",
                                    "Red Maple\t\t2\t$150.00\t$315.00",
                                    "Delivery\t\t\t\t$56.00",
                                    "Labour\t\t\t\t$189.00",
                                    "Guarantee\t\t\t\t$110.25",
                                }));

    // Perennials print a fixed-width item.

    O_EDataType12 perennial;
    perennial.Item = "Hosta";
    perennial.Quantity = 4;
    perennial.Cost = 3.5L;
    perennial.Calculate(0);
    RecordingSink pSink;
    perennial.PrintSection(pSink, 2, 0, totals);
    // The item is filled up to 101 characters, and a single tab leads to the quantity where the
    // other plants have two.
    EXPECT_EQ(pSink.texts().at(0), "Hosta" + QString(96, ' ') + "\t4\t$ 3.50\t$14.00");
}

TEST_F(PlantRecords, PriceRowsAndLookupKeys)
{
    O_EDataType1 r;
    // The QuantityA to QuantityC columns hold the unit prices of the three breaks, not quantities.
    r.ReadRow(MapRow{{"item", "Ivy"}, {"QuantityA", "2.5"}, {"QuantityB", "x"}, {"QuantityC", "1"}});
    EXPECT_EQ(r.DbItem, QString("Ivy"));
    EXPECT_EQ(r.PriceA, 2.5L);
    EXPECT_EQ(r.PriceB, 0);  // not a number
    EXPECT_EQ(r.PriceC, 1);
    EXPECT_EQ(r.LoadedKey1, QString("Ivy"));
    EXPECT_EQ(r.LoadedKey2, QString());

    r.Item = "Ivy";
    r.UpdateLookupKey();
    EXPECT_EQ(r.LookupKey1, QString("Ivy"));
    EXPECT_EQ(r.LookupKeyCount, 1);

    O_EDataType12 p;
    // Texts longer than their field are cut, not refused: Info to 255 characters and Height, from
    // the "Hgt" column, to 20.
    p.ReadRow(MapRow{{"item", "Hosta"}, {"Cost", "4"}, {"Info", QString(300, 'i')},
                     {"Colour", "Blue"}, {"Bloom", "June"}, {"SunShade", "Shade"},
                     {"Hgt", QString(30, '1')}});
    EXPECT_EQ(p.Cost, 4);
    EXPECT_EQ(p.Info.size(), 255);
    EXPECT_EQ(p.Colour, QString("Blue"));
    EXPECT_EQ(p.Height.size(), 20);
    EXPECT_EQ(p.LoadedKey1, QString("Hosta"));

    // Keys are cut to 200 characters.
    r.SetLookupKey(QString(250, 'k'), QString(201, 'l'), 2);
    EXPECT_EQ(r.LookupKey1.size(), 200);
    EXPECT_EQ(r.LookupKey2.size(), 200);
}

} // namespace
