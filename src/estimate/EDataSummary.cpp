/*
 * Prices the soil, mulch and granular base of a whole estimate and prints one line per material.
 * Calculate adds the records' sums to the user's additions and leaves amounts and totals in the
 * members that PrintLines reads, so it must run before printing. The volume settings are copied in
 * and back out separately, and Calculate does not use them.
 */
#include "estimate/EDataSummary.h"

#include "drawing/model/NumberText.h"
#include "estimate/EstimateConstants.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

using estimate::addTo;
using estimate::store;

O_EDataTypeSummary::O_EDataTypeSummary() : O_EDataType(kSummaryCode) { ApplyDefaults(); }

void O_EDataTypeSummary::ApplyDefaults()
{
    MulchAdditional = 0;
    SoilAdditional = 0;
    GranularAdditional = 0;
    ActualTotal = 0;
}

void O_EDataTypeSummary::Calculate(long double)
{
    const EstimateConstants& c = EstimateConstants::current();
    // Each amount is rounded before it is priced, so the total matches the printed quantity: 2
    // added to 3.5 yards gives 5.5, which at a price of 40 makes 220.
    SoilAmount = store(SoilAdditional + SoilYards);
    MulchAmount = store(MulchAdditional + MulchYards);
    GranularAmount = store(GranularAdditional + GranularTons);
    SoilTotal = store(c.SoilCostPerYard * SoilAmount);
    MulchTotal = store(c.MulchCostPerYard * MulchAmount);
    GranularTotal = store(c.GranularCostPerTon * GranularAmount);
    Total = store(SoilTotal + MulchTotal + GranularTotal);
    // Must be set before SetTotals, or an ActualTotal read from the stream would stay in force.
    FollowComputed = true;
    SetTotals(Total);
}

void O_EDataTypeSummary::PrintLines(ReportLineSink& report, long double) const
{
    const EstimateConstants& c = EstimateConstants::current();
    const auto line = [&report](const char* material, long double amount, long double unitCost,
                                long double total) {
        // A material at zero or below gets no line, though a negative total still counts in Total.
        if (amount > 0)
            report.AddLine(QString::fromLatin1(material) + FormatReal(amount) + "\t$" + FormatReal(unitCost) +
                           "\t$" + FormatReal(total));
    };
    line("Soil\tCubic Yards\t", SoilAmount, c.SoilCostPerYard, SoilTotal);
    line("Mulch\tCubic Yards\t", MulchAmount, c.MulchCostPerYard, MulchTotal);
    line("Granular\tTons\t", GranularAmount, c.GranularCostPerTon, GranularTotal);
}

// Only its actual and computed total count; it has no footer.
O_EDataType::PrintedAmounts O_EDataTypeSummary::Amounts() const { return {}; }

void O_EDataTypeSummary::SaveToStream(Stream& s) const
{
    // Mulch comes before soil here; LoadFromStream must read the same order. Four 6-byte reals
    // make the 24 bytes of StoredSize, with no key block.
    s.writeReal6(MulchAdditional);
    s.writeReal6(SoilAdditional);
    s.writeReal6(GranularAdditional);
    s.writeReal6(ActualTotal);
}

void O_EDataTypeSummary::LoadFromStream(Stream& s)
{
    MulchAdditional = s.readReal6();
    SoilAdditional = s.readReal6();
    GranularAdditional = s.readReal6();
    ActualTotal = s.readReal6();
}

void O_EDataTypeSummary::TakeVolumeSettings(const O_LooseVolumeSettings& settings)
{
    for (int m = 0; m < kLooseMaterials; ++m)
        CoverSpread[size_t(m)] = settings.spread(LooseMaterial(m));
    GranularTonsPerCubicYard = settings.tonsPerCubicYard();
}

void O_EDataTypeSummary::GiveVolumeSettings(O_LooseVolumeSettings& settings) const
{
    for (int m = 0; m < kLooseMaterials; ++m)
        settings.setSpread(LooseMaterial(m), CoverSpread[size_t(m)]);
    settings.setTonsPerCubicYard(GranularTonsPerCubicYard);
}

QString O_EDataTypeSummary::CoverFormula(LooseMaterial material) const
{
    const size_t m = size_t(material);
    return LooseFormula(material, CoverArea[m], CoverSpread[m], GranularTonsPerCubicYard);
}
