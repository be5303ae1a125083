/*
 * Prices flagstones by area and decorative slabs by the piece. In both, ReadRow supplies the
 * costs, Calculate turns the record's own quantity into totals, and PrintLines and Amounts read
 * those totals afterwards. The traced area never enters the price: it is stored, and ProposedArea
 * and ProposedPieces only turn such an area into a suggested quantity. Save and load must stay
 * mirror images, padding included, since the fields are found by position alone.
 */
#include "estimate/EDataStone.h"

#include "drawing/model/NumberText.h"
#include "estimate/EstimateConstants.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

#include <cmath>

using estimate::addTo;
using estimate::store;
using estimate::taxed;

namespace {
// Shared by both record types; their stored text field takes one byte more.
constexpr int kItemMax = 100;
}

// --- Flagstones --------------------------------------------------------------

O_EDataType4::O_EDataType4() : O_EDataType(kFlagstonesCode) { ApplyDefaults(); }

// Switches come from the constants, while the quantities start at zero. Cost and DeliveryCost are
// left alone, so defaults can be applied without reading the price row again.
void O_EDataType4::ApplyDefaults()
{
    const FlagstoneConstants& c = EstimateConstants::current().T4;
    Item.clear();
    TraceArea = 0;
    Area = 0;
    DeliveryOn = c.DeliveryOn;
    ConcreteOn = c.ConcreteOn;
    GranularOn = c.GranularOn;
    LabourOn = c.LabourOn;
    EquipmentOn = c.EquipmentOn;
    PortlandCount = SealbondCount = BrickSandCount = LatexSealerCount = 0;
    ActualTotal = 0;
}

void O_EDataType4::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    const FlagstoneConstants& c = EstimateConstants::current().T4;
    // Everything is zeroed first because the switched amounts below are assigned only when their
    // switch is on; otherwise an old amount would remain in Total.
    Tons = SubTotal = MaterialAndDelivery = DeliveryTotal = ConcreteTotal = EquipmentTotal = 0;
    LabourTotal = PortlandTotal = SealbondTotal = BrickSandTotal = LatexSealerTotal = 0;
    MiscTotal = Total = 0;

    // Tons is a weight derived from the area and plays no part in the money totals.
    Tons = store(Area * kTonsPerSqFt);
    // Material is taxed here, before delivery joins it, so delivery carries no tax.
    SubTotal = store(taxed(Area * Cost, p));
    if (DeliveryOn)
        DeliveryTotal = store(Area * DeliveryCost);
    MaterialAndDelivery = store(DeliveryTotal + SubTotal);
    // Concrete is taxed like material, whereas equipment and labour below are not.
    if (ConcreteOn)
        ConcreteTotal = store(taxed(c.ConcretePerSqFt * Area, p));
    if (EquipmentOn)
        EquipmentTotal = store(c.EquipmentPerSqFt * Area);
    if (LabourOn)
        LabourTotal = store(c.LabourPerSqFt * Area);
    // These four extras are charged by count at fixed prices, with no switch: a count of 0 simply
    // adds nothing. The single amounts are before tax.
    PortlandTotal = store(PortlandCount * kPortlandPrice);
    SealbondTotal = store(SealbondCount * kSealbondPrice);
    BrickSandTotal = store(BrickSandCount * kBrickSandPrice);
    LatexSealerTotal = store(LatexSealerCount * kLatexSealerPrice);
    // Tax is applied once, to the sum of the four, so Total must take MiscTotal and not the
    // separate amounts.
    MiscTotal = store(taxed(PortlandTotal + SealbondTotal + BrickSandTotal + LatexSealerTotal, p));
    Total = store(MaterialAndDelivery + ConcreteTotal + EquipmentTotal + LabourTotal + MiscTotal);
    SetTotals(Total);

    // Clear first, then set: with GranularOn off, no tonnage may be left from an earlier run. The
    // tonnage is not priced here.
    ClearMaterials();
    if (GranularOn)
        GranularTons = store(Area * c.GranularPerSqFt);
}

