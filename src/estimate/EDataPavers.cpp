/*
 * Estimates pavers and precast pieces that are counted by kind and priced by area. ReadRow takes
 * the cost and the area of one piece of each kind from a table row; Calculate multiplies those
 * areas by the counts and derives material, delivery, equipment and labour from the total area.
 * The shared base reads rows, sums areas, prints piece lines and stores counts, while the derived
 * classes supply their kinds, constants and record layout. Printing relies on the piece areas left
 * by Calculate, which itself needs a row read first.
 */
#include "estimate/EDataPavers.h"

#include "drawing/model/NumberText.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

#include <climits>

using estimate::addTo;
using estimate::store;
using estimate::taxed;

// --- Common part -------------------------------------------------------------

O_EDataPaver::O_EDataPaver(uint8_t code, std::initializer_list<PieceKind> kinds,
                           const char* deliveryColumn)
    : O_EDataType(code), kinds_(kinds), deliveryColumn_(deliveryColumn)
{
}

// Names are cut to kTextMax, the longest text the stored company and item fields are written for.
// The delivery column is named by the constructor because its spelling differs between the
// categories.
void O_EDataPaver::ReadRow(const RowSource& row)
{
    DbItem = row.text("item").left(kTextMax);
    DbCompany = row.text("company").left(kTextMax);
    Cost = ParseReal(row.text("cost"));
    DeliveryCost = ParseReal(row.text(deliveryColumn_));
    for (int i = 0; i < PieceKinds(); ++i)
        AreaPerPiece[i] = ParseReal(row.text(kinds_[i].column));
    // Comes last, once the cost and areas of the row are in place.
    SetLoaded(DbCompany, DbItem);
}

// Two bundles of 100 and three sections of 10 give piece areas of 200 and 30, and a total of 230.
// The sum is kept in full precision and passed through store once at the end.
void O_EDataPaver::CalculateArea()
{
    PieceArea = {};
    long double sum = 0;
    for (int i = 0; i < PieceKinds(); ++i) {
        PieceArea[i] = store(AreaPerPiece[i] * Count[i]);
        sum += PieceArea[i];
    }
    TotalArea = store(sum);
}

// Each line shows its own area times the cost, with tax. Delivery is not part of these amounts, so
// they need not add up to MaterialTotal.
void O_EDataPaver::PrintPieceLines(ReportLineSink& report, long double salesTaxPercent,
                                   const QString& itemText) const
{
    const long double p = store(salesTaxPercent);
    for (int i = 0; i < PieceKinds(); ++i) {
        if (Count[i] <= 0)
            continue;
        // Recalculated from PieceArea, since Calculate keeps no money amount per kind; that is why
        // the tax rate is passed in here.
        report.AddLine(Company + "\t" + itemText + "\t" + kinds_[i].label + "\t" +
                       QString::number(Count[i]) + "\t$" + FormatReal(taxed(PieceArea[i] * Cost, p)));
    }
}

// Writes 4 bytes for each kind the category has, in the order of its kinds list. Reordering or
// extending a list would therefore change the meaning of counts already saved.
void O_EDataPaver::SaveCounts(Stream& s) const
{
    for (int i = 0; i < PieceKinds(); ++i)
        s.writeI32(Count[i]);
}

void O_EDataPaver::LoadCounts(Stream& s)
{
    for (int i = 0; i < PieceKinds(); ++i)
        Count[i] = s.readI32();
}

// --- Dual- and multi-component pavers ----------------------------------------

O_EDataComponentPaver::O_EDataComponentPaver(uint8_t code, PaverConstants EstimateConstants::*group,
                                             std::initializer_list<PieceKind> kinds)
    : O_EDataPaver(code, kinds, "deliverycost"), group_(group)
{
}

// Clears the choice and the counts, but leaves the cost and piece areas taken from the table row.
// Neither granular base is on by default, whereas delivery, equipment and labour follow the
// constants.
void O_EDataComponentPaver::ApplyDefaults()
{
    const PaverConstants& c = Constants();
    Company.clear();
    Item.clear();
    TraceArea = 0;
    Count = {};
    DeliveryOn = c.DeliveryOn;
    DrivewayGranularOn = false;
    WalkwayGranularOn = false;
    EquipmentOn = c.EquipmentOn;
    LabourOn = c.LabourOn;
    ActualTotal = 0;
}

