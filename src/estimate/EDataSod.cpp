/*
 * Prices sod and seed by a quantity that depends on the price row: ItemType decides whether rolls
 * or square feet are multiplied by the cost. PricedQuantity makes that choice for both Calculate
 * and the report line, so the two agree. ItemType and the costs are not stored, so ReadRow must
 * run after loading and before Calculate.
 */
#include "estimate/EDataSod.h"

#include "drawing/model/NumberText.h"
#include "estimate/EstimateConstants.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

#include <climits>
#include <cmath>

using estimate::addTo;
using estimate::store;
using estimate::taxed;

namespace {
// Limits the item text in ReadRow; the stored text field is one byte wider.
constexpr int kItemMax = 100;
}

O_EDataType9::O_EDataType9() : O_EDataType(kSodCode) { ApplyDefaults(); }

void O_EDataType9::ApplyDefaults()
{
    const SodConstants& c = EstimateConstants::current().T9;
    Item.clear();
    DeliveryOn = c.DeliveryOn;
    SoilOn = c.SoilOn;
    Area = 0;
    Rolls = 0;
    LabourPercent = c.LabourPercent;
    GuaranteePercent = c.GuaranteePercent;
    ActualTotal = 0;
}

long double O_EDataType9::PricedQuantity() const
{
    // ItemType is 0 until a row is read, and the default branch then gives a quantity of 0 and so
    // a total of 0. UnitText must handle the same cases.
    switch (ItemType) {
    case PerRoll:
        return Rolls;
    case PerSquareFoot:
        return Area;
    default:
        return 0;
    }
}

QString O_EDataType9::UnitText() const
{
    switch (ItemType) {
    case PerRoll:
        return "rolls";
    case PerSquareFoot:
        return "square feet";
    default:
        return {};
    }
}

void O_EDataType9::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    MaterialTotal = DeliveryTotal = LabourTotal = GuaranteeTotal = Total = 0;

    const long double n = PricedQuantity();
    MaterialTotal = store(Cost * n);
    if (DeliveryOn)
        DeliveryTotal = store(DeliveryCost * n);
    // Tax is applied before delivery is added, so delivery stays untaxed. Without tax, 10 rolls at
    // 4.00 with delivery at 0.50 give 40 + 5 = 45, and 20 percent labour on that is 9.
    MaterialTotal = store(taxed(MaterialTotal, p));
    MaterialTotal = store(MaterialTotal + DeliveryTotal);
    // Labour and guarantee are charged on material plus delivery.
    LabourTotal = store(MaterialTotal * LabourPercent * 0.01L);
    GuaranteeTotal = store(MaterialTotal * GuaranteePercent * 0.01L);
    // DeliveryTotal is already inside MaterialTotal; adding it here would charge it twice.
    Total = store(MaterialTotal + GuaranteeTotal + LabourTotal);
    SetTotals(Total);

    // Soil goes under the rolls, whatever the item is priced by.
    ClearMaterials();
    if (SoilOn)
        SoilYards = store(EstimateConstants::current().T9.SoilPerRoll * Rolls);
}

void O_EDataType9::PrintLines(ReportLineSink& report, long double) const
{
    // Takes delivery out again, leaving the taxed material alone, because Amounts reports delivery
    // separately.
    report.AddLine(Item + "\t" + UnitText() + "\t" + FormatReal(PricedQuantity()) + "\t$" + FormatReal(Cost) +
                   "\t$" + FormatReal(MaterialTotal - DeliveryTotal));
}

O_EDataType::PrintedAmounts O_EDataType9::Amounts() const
{
    return {.Delivery = DeliveryTotal, .Labour = LabourTotal, .Guarantee = GuaranteeTotal};
}

QString O_EDataType9::ItemText() const { return Item; }

void O_EDataType9::SaveToStream(Stream& s) const
{
    s.writeText(Item, kItemMax + 1);
    s.writeFlag(DeliveryOn);
    s.writeFlag(SoilOn);
    s.writeZeros(1);
    s.writeReal6(Area);
    // These two bytes bring Rolls to offset 112, a multiple of four. The whole record comes to the
    // 136 bytes StoredSize returns, and LoadFromStream mirrors each gap.
    s.writeZeros(2);
    s.writeI32(Rolls);
    s.writeReal6(LabourPercent);
    s.writeReal6(GuaranteePercent);
    s.writeReal6(ActualTotal);
    s.writeZeros(2);
}

void O_EDataType9::LoadFromStream(Stream& s)
{
    Item = s.readText(kItemMax + 1);
    DeliveryOn = ReadFlag(s);
    SoilOn = ReadFlag(s);
    s.skip(1);
    Area = s.readReal6();
    s.skip(2);
    Rolls = s.readI32();
    LabourPercent = s.readReal6();
    GuaranteePercent = s.readReal6();
    ActualTotal = s.readReal6();
    s.skip(2);
}

void O_EDataType9::ReadRow(const RowSource& row)
{
    DbItem = row.text("item").left(kItemMax);
    Cost = ParseReal(row.text("cost"));
    DeliveryCost = ParseReal(row.text("deliverycost"));
    ItemType = ParseInteger(row.text("ItemType"));
    SetLoaded(DbItem, {});
}

int32_t O_EDataType9::ProposedRolls(long double area)
{
    // For 100 square feet, 100 x 0.116 = 11.6 is cut to 11 and 12 is returned; an area of 0 still
    // proposes 1. At INT32_MAX nothing is added, as the sum would overflow.
    const int32_t whole = estimate::clampCount(std::trunc(area * kRollsPerSqFt));
    return whole < INT32_MAX ? whole + 1 : whole;
}
