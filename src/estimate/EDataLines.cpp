/*
 * Three estimate categories whose prices are typed in by the user. In each, Calculate turns the
 * stored lines into line amounts, subtotals and a total, and PrintLines and Amounts only read
 * those results, so Calculate must run after loading or editing and before printing. SaveToStream
 * and LoadFromStream mirror each other field by field in a fixed-size record, padding included, so
 * a change to one has to be made in the other and in StoredSize.
 */
#include "estimate/EDataLines.h"

#include "drawing/model/NumberText.h"
#include "estimate/EstimateConstants.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

using estimate::addTo;
using estimate::store;
using estimate::taxed;

namespace {
// Longest texts in characters. The stored fields are one wider, 101 and 21, so changing these
// shifts everything behind them in the record.
constexpr int kTextMax = 100;
constexpr int kSizeMax = 20;

// The two tabs after the item leave one report column empty. The price is printed as typed, while
// the amount passed in may include sales tax, so it need not equal price times quantity.
QString itemLine(const QString& item, const QString& quantity, long double price, long double amount)
{
    return item + "\t\t" + quantity + "\t$" + FormatReal(price) + "\t$" + FormatReal(amount);
}

// The first non-empty text of the lines' field, else empty.
template <class Lines, class Line>
QString firstNamed(const Lines& lines, QString Line::*field)
{
    for (const Line& line : lines)
        if (!(line.*field).isEmpty())
            return line.*field;
    return {};
}
} // namespace

// --- Stock plants -----------------------------------------------------------

O_EDataType5::O_EDataType5() : O_EDataType(kStockCode) { ApplyDefaults(); }

// The percentages and switches are copied into the object and can then differ from the constants.
// The per-unit rates are not copied: Calculate reads them from the current constants each time, so
// changing those alters existing estimates at their next calculation.
void O_EDataType5::ApplyDefaults()
{
    const PlantConstants& c = EstimateConstants::current().T5;
    Lines = {};
    SoilOn = c.SoilOn;
    MulchOn = c.MulchOn;
    DeliveryOn = c.DeliveryOn;
    LabourPercent = c.LabourPercent;
    GuaranteePercent = c.GuaranteePercent;
    ActualTotal = 0;
}

void O_EDataType5::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    const PlantConstants& c = EstimateConstants::current().T5;
    LineAmount = {};
    // Held in 64 bits, so six 32-bit quantities cannot overflow it.
    TotalQuantity = 0;
    SubTotal = DeliveryTotal = LabourTotal = GuaranteeTotal = Total = 0;

    for (int i = 0; i < kLines; ++i) {
        LineAmount[i] = store(taxed(Lines[i].Price * Lines[i].Quantity, p));
        TotalQuantity += Lines[i].Quantity;
        addTo(SubTotal, LineAmount[i]);
    }
    // Charged by the number of plants, without sales tax. When the switch is off, DeliveryTotal
    // keeps the 0 set above and the sum below still holds.
    if (DeliveryOn)
        DeliveryTotal = store(c.DeliveryPerUnit * TotalQuantity);
    // Labour and guarantee are both percentages of the taxed subtotal, and neither includes
    // delivery. With a subtotal of 200, labour at 50, guarantee at 10 and delivery of 15, the
    // total is 200 + 15 + 100 + 20 = 335.
    LabourTotal = store(SubTotal * LabourPercent * 0.01L);
    GuaranteeTotal = store(SubTotal * GuaranteePercent * 0.01L);
    Total = store(SubTotal + DeliveryTotal + LabourTotal + GuaranteeTotal);
    SetTotals(Total);

    // The yards are assigned only when their switch is on, so the reset has to come first.
    ClearMaterials();
    if (SoilOn)
        SoilYards = store(c.SoilPerUnit * TotalQuantity);
    if (MulchOn)
        MulchYards = store(c.MulchPerUnit * TotalQuantity);
}

// The tax rate is not used here, because LineAmount already carries the tax. Rows without a
// quantity are left out, even when they have a name.
void O_EDataType5::PrintLines(ReportLineSink& report, long double) const
{
    for (int i = 0; i < kLines; ++i)
        if (Lines[i].Quantity > 0)
            report.AddLine(itemLine(Lines[i].Item, QString::number(Lines[i].Quantity), Lines[i].Price,
                                    LineAmount[i]));
}

O_EDataType::PrintedAmounts O_EDataType5::Amounts() const
{
    return {.Delivery = DeliveryTotal, .Labour = LabourTotal, .Guarantee = GuaranteeTotal};
}

QString O_EDataType5::ItemText() const { return firstNamed(Lines, &StockLine::Item); }