void O_EDataComponentPaver::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    const PaverConstants& c = Constants();
    TotalArea = MaterialTotal = DeliveryTotal = EquipmentTotal = LabourTotal = Total = 0;

    CalculateArea();
    MaterialTotal = store(taxed(TotalArea * Cost, p));
    // Delivery is added after tax, so it carries none, and it becomes part of MaterialTotal. An
    // area of 230 at a cost of 2 without tax gives 460; delivery at 0.5 adds 115, making 575.
    if (DeliveryOn) {
        DeliveryTotal = store(DeliveryCost * TotalArea);
        MaterialTotal = store(MaterialTotal + DeliveryTotal);
    }
    if (EquipmentOn)
        EquipmentTotal = store(TotalArea * c.EquipmentPerSqFt);
    if (LabourOn)
        LabourTotal = store(TotalArea * c.LabourPerSqFt);
    // DeliveryTotal is absent on purpose: MaterialTotal already contains it, and adding it here
    // would count it twice.
    Total = store(MaterialTotal + EquipmentTotal + LabourTotal);
    SetTotals(Total);

    // The editor sets at most one base; should both be set, the walkway wins.
    ClearMaterials();
    if (DrivewayGranularOn)
        GranularTons = store(TotalArea * c.DrivewayGranularPerSqFt);
    if (WalkwayGranularOn)
        GranularTons = store(TotalArea * c.WalkwayGranularPerSqFt);
}

void O_EDataComponentPaver::PrintLines(ReportLineSink& report, long double salesTaxPercent) const
{
    // The item goes through FixedWidthText at 40; the precast category prints its item unchanged.
    PrintPieceLines(report, salesTaxPercent, FixedWidthText(Item, 40));
}

O_EDataType::PrintedAmounts O_EDataComponentPaver::Amounts() const
{
    return {.Delivery = DeliveryTotal, .Labour = LabourTotal, .Equipment = EquipmentTotal};
}

// The five flags and one padding byte lie between the counts and the actual total. LoadFromStream
// reads the same sequence, so the two must change together.
void O_EDataComponentPaver::SaveToStream(Stream& s) const
{
    s.writeText(Company, kTextMax + 1);
    s.writeText(Item, kTextMax + 1);
    s.writeReal6(TraceArea);
    SaveCounts(s);
    s.writeFlag(DeliveryOn);
    s.writeFlag(DrivewayGranularOn);
    s.writeFlag(WalkwayGranularOn);
    s.writeFlag(EquipmentOn);
    s.writeFlag(LabourOn);
    s.writeZeros(1);
    s.writeReal6(ActualTotal);
}

void O_EDataComponentPaver::LoadFromStream(Stream& s)
{
    Company = s.readText(kTextMax + 1);
    Item = s.readText(kTextMax + 1);
    TraceArea = s.readReal6();
    LoadCounts(s);
    DeliveryOn = ReadFlag(s);
    DrivewayGranularOn = ReadFlag(s);
    WalkwayGranularOn = ReadFlag(s);
    EquipmentOn = ReadFlag(s);
    LabourOn = ReadFlag(s);
    s.skip(1);
    ActualTotal = s.readReal6();
}

O_EDataType6::O_EDataType6()
    : O_EDataComponentPaver(kDualPaversCode, &EstimateConstants::T6,
                            {{"Bundles", "bundles"}, {"Sections", "sections"}})
{
    // Called here because the shared constructor does not apply defaults; by now it has stored the
    // constants group that ApplyDefaults works from.
    ApplyDefaults();
}

// Fills the area with whole bundles first and covers the rest with sections, rounding up at the
// end. For 250 with bundles of 100 and sections of 30, two bundles leave 50, one section leaves
// 20, and a second section covers that. With no known section size the rest takes a third bundle
// instead. The counts are only returned; Count does not change.
O_EDataType6::Proposal O_EDataType6::ProposedCounts(long double traceArea) const
{
    const long double a = traceArea;
    // A piece size of 0 or less is unknown: it takes no part.
    const long double b = AreaPerPiece[Bundles] > 0 ? AreaPerPiece[Bundles] : 0;
    const long double s = AreaPerPiece[Sections] > 0 ? AreaPerPiece[Sections] : 0;
    Proposal out;
    // Written as a negation so that a NaN area is turned away along with zero and negative ones.
    if (!(a > 0) || (b == 0 && s == 0))
        return out;
    out.bundles = estimate::wholePieces(a, b);
    // With no known bundle size b is 0, so the rest is the whole area and the sections have to
    // cover it.
    const long double rest = a - b * out.bundles;
    if (rest > 0) {
        if (s > 0) {
            out.sections = estimate::wholePieces(rest, s);
            // The limit check comes before the increment, which would otherwise overflow a count
            // already at INT32_MAX.
            if (out.sections < INT32_MAX && rest - s * out.sections > 0)
                ++out.sections;
        } else if (out.bundles < INT32_MAX) {
            ++out.bundles;
        }
    }
    return out;
}

