/*
 * Carries the steps that category records share: counting pieces, settling the total in force,
 * storing the keys and printing. A record's Calculate ends in SetTotals; section 2 of PrintSection
 * then adds the record's amounts to the caller's CategoryTotals, and section 3 prints those sums
 * as the footer. Records must therefore be calculated before they print, and section 3 has to
 * follow section 2 of the category's last record.
 */
#include "estimate/EDataType.h"

#include "drawing/model/NumberText.h"
#include "estimate/ReportLineSink.h"
#include "platform/Stream.h"

#include <climits>
#include <cmath>

namespace {

long double FooterValue(const CategoryTotals& totals, FooterSum sum)
{
    switch (sum) {
    case FooterSum::Delivery:
        return totals.Delivery;
    case FooterSum::Labour:
        return totals.Labour;
    case FooterSum::Guarantee:
        return totals.Guarantee;
    case FooterSum::Equipment:
        return totals.Equipment;
    case FooterSum::Concrete:
        return totals.Concrete;
    }
    return 0;
}

} // namespace

namespace estimate {

int32_t clampCount(long double n)
{
    if (!(n > 0))  // also not a number
        return 0;
    // Casting a value beyond the int32 range is undefined, so the limit is tested before the cast.
    // The cast itself drops a fraction: 2.9 gives 2.
    if (n >= INT32_MAX)
        return INT32_MAX;
    return int32_t(n);
}

int32_t wholePieces(long double a, long double b)
{
    // Written as negated comparisons so that not-a-number also ends here. Otherwise 35 / 8 = 4.375
    // is cut to 4.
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

void O_EDataType::SaveToStream(Stream& s) const { SaveKeyBlock(s); }

void O_EDataType::LoadFromStream(Stream& s) { LoadKeyBlock(s); }

void O_EDataType::ReadRow(const RowSource&) { SetLoaded({}, {}); }

// Clears results, keys and material needs, but leaves ActualTotal, Total and the Printed mark as
// they are.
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

// With a stored ActualTotal of 500 and a computed 620, the total in force stays 500 and
// ComputedTotal shows 620; with FollowComputed set, all three become 620. The flag is used up by
// the call, so a later Calculate keeps the figure unless the flag is set again.
void O_EDataType::SetTotals(long double computed)
{
    ComputedTotal = estimate::store(computed);
    CurrentTotal = FollowComputed ? ComputedTotal : estimate::store(ActualTotal);
    ActualTotal = CurrentTotal;
    FollowComputed = false;
}

// Loaded and lookup keys are cut to the same length, so an overlong key still compares equal on
// both sides.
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

// Two text fields of 201 bytes, 2 zero bytes and a 4-byte count make the 408 bytes of
// kKeyBlockSize. LoadKeyBlock must step through the same layout.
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

void O_EDataType::PrintSection(ReportLineSink& report, int section, long double salesTaxPercent,
                               CategoryTotals& totals)
{
    Printed = true;
    report.SetFontName("Times New Roman");
    const CategoryInfo* info = FindCategory(CategoryCode);
    switch (section) {
    case 1:
        report.SetFontSize(12);
        report.SetFontStyle(ReportPlain);
        report.AddLine(QString::fromLatin1(info ? info->name : ""));
        report.AddLine(QString::fromLatin1(info ? info->reportColumns : ""));
        break;
    case 2: {
        report.SetFontSize(9);
        report.SetFontStyle(ReportPlain);
        PrintLines(report, salesTaxPercent);
        // The sums are kept even when the record printed no line, so the
        // category's subtotal agrees with the estimate's totals.
        const PrintedAmounts a = Amounts();
        estimate::addTo(totals.Delivery, a.Delivery);
        estimate::addTo(totals.Labour, a.Labour);
        estimate::addTo(totals.Guarantee, a.Guarantee);
        estimate::addTo(totals.Equipment, a.Equipment);
        estimate::addTo(totals.Concrete, a.Concrete);
        estimate::addTo(totals.ActualTotal, ActualTotal);
        estimate::addTo(totals.ComputedTotal, Total);
        break;
    }
    // A category without footer sums, such as site preparation, adds no line here and leaves the
    // font size and style alone.
    case 3:
        if (!info || info->footer.empty())
            break;
        report.SetFontSize(9);
        report.SetFontStyle(ReportPlain);
        for (FooterSum sum : info->footer)
            report.AddLine(QString::fromLatin1(FooterSumLabel(sum)) + "\t\t\t\t$" +
                           FormatReal(FooterValue(totals, sum)));
        break;
    default:
        break;
    }
}