// One line takes 101 + 3 + 4 + 21 + 1 + 6 = 136 bytes, which is kLineSize. Six lines make 816; the
// flags with their padding byte add 4, the three reals 18 and the last padding 2, giving the 840
// of StoredSize.
void O_EDataType5::SaveToStream(Stream& s) const
{
    for (const StockLine& l : Lines) {
        s.writeText(l.Item, kTextMax + 1);
        s.writeZeros(3);
        s.writeI32(l.Quantity);
        s.writeText(l.Size, kSizeMax + 1);
        s.writeZeros(1);
        s.writeReal6(l.Price);
    }
    s.writeFlag(SoilOn);
    s.writeFlag(MulchOn);
    s.writeFlag(DeliveryOn);
    s.writeZeros(1);
    s.writeReal6(LabourPercent);
    s.writeReal6(GuaranteePercent);
    s.writeReal6(ActualTotal);
    s.writeZeros(2);
}

// Restores only the stored fields. Line amounts and totals keep their old values until Calculate
// runs.
void O_EDataType5::LoadFromStream(Stream& s)
{
    for (StockLine& l : Lines) {
        l.Item = s.readText(kTextMax + 1);
        s.skip(3);
        l.Quantity = s.readI32();
        l.Size = s.readText(kSizeMax + 1);
        s.skip(1);
        l.Price = s.readReal6();
    }
    SoilOn = ReadFlag(s);
    MulchOn = ReadFlag(s);
    DeliveryOn = ReadFlag(s);
    s.skip(1);
    LabourPercent = s.readReal6();
    GuaranteePercent = s.readReal6();
    ActualTotal = s.readReal6();
    s.skip(2);
}

// --- General items ----------------------------------------------------------

O_EDataType10::O_EDataType10() : O_EDataType(kGeneralCode) { ApplyDefaults(); }

void O_EDataType10::ApplyDefaults()
{
    const GeneralConstants& c = EstimateConstants::current().T10;
    Lines = {};
    Note.clear();
    DeliveryPerItem = c.DeliveryPerItemOn;
    DeliveryCharge = 0;
    LabourPercent = c.LabourPercent;
    ActualTotal = 0;
}

// Works like the stock plants, but without a guarantee or soil and mulch, and with a delivery
// charge typed by the user instead of a rate from the constants.
void O_EDataType10::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    LineAmount = {};
    TotalQuantity = 0;
    SubTotal = DeliveryTotal = LabourTotal = Total = 0;

    for (int i = 0; i < kLines; ++i) {
        LineAmount[i] = store(taxed(Lines[i].Cost * Lines[i].Quantity, p));
        TotalQuantity += Lines[i].Quantity;
        addTo(SubTotal, LineAmount[i]);
    }
    // A charge of 4 with 6 items gives 24 per item, or 4 when charged once. The single charge
    // counts even when no line has a quantity.
    DeliveryTotal = DeliveryPerItem ? store(DeliveryCharge * TotalQuantity) : store(DeliveryCharge);
    LabourTotal = store(SubTotal * LabourPercent * 0.01L);
    Total = store(SubTotal + DeliveryTotal + LabourTotal);
    SetTotals(Total);
    ClearMaterials();
}

void O_EDataType10::PrintLines(ReportLineSink& report, long double) const
{
    // An empty note is skipped so that it does not leave a blank line in the report.
    if (!Note.isEmpty())
        report.AddLine(Note);
    for (int i = 0; i < kLines; ++i)
        if (Lines[i].Quantity > 0)
            report.AddLine(itemLine(Lines[i].Item, QString::number(Lines[i].Quantity), Lines[i].Cost,
                                    LineAmount[i]));
}

O_EDataType::PrintedAmounts O_EDataType10::Amounts() const
{
    return {.Delivery = DeliveryTotal, .Labour = LabourTotal};
}

QString O_EDataType10::ItemText() const { return firstNamed(Lines, &GeneralLine::Item); }

// The reserved text is as wide as the size field of a stock line, so these lines also take 136
// bytes. With 816 for the lines, 101 for the note, 1 for the flag and 18 for the reals, the record
// is 936 bytes.
void O_EDataType10::SaveToStream(Stream& s) const
{
    for (const GeneralLine& l : Lines) {
        s.writeText(l.Item, kTextMax + 1);
        s.writeZeros(3);
        s.writeI32(l.Quantity);
        s.writeText({}, kSizeMax + 1);  // reserved, always empty
        s.writeZeros(1);
        s.writeReal6(l.Cost);
    }
    s.writeText(Note, kTextMax + 1);
    s.writeFlag(DeliveryPerItem);
    s.writeReal6(DeliveryCharge);
    s.writeReal6(LabourPercent);
    s.writeReal6(ActualTotal);
}