O_EDataType7::O_EDataType7()
    : O_EDataComponentPaver(kMultiPaversCode, &EstimateConstants::T7,
                            {{"Square Bundles", "Squarebundles"},
                             {"Square Sections", "Squaresections"},
                             {"Rectangle Bundles", "Rectanglebundles"},
                             {"Rectangle Sections", "Rectanglesections"},
                             {"Large Bundles", "Twinkibundles"},
                             {"Large Sections", "Twinkisections"},
                             {"Circle Bundles", "circlebundles"}})
{
    // Defaults are applied here for the same reason as in the dual pavers. The kinds above fix the
    // index of each count and its place in the record.
    ApplyDefaults();
}

// --- Precast -------------------------------------------------------------------

O_EDataType13::O_EDataType13()
    : O_EDataPaver(kPrecastCode,
                   {{"Straight Bundles", "StraightBundles"},
                    {"Straight dbl Piece", "Straightdbl"},
                    {"Taper Bundles", "TaperBundles"},
                    {"Taper dbl Piece", "Taperdbl"},
                    {"Corner dbl Piece", "CornerSingle"},
                    {"Caps 4' dbl Piece", "Caps4dbl"}},
                   "Deliverycost")
{
    ApplyDefaults();
}

// As with the other pavers, the cost and piece areas from the table row are kept.
void O_EDataType13::ApplyDefaults()
{
    const PrecastConstants& c = EstimateConstants::current().T13;
    Company.clear();
    Item.clear();
    TraceArea = 0;
    Area = 0;
    Height = 0;
    Count = {};
    GranularOn = c.GranularOn;
    EquipmentOn = c.EquipmentOn;
    LabourOn = c.LabourOn;
    DeliveryOn = c.DeliveryOn;
    ActualTotal = 0;
}

// Costs come from the piece counts alone. TraceArea, Area and Height are stored with the estimate
// but play no part in this calculation.
void O_EDataType13::Calculate(long double salesTaxPercent)
{
    const long double p = store(salesTaxPercent);
    const PrecastConstants& c = EstimateConstants::current().T13;
    TotalArea = MaterialTotal = DeliveryTotal = EquipmentTotal = LabourTotal = Total = 0;

    CalculateArea();
    MaterialTotal = store(taxed(TotalArea * Cost, p));
    if (DeliveryOn) {
        DeliveryTotal = store(DeliveryCost * TotalArea);
        // Adds the product itself instead of DeliveryTotal; Amounts reports the same product, so
        // the two have to stay alike.
        MaterialTotal = store(MaterialTotal + DeliveryCost * TotalArea);
    }
    if (EquipmentOn)
        EquipmentTotal = store(TotalArea * c.EquipmentPerSqFt);
    if (LabourOn)
        LabourTotal = store(TotalArea * c.LabourPerSqFt);
    Total = store(MaterialTotal + EquipmentTotal + LabourTotal);
    SetTotals(Total);

    // GranularTons is assigned only when the switch is on, so the reset comes first.
    ClearMaterials();
    if (GranularOn)
        GranularTons = store(TotalArea * c.GranularPerSqFt);
}

void O_EDataType13::PrintLines(ReportLineSink& report, long double salesTaxPercent) const
{
    PrintPieceLines(report, salesTaxPercent, Item);
}

O_EDataType::PrintedAmounts O_EDataType13::Amounts() const
{
    // The delivery the category adds is the unrounded charge.
    return {.Delivery = DeliveryOn ? DeliveryCost * TotalArea : 0,
            .Labour = LabourTotal,
            .Equipment = EquipmentTotal};
}

// The flag order differs from the component pavers: granular comes first and delivery last. Area
// and Height follow TraceArea, and two padding bytes close the record.
void O_EDataType13::SaveToStream(Stream& s) const
{
    s.writeText(Company, kTextMax + 1);
    s.writeText(Item, kTextMax + 1);
    s.writeReal6(TraceArea);
    s.writeReal6(Area);
    s.writeReal6(Height);
    SaveCounts(s);
    s.writeFlag(GranularOn);
    s.writeFlag(EquipmentOn);
    s.writeFlag(LabourOn);
    s.writeFlag(DeliveryOn);
    s.writeReal6(ActualTotal);
    s.writeZeros(2);
}

void O_EDataType13::LoadFromStream(Stream& s)
{
    Company = s.readText(kTextMax + 1);
    Item = s.readText(kTextMax + 1);
    TraceArea = s.readReal6();
    Area = s.readReal6();
    Height = s.readReal6();
    LoadCounts(s);
    GranularOn = ReadFlag(s);
    EquipmentOn = ReadFlag(s);
    LabourOn = ReadFlag(s);
    DeliveryOn = ReadFlag(s);
    ActualTotal = s.readReal6();
    s.skip(2);
}

// A wall 20 long and 3 high gives 60. No member is read or changed, so the caller decides what to
// do with the result.
long double O_EDataType13::ProposedArea(long double length, long double height)
{
    return store(length * height);
}