void O_EDataType4::PrintLines(ReportLineSink& report, long double) const
{
    // Prints SubTotal rather than MaterialAndDelivery, because Amounts reports delivery on its
    // own.
    report.AddLine(Item + "\t\t\t" + FormatReal(Area) + "\t$" + FormatReal(SubTotal));
}

O_EDataType::PrintedAmounts O_EDataType4::Amounts() const
{
    return {.Delivery = DeliveryTotal, .Labour = LabourTotal, .Equipment = EquipmentTotal, .Concrete = ConcreteTotal};
}

QString O_EDataType4::ItemText() const { return Item; }

// The fields take 101 + 1 + 12 + 5 + 1 + 16 + 6 + 2 = 144 bytes. Changing one field's width or
// place moves those after it, so LoadFromStream has to change with it.
void O_EDataType4::SaveToStream(Stream& s) const
{
    s.writeText(Item, kItemMax + 1);
    s.writeZeros(1);
    s.writeReal6(TraceArea);
    s.writeReal6(Area);
    s.writeFlag(DeliveryOn);
    s.writeFlag(ConcreteOn);
    s.writeFlag(GranularOn);
    s.writeFlag(LabourOn);
    s.writeFlag(EquipmentOn);
    s.writeZeros(1);
    s.writeI32(PortlandCount);
    s.writeI32(SealbondCount);
    s.writeI32(BrickSandCount);
    s.writeI32(LatexSealerCount);
    s.writeReal6(ActualTotal);
    s.writeZeros(2);
}

void O_EDataType4::LoadFromStream(Stream& s)
{
    Item = s.readText(kItemMax + 1);
    s.skip(1);
    TraceArea = s.readReal6();
    Area = s.readReal6();
    DeliveryOn = ReadFlag(s);
    ConcreteOn = ReadFlag(s);
    GranularOn = ReadFlag(s);
    LabourOn = ReadFlag(s);
    EquipmentOn = ReadFlag(s);
    s.skip(1);
    PortlandCount = s.readI32();
    SealbondCount = s.readI32();
    BrickSandCount = s.readI32();
    LatexSealerCount = s.readI32();
    ActualTotal = s.readReal6();
    s.skip(2);
}

void O_EDataType4::ReadRow(const RowSource& row)
{
    DbItem = row.text("item").left(kItemMax);
    Cost = ParseReal(row.text("cost"));
    DeliveryCost = ParseReal(row.text("deliverycost"));
    SetLoaded(DbItem, {});
}

long double O_EDataType4::ProposedArea(long double traceArea)
{
    // Rounding up would pass an infinity or NaN straight through, so such a trace proposes 0.
    if (!std::isfinite(traceArea))
        return 0;
    // A started square foot counts in full: 120.2 becomes 121, while 120 stays 120.
    return store(std::ceil(traceArea));
}

// --- Decorative slabs --------------------------------------------------------

O_EDataType8::O_EDataType8() : O_EDataType(kSlabsCode) { ApplyDefaults(); }

void O_EDataType8::ApplyDefaults()
{
    const SlabConstants& c = EstimateConstants::current().T8;
    Item.clear();
    TraceArea = 0;
    Quantity = 0;
    DeliveryOn = c.DeliveryOn;
    EquipmentOn = c.EquipmentOn;
    LabourOn = c.LabourOn;
    GranularOn = c.GranularOn;
    ActualTotal = 0;
}

