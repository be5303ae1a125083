#include "estimate/EDataType.h"

#include "drawing/model/NumberText.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

#include <climits>
#include <cmath>

namespace {

const CategoryInfo kCategories[] = {
    {kSummaryCode, -1, "Miscellaneous", "", "Material\tUnits\tQty\tPrice\t$"},
    {kGroundCoversCode, 9, "Ground Covers / Grasses / Vines / Ferns", "Type1",
     "Item Description / Size\t\tQty\tPrice\t$"},
    {kShrubsCode, 10, "Deciduous Shrubs / Evergreens / Broadleaf Evergreens / Topiary", "Type2",
     "Item Description / Size\t\tQty\tPrice\t$"},
    {kTreesCode, 11, "Deciduous Trees / Conifers", "Type3", "Item Description / Size\t\tQty\tPrice\t$"},
    {kFlagstonesCode, 6, "Flagstones Dimentional and 5-Point Random", "Type4",
     "Style / Material\t\t\tQty(Area)\t$"},
    {kStockCode, 12, "Stock / Inventory / Specimen Plants", "", "Item Description / Size\t\tQty\tPrice\t$"},
    {kDualPaversCode, 3, "Pavers (Dual Component)", "Type6", "Vendor\tPaver\tType\tQuantity\t$"},
    {kMultiPaversCode, 4, "Pavers (Multi Component)", "Type7", "Vendor\tPaver\tType\tQuantity\t$"},
    {kSlabsCode, 7, "Decorative Slabs", "Type8", "Material / Color\t\t\tQuantity\t$"},
    {kSodCode, 13, "Sod / Seed", "Type9", "Material\tUnits\tQty\tPrice\t$"},
    {kGeneralCode, 2, "General", "", "Item\t\tQty\tPrice\t$"},
    {kSitePreparationCode, 1, "Site Preparation", "", "Item\t\tHours / Qty\tRate / Price\t$"},
    {kPerennialsCode, 8, "Perennials / Fruits / Water Plants / Roses", "Type12",
     "Item Description / Size\t\tQty\tPrice\t$"},
    {kPrecastCode, 5, "Precast", "Type13", "Vendor\tPrecast\tType\tQuantity\t$"},
};

} // namespace

const CategoryInfo* FindCategory(int code)
{
    for (const auto& c : kCategories)
        if (c.code == code)
            return &c;
    return nullptr;
}

namespace estimate {

int32_t clampCount(long double n)
{
    if (!(n > 0))  // also not a number
        return 0;
    if (n >= INT32_MAX)
        return INT32_MAX;
    return int32_t(n);
}

int32_t wholePieces(long double a, long double b)
{
    if (!(b > 0) || !(a > 0))
        return 0;
    return clampCount(std::trunc(a / b));
}

} // namespace estimate

bool ReadFlag(Stream& s) { return s.readU8() == 1; }

O_EDataType::O_EDataType(uint8_t categoryCode) : CategoryCode(categoryCode)
{
    const CategoryInfo* info = FindCategory(categoryCode);
    ListPosition = info ? info->listPosition : -1;
    Reset();
}

void O_EDataType::Calculate(long double) {}

void O_EDataType::PrintSection(ReportLineSink&, int, long double, CategoryTotals&) { Printed = true; }

void O_EDataType::SaveToStream(Stream& s) const { SaveKeyBlock(s); }

void O_EDataType::LoadFromStream(Stream& s) { LoadKeyBlock(s); }

void O_EDataType::ReadRow(const RowSource&) { SetLoaded({}, {}); }

void O_EDataType::Reset()
{
    ComputedTotal = 0;
    CurrentTotal = 0;
    LoadedKey1.clear();
    LoadedKey2.clear();
    LookupKey1.clear();
    LookupKey2.clear();
    LookupKeyCount = 0;
    FollowComputed = false;
    ClearMaterials();
}

void O_EDataType::ClearMaterials()
{
    SoilYards = 0;
    MulchYards = 0;
    GranularTons = 0;
}

void O_EDataType::SetTotals(long double computed)
{
    ComputedTotal = estimate::store(computed);
    CurrentTotal = FollowComputed ? ComputedTotal : estimate::store(ActualTotal);
    ActualTotal = CurrentTotal;
    FollowComputed = false;
}

void O_EDataType::SetLoaded(const QString& key1, const QString& key2)
{
    LoadedKey1 = key1.left(kKeyMax);
    LoadedKey2 = key2.left(kKeyMax);
}

void O_EDataType::SetLookupKey(const QString& key1, const QString& key2, int32_t count)
{
    LookupKey1 = key1.left(kKeyMax);
    LookupKey2 = key2.left(kKeyMax);
    LookupKeyCount = count;
}

void O_EDataType::SaveKeyBlock(Stream& s) const
{
    s.writeText(LookupKey1, kKeyMax + 1);
    s.writeText(LookupKey2, kKeyMax + 1);
    s.writeZeros(2);
    s.writeI32(LookupKeyCount);
}

void O_EDataType::LoadKeyBlock(Stream& s)
{
    LookupKey1 = s.readText(kKeyMax + 1);
    LookupKey2 = s.readText(kKeyMax + 1);
    s.skip(2);
    LookupKeyCount = s.readI32();
}

void O_EDataType::StartPrint(ReportLineSink& report, int section, long double salesTaxPercent,
                             CategoryTotals& totals)
{
    O_EDataType::PrintSection(report, section, salesTaxPercent, totals);
    report.SetFontName("Times New Roman");
}

void O_EDataType::PrintHeader(ReportLineSink& report) const
{
    const CategoryInfo* info = FindCategory(CategoryCode);
    report.SetFontSize(12);
    report.SetFontStyle(ReportPlain);
    report.AddLine(QString::fromLatin1(info->name));
    report.AddLine(QString::fromLatin1(info->columns));
}

void O_EDataType::BeginLines(ReportLineSink& report)
{
    report.SetFontSize(9);
    report.SetFontStyle(ReportPlain);
}

void O_EDataType::PrintFooterLine(ReportLineSink& report, const char* label, long double sum)
{
    report.AddLine(QString::fromLatin1(label) + "\t\t\t\t$" + FormatReal(sum));
}
