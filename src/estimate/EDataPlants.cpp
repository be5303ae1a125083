/*
 * Prices plants by the piece and moves their records to and from a stream. Each concrete class
 * hands O_EDataPlant its constants group and says whether a key block is stored; the shared
 * Calculate then does the arithmetic and asks the virtual UnitPrice for the price. ReadRow has to
 * supply the prices before Calculate runs, because SaveToStream does not write them. PrintLines
 * and Amounts report the totals left by the last Calculate.
 */
#include "estimate/EDataPlants.h"

#include "drawing/model/NumberText.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

using estimate::addTo;
using estimate::store;
using estimate::taxed;

O_EDataPlant::O_EDataPlant(uint8_t code, PlantConstants EstimateConstants::*group, bool keyBlock)
    : O_EDataType(code), group_(group), keyBlock_(keyBlock)
{
}

// Price-row fields and working totals stay as they are, so the amounts follow the new defaults
// only after another Calculate.
void O_EDataPlant::ApplyDefaults()
{
    const PlantConstants& c = Constants();
    Item.clear();
    Quantity = 0;
    SoilOn = c.SoilOn;
    MulchOn = c.MulchOn;
    DeliveryOn = c.DeliveryOn;
    LabourPercent = c.LabourPercent;
    GuaranteePercent = c.GuaranteePercent;
    ActualTotal = 0;
}

void O_EDataPlant::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    const PlantConstants& c = Constants();
    TaxableAmount = SubTotal = DeliveryTotal = LabourTotal = GuaranteeTotal = 0;

    SubTotal = store(UnitPrice() * Quantity);
    // Keeps the amount before tax, since SubTotal is overwritten with the taxed one next.
    TaxableAmount = SubTotal;
    SubTotal = store(taxed(SubTotal, p));
    // Delivery is worked out per unit and joins only at Total, so it is neither taxed nor part of
    // the base for the percentages.
    if (DeliveryOn)
        DeliveryTotal = store(c.DeliveryPerUnit * Quantity);
    // Labour and guarantee are always charged on the taxed subtotal.
    LabourTotal = store(SubTotal * LabourPercent * 0.01L);
    // Percentages are held as whole numbers, hence the 0.01: on a taxed subtotal of 200, a value
    // of 10 adds 20.
    GuaranteeTotal = store(SubTotal * GuaranteePercent * 0.01L);
    Total = store(SubTotal + DeliveryTotal + LabourTotal + GuaranteeTotal);
    SetTotals(Total);

    // Clearing must come before the two assignments, which are skipped when their switch is off.
    // Both are quantities and add nothing to Total.
    ClearMaterials();
    if (SoilOn)
        SoilYards = store(c.SoilPerUnit * Quantity);
    if (MulchOn)
        MulchYards = store(c.MulchPerUnit * Quantity);
}

QString O_EDataPlant::RecordLine() const
{
    return Item + "\t\t" + QString::number(Quantity) + "\t$" + FormatReal(UnitPrice()) + "\t$" +
           FormatReal(SubTotal);
}

void O_EDataPlant::PrintLines(ReportLineSink& report, long double) const { report.AddLine(RecordLine()); }

O_EDataType::PrintedAmounts O_EDataPlant::Amounts() const
{
    // Designated initializers must keep the order in which PrintedAmounts declares its fields.
    return {.Delivery = DeliveryTotal, .Labour = LabourTotal, .Guarantee = GuaranteeTotal};
}

QString O_EDataPlant::ItemText() const { return Item; }