void O_EDataType10::LoadFromStream(Stream& s)
{
    for (GeneralLine& l : Lines) {
        l.Item = s.readText(kTextMax + 1);
        s.skip(3);
        l.Quantity = s.readI32();
        // Skips 21 bytes of text and 1 of padding; the cost would otherwise be read from the wrong
        // place.
        s.skip(kSizeMax + 1 + 1);  // reserved text and padding
        l.Cost = s.readReal6();
    }
    Note = s.readText(kTextMax + 1);
    DeliveryPerItem = ReadFlag(s);
    DeliveryCharge = s.readReal6();
    LabourPercent = s.readReal6();
    ActualTotal = s.readReal6();
}

// --- Site preparation -------------------------------------------------------

O_EDataType11::O_EDataType11() : O_EDataType(kSitePreparationCode) { ApplyDefaults(); }

void O_EDataType11::ApplyDefaults()
{
    Equipment = {};
    Materials = {};
    ActualTotal = 0;
}

// Equipment and materials are separate lists that share one loop only because both have kLines
// rows; row i of one has nothing to do with row i of the other.
void O_EDataType11::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    EquipmentAmount = {};
    MaterialAmount = {};
    TotalHours = EquipmentTotal = MaterialTotal = Total = 0;

    for (int i = 0; i < kLines; ++i) {
        // Equipment hours carry no sales tax.
        EquipmentAmount[i] = store(Equipment[i].Hours * Equipment[i].Rate);
        addTo(TotalHours, Equipment[i].Hours);
        addTo(EquipmentTotal, EquipmentAmount[i]);
        MaterialAmount[i] = store(taxed(Materials[i].MaterialCost * Materials[i].Quantity, p));
        addTo(MaterialTotal, MaterialAmount[i]);
    }
    Total = store(EquipmentTotal + MaterialTotal);
    SetTotals(Total);
    ClearMaterials();
}

// Materials are printed before equipment, the reverse of the stored order. For equipment, the
// hours go in the quantity column and the hourly rate in the price column.
void O_EDataType11::PrintLines(ReportLineSink& report, long double) const
{
    for (int i = 0; i < kLines; ++i) {
        const MaterialLine& m = Materials[i];
        if (m.Quantity > 0)
            report.AddLine(itemLine(m.MaterialDescription, QString::number(m.Quantity), m.MaterialCost,
                                    MaterialAmount[i]));
    }
    for (int i = 0; i < kLines; ++i) {
        const EquipmentLine& e = Equipment[i];
        if (e.Hours > 0)
            report.AddLine(itemLine(e.EquipmentName, FormatReal(e.Hours), e.Rate, EquipmentAmount[i]));
    }
}

// Site preparation adds only its actual and computed total; it has no footer.
O_EDataType::PrintedAmounts O_EDataType11::Amounts() const { return {}; }

// A material description is preferred; an equipment name is used only when all the descriptions
// are empty.
QString O_EDataType11::ItemText() const
{
    const QString material = firstNamed(Materials, &MaterialLine::MaterialDescription);
    return material.isEmpty() ? firstNamed(Equipment, &EquipmentLine::EquipmentName) : material;
}

void O_EDataType11::SaveToStream(Stream& s) const
{
    for (const EquipmentLine& e : Equipment) {
        s.writeText(e.EquipmentName, kTextMax + 1);
        s.writeZeros(1);
        s.writeReal6(e.Hours);
        s.writeReal6(e.Rate);
    }
    for (const MaterialLine& m : Materials) {
        s.writeText(m.MaterialDescription, kTextMax + 1);
        s.writeZeros(3);
        s.writeI32(m.Quantity);
        s.writeReal6(m.MaterialCost);
        s.writeZeros(2);
    }
    s.writeReal6(ActualTotal);
    s.writeZeros(2);
}

void O_EDataType11::LoadFromStream(Stream& s)
{
    for (EquipmentLine& e : Equipment) {
        e.EquipmentName = s.readText(kTextMax + 1);
        s.skip(1);
        e.Hours = s.readReal6();
        e.Rate = s.readReal6();
    }
    for (MaterialLine& m : Materials) {
        m.MaterialDescription = s.readText(kTextMax + 1);
        s.skip(3);
        m.Quantity = s.readI32();
        m.MaterialCost = s.readReal6();
        s.skip(2);
    }
    ActualTotal = s.readReal6();
    s.skip(2);
}
