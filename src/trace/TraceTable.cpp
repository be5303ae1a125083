/*
 * Keeps calculations as rows of display text beside the block they came from. Open formats the
 * records into rows, adding and deleting change the rows together with the count and last label in
 * the block's header, and Store parses the texts into a copy of that block. The records held here
 * are not updated in between, so the rows are the current state until then.
 */
#include "trace/TraceTable.h"

#include "drawing/model/NumberText.h"
#include "trace/TraceLabels.h"

#include <algorithm>

namespace {

constexpr int kNumberWidth = 10;
constexpr int kDecimals = 2;

TraceCell cellFor(long double value, int units, bool area)
{
    const DisplayUnit d = ChooseDisplayUnit(value, units, area);
    return {FormatRealFixed(d.value, kNumberWidth, kDecimals), d.unit};
}

// Records with a system byte other than 1 are shown and stored as metric.
int unitsOfRecord(const TraceRecord& r) { return r.calcSystem() == 1 ? 1 : 0; }

} // namespace

TraceCell LengthCell(long double value, int units) { return cellFor(value, units, false); }
TraceCell AreaCell(long double value, int units) { return cellFor(value, units, true); }

QStringList TraceTable::HeaderTexts()
{
    return {"Label", "Description", "Perimeter", "Units", "Area", "Units ^ 2", "system"};
}

QString TraceTable::SystemText(int units) { return units == 1 ? "Imperial" : "Metric"; }

// One blank row stands in while the count is 0; the methods keep rows_ at max(CalcCount, 1)
// entries.
TraceTable::TraceTable() : rows_(1) {}

void TraceTable::Open(const TraceBlock& block)
{
    block_ = block;
    const int count = std::clamp<int32_t>(block.header.calcCount, 0, kMaxCalculations);
    // The clamped count is kept because later calls index rows and records by it.
    block_.header.calcCount = count;
    rows_.assign(size_t(std::max(count, 1)), Row{});
    for (int i = 0; i < count; ++i) {
        const TraceRecord& r = block_.records[size_t(i)];
        const int units = unitsOfRecord(r);
        const TraceCell perimeter = LengthCell(r.calcPerimeter(), units);
        const TraceCell area = AreaCell(r.calcArea(), units);
        Row& row = rows_[size_t(i)];
        row[ColLabel] = r.calcLabel();
        row[ColDescription] = r.calcDescription();
        row[ColPerimeter] = perimeter.number;
        row[ColPerimeterUnits] = perimeter.unit;
        row[ColArea] = area.number;
        row[ColAreaUnits] = area.unit;
        row[ColSystem] = SystemText(units);
    }
}

void TraceTable::Store(TraceBlock& block) const
{
    block = block_;
    for (int i = 0; i < CalcCount(); ++i) {
        const Row& row = rows_[size_t(i)];
        TraceRecord& r = block.records[size_t(i)];
        r.setCalcLabel(row[ColLabel]);
        r.setCalcDescription(row[ColDescription].left(kDescriptionChars));
        // Any other text leaves the record's system byte as it was.
        if (row[ColSystem] == "Metric")
            r.setCalcSystem(0);
        else if (row[ColSystem] == "Imperial")
            r.setCalcSystem(1);
        // Read after the system byte is set, since it selects the base unit for both conversions.
        // The cells made here carry two decimals, so the value stored is the rounded one shown.
        const int units = r.calcSystem() == 1 ? 1 : 0;
        r.setCalcPerimeter(BackToBaseUnit(ParseReal(row[ColPerimeter]), row[ColPerimeterUnits], units, false));
        r.setCalcArea(BackToBaseUnit(ParseReal(row[ColArea]), row[ColAreaUnits], units, true));
    }
}

TraceTable::Row* TraceTable::rowAt(int row)
{
    return row >= 1 && row <= int(rows_.size()) ? &rows_[size_t(row - 1)] : nullptr;
}

const TraceTable::Row* TraceTable::rowAt(int row) const
{
    return row >= 1 && row <= int(rows_.size()) ? &rows_[size_t(row - 1)] : nullptr;
}

QString TraceTable::Cell(int row, int column) const
{
    const Row* r = rowAt(row);
    return r && column >= 0 && column < ColumnCount ? (*r)[size_t(column)] : QString();
}

void TraceTable::SetCell(int row, int column, const QString& text)
{
    Row* r = rowAt(row);
    if (!r || column < 0 || column >= ColumnCount)
        return;
    (*r)[size_t(column)] = column == ColDescription ? text.left(kDescriptionChars) : text;
}

int TraceTable::AddCalculation(long double perimeter, std::optional<long double> area, int units)
{
    if (IsFull())
        return 0;
    // An empty table already has its blank row, which the first calculation takes over.
    if (CalcCount() > 0)
        rows_.push_back(Row{});
    const int row = ++block_.header.calcCount;
    // Continues from the header's last label, not from the row above, so editing a label cell does
    // not change the sequence.
    const QString label = NextLabel(LastLabel());
    block_.header.setLastLabelText(label);

    Row& r = rows_[size_t(row - 1)];
    r = Row{};
    r[ColLabel] = label;
    const TraceCell p = LengthCell(perimeter, units);
    r[ColPerimeter] = p.number;
    r[ColPerimeterUnits] = p.unit;
    if (area) {
        const TraceCell a = AreaCell(*area, units);
        r[ColArea] = a.number;
        r[ColAreaUnits] = a.unit;
    }
    r[ColSystem] = SystemText(units);
    return row;
}

bool TraceTable::DeleteCalculation(int row)
{
    const Row* r = rowAt(row);
    if (!r || (*r)[ColLabel].isEmpty())
        return false;
    rows_.erase(rows_.begin() + (row - 1));
    if (rows_.empty())
        rows_.push_back(Row{});
    // Compares with the old count, so it must come before the decrement. With rows A, B, C,
    // deleting row 3 steps the last label back to B and the next one is C again; deleting row 2
    // keeps C, and D follows.
    if (row == CalcCount())
        block_.header.setLastLabelText(PreviousLabel(LastLabel()));
    block_.header.calcCount = std::max(CalcCount() - 1, 0);
    return true;
}