// The block adds up to kPlantBlockSize: 101 bytes of text, 3 of padding, 4 for the quantity, 3
// flags, 1 of padding, three 6-byte reals and 2 of padding make 132. LoadFromStream must skip the
// same gaps in the same order.
void O_EDataPlant::SaveToStream(Stream& s) const
{
    if (keyBlock_)
        SaveKeyBlock(s);
    s.writeText(Item, kItemMax + 1);
    s.writeZeros(3);
    s.writeI32(Quantity);
    s.writeFlag(SoilOn);
    s.writeFlag(MulchOn);
    s.writeFlag(DeliveryOn);
    s.writeZeros(1);
    s.writeReal6(LabourPercent);
    s.writeReal6(GuaranteePercent);
    s.writeReal6(ActualTotal);
    s.writeZeros(2);
}

void O_EDataPlant::LoadFromStream(Stream& s)
{
    if (keyBlock_)
        LoadKeyBlock(s);
    Item = s.readText(kItemMax + 1);
    s.skip(3);
    Quantity = s.readI32();
    SoilOn = ReadFlag(s);
    MulchOn = ReadFlag(s);
    DeliveryOn = ReadFlag(s);
    s.skip(1);
    LabourPercent = s.readReal6();
    GuaranteePercent = s.readReal6();
    ActualTotal = s.readReal6();
    s.skip(2);
}

int O_EDataPlant::StoredSize() const { return (keyBlock_ ? kKeyBlockSize : 0) + kPlantBlockSize; }

// --- Price breaks ----------------------------------------------------------

O_EDataPricedPlant::O_EDataPricedPlant(uint8_t code, PlantConstants EstimateConstants::*group,
                                       bool keyBlock, int lastA, int lastB)
    : O_EDataPlant(code, group, keyBlock), lastA_(lastA), lastB_(lastB)
{
}

long double O_EDataPricedPlant::UnitPrice() const
{
    // With the ground cover limits 25 and 99, 25 plants are priced at PriceA, 26 at PriceB and 100
    // at PriceC. The chosen price applies to the whole quantity, not just to the plants beyond the
    // break.
    if (Quantity >= 1 && Quantity <= lastA_)
        return PriceA;
    if (Quantity > lastA_ && Quantity <= lastB_)
        return PriceB;
    return PriceC;
}

// The row's item goes into DbItem, so the record's own Item is left untouched.
void O_EDataPricedPlant::ReadRow(const RowSource& row)
{
    DbItem = row.text("item").left(kItemMax);
    PriceA = ParseReal(row.text("QuantityA"));
    PriceB = ParseReal(row.text("QuantityB"));
    PriceC = ParseReal(row.text("QuantityC"));
    SetLoaded(DbItem, {});
}

O_EDataType1::O_EDataType1() : O_EDataPricedPlant(kGroundCoversCode, &EstimateConstants::T1, true, 25, 99)
{
    ApplyDefaults();
}

O_EDataType2::O_EDataType2() : O_EDataPricedPlant(kShrubsCode, &EstimateConstants::T2, false, 9, 29)
{
    ApplyDefaults();
}

O_EDataType3::O_EDataType3() : O_EDataPricedPlant(kTreesCode, &EstimateConstants::T3, false, 9, 29)
{
    ApplyDefaults();
}

// --- Perennials ------------------------------------------------------------

O_EDataType12::O_EDataType12() : O_EDataPlant(kPerennialsCode, &EstimateConstants::T12, true)
{
    ApplyDefaults();
}

void O_EDataType12::ReadRow(const RowSource& row)
{
    DbItem = row.text("item").left(kItemMax);
    Cost = ParseReal(row.text("Cost"));
    Info = row.text("Info").left(255);
    Colour = row.text("Colour").left(50);
    Bloom = row.text("Bloom").left(50);
    SunShade = row.text("SunShade").left(50);
    Height = row.text("Hgt").left(20);
    SetLoaded(DbItem, {});
}

QString O_EDataType12::RecordLine() const
{
    // Pads the item to the full 100 characters and uses one tab, where the base class relies on
    // two tabs.
    return FixedWidthText(Item, kItemMax) + "\t" + QString::number(Quantity) + "\t$" +
           FormatReal(Cost) + "\t$" + FormatReal(SubTotal);
}