void O_EDataType8::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    const SlabConstants& c = EstimateConstants::current().T8;
    Area = MaterialTotal = DeliveryTotal = EquipmentTotal = LabourTotal = Total = 0;

    // Area is derived from the pieces and must be set before equipment, labour and granular use
    // it. Twenty slabs of 2.25 square feet give 45.
    Area = store(AreaPer * Quantity);
    // Material and delivery go by the piece, unlike equipment and labour, which go by the area.
    MaterialTotal = store(Cost * Quantity);
    if (DeliveryOn)
        DeliveryTotal = store(DeliveryCost * Quantity);
    MaterialTotal = store(taxed(MaterialTotal, p));
    // From here on MaterialTotal includes the untaxed delivery, so Total does not add
    // DeliveryTotal again.
    MaterialTotal = store(MaterialTotal + DeliveryTotal);
    if (EquipmentOn)
        EquipmentTotal = store(c.EquipmentPerSqFt * Area);
    if (LabourOn)
        LabourTotal = store(c.LabourPerSqFt * Area);
    Total = store(MaterialTotal + EquipmentTotal + LabourTotal);
    SetTotals(Total);

    ClearMaterials();
    if (GranularOn)
        GranularTons = store(Area * c.GranularPerSqFt);
}

void O_EDataType8::PrintLines(ReportLineSink& report, long double) const
{
    // A record without pieces prints no line. The amount shown is taxed material with the delivery
    // taken back out.
    if (Quantity > 0)
        report.AddLine(Item + "\t\t\t" + QString::number(Quantity) + "\t$" +
                       FormatReal(MaterialTotal - DeliveryTotal));
}

O_EDataType::PrintedAmounts O_EDataType8::Amounts() const
{
    return {.Delivery = DeliveryTotal, .Labour = LabourTotal, .Equipment = EquipmentTotal};
}

QString O_EDataType8::ItemText() const { return Item; }

// The fields take 101 + 1 + 6 + 4 + 4 + 6 + 2 = 124 bytes. Area is not among them, as Calculate
// derives it again from Quantity and AreaPer.
void O_EDataType8::SaveToStream(Stream& s) const
{
    s.writeText(Item, kItemMax + 1);
    s.writeZeros(1);
    s.writeReal6(TraceArea);
    s.writeI32(Quantity);
    s.writeFlag(DeliveryOn);
    s.writeFlag(EquipmentOn);
    s.writeFlag(LabourOn);
    s.writeFlag(GranularOn);
    s.writeReal6(ActualTotal);
    s.writeZeros(2);
}

void O_EDataType8::LoadFromStream(Stream& s)
{
    Item = s.readText(kItemMax + 1);
    s.skip(1);
    TraceArea = s.readReal6();
    Quantity = s.readI32();
    DeliveryOn = ReadFlag(s);
    EquipmentOn = ReadFlag(s);
    LabourOn = ReadFlag(s);
    GranularOn = ReadFlag(s);
    ActualTotal = s.readReal6();
    s.skip(2);
}

void O_EDataType8::ReadRow(const RowSource& row)
{
    DbItem = row.text("item").left(kItemMax);
    // AreaPer comes only from the row, so both Calculate and ProposedPieces need the row read
    // first.
    AreaPer = ParseReal(row.text("Areaper"));
    Cost = ParseReal(row.text("Cost"));
    DeliveryCost = ParseReal(row.text("DeliveryCost"));
    SetLoaded(DbItem, {});
}

int32_t O_EDataType8::ProposedPieces(long double traceArea) const
{
    const int32_t whole = estimate::wholePieces(traceArea, AreaPer);
    // A count of 0 can mean that the trace is smaller than one piece, or that a size is unusable.
    // Only the second returns 0; a trace of 3 with pieces of 4 goes on and gets 1. Comparing with
    // > also rejects NaN.
    if (whole == 0 && !(AreaPer > 0 && traceArea > 0))
        return 0;
    // A started piece counts as a whole one.
    if (whole < INT32_MAX && traceArea - AreaPer * whole > 0)
        return whole + 1;
    // Reached when nothing is left over, or when one more would overflow. With pieces of 4, a
    // trace of 8 gives 2 and a trace of 10 gives 3.
    return whole;
}
