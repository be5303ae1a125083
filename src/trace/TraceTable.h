#pragma once
// The table of trace calculations as the trace window shows it: one row of
// texts per calculation (label, description, perimeter and its unit, area
// and its unit, unit system) under a header row, together with the trace
// block the rows came from. The texts are what gets stored: storing reads
// the numbers back from the cells and converts them by the unit texts.
//
// Rows are numbered as in the grid: row 0 is the header, calculations are
// rows 1 to CalcCount. There is always at least one row below the header.

#include "trace/TraceBlock.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// A number with 2 decimals in a field of 10 characters and its unit text,
// as the table and the result boxes show a length or an area.
struct TraceCell {
    QString number;
    QString unit;  // "(m)", "(cm)", "(feet)" or "(inches)"
};
// value in centimetres or inches (square for an area); units 0 metric,
// 1 imperial.
TraceCell LengthCell(long double value, int units);
TraceCell AreaCell(long double value, int units);

class TraceTable {
public:
    enum Column {
        ColLabel = 0,
        ColDescription,
        ColPerimeter,
        ColPerimeterUnits,
        ColArea,
        ColAreaUnits,
        ColSystem,
        ColumnCount
    };
    static constexpr int kMaxCalculations = TraceBlock::kMaxRecords;
    static constexpr int kDescriptionChars = 100;
    using Row = std::array<QString, ColumnCount>;

    // "Label", "Description", "Perimeter", "Units", "Area", "Units ^ 2", "system".
    static QStringList HeaderTexts();
    // "Metric" or "Imperial".
    static QString SystemText(int units);

    TraceTable();

    // Takes the block and fills one row per calculation.
    void Open(const TraceBlock& block);
    // The block with the rows written back into its first CalcCount records;
    // the header and the records after the count are carried as they are.
    void Store(TraceBlock& block) const;

    // Grid rows, the header included: CalcCount + 1, at least 2.
    int RowCount() const { return int(rows_.size()) + 1; }
    int CalcCount() const { return block_.header.calcCount; }
    QString LastLabel() const { return block_.header.lastLabelText(); }
    bool IsFull() const { return CalcCount() >= kMaxCalculations; }

    // Empty text outside the rows.
    QString Cell(int row, int column) const;
    // A description is cut to 100 characters.
    void SetCell(int row, int column, const QString& text);

    // Appends a calculation under the next label: perimeter (or line length)
    // in centimetres or inches, the area (none for a line) in square units,
    // and the unit system. Returns its row, or 0 when the table is full.
    int AddCalculation(long double perimeter, std::optional<long double> area, int units);

    // Deletes the calculation in the row when the row has a label: later
    // rows move up and the table loses a row unless only one is left. When
    // it was the latest calculation the next label steps back. False when
    // nothing was deleted.
    bool DeleteCalculation(int row);

    // The row the grid shows at its top after a calculation.
    int TopRow() const { return RowCount() < 4 ? 1 : RowCount() - 3; }

private:
    Row* rowAt(int row);
    const Row* rowAt(int row) const;

    TraceBlock block_;
    std::vector<Row> rows_;
};
