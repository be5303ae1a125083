#pragma once
// The measurements list of the estimate editor: one line per trace record,
// the sum of the selected records shown in a display unit, and the value a
// selection dropped on a trace-area edit gives (square feet, or feet for a
// precast wall's length).

#include "trace/TraceBlock.h"

#include <QString>
#include <QStringList>

#include <vector>

// "label - description": the label part with its separator cut to 6
// characters, the whole line to 106.
QString MeasurementLine(const TraceRecord& record);
// The lines of records 1 to CalcCount (none for a count outside 0 to 90).
QStringList MeasurementLines(const TraceBlock& block);

struct MeasurementSum {
    long double perimeter = 0;  // in perimeterUnit
    QString perimeterUnit;      // "(m)", "(cm)", "(feet)", "(inches)"
    long double area = 0;       // in areaUnit without "^2"
    QString areaUnit;           // the unit followed by "^2"
    bool metric = false;
};

// The sum of the selected records (0-based rows; rows past the count are
// skipped). Metric and imperial records are summed apart and the result
// takes the system of the majority (imperial on a tie); records of any
// other system are skipped.
MeasurementSum SumMeasurements(const TraceBlock& block, const std::vector<int>& rows);

// What a drop writes into a trace-area edit: the selected records' areas in
// square feet, or for a length (precast) their perimeters in feet.
long double DroppedMeasure(const TraceBlock& block, const std::vector<int>& rows, bool length);

// What a drop converted, for the window to say: the metric part of the
// selection in the drawing's own unit and the page's figure it became, e.g.
// "50.00 m² taken as 538.20 square feet". Empty when nothing was metric; the
// trace records keep their values either way.
QString DroppedMeasureNote(const TraceBlock& block, const std::vector<int>& rows, bool length);
