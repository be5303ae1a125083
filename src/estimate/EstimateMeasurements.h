#pragma once
// The measurements list of the estimate editor: one line per trace record,
// then one per closed shape of the plan (its exact area and perimeter at the
// drawing's scale), the sum of the selected lines shown in a display unit,
// and the value a selection dropped on a trace-area edit gives (square feet,
// or feet for a precast wall's length).

#include "trace/TraceBlock.h"

#include <QString>
#include <QStringList>

#include <vector>

// One line of the list. Values in the trace's units: centimetres and square
// centimetres (system 0) or inches and square inches (system 1); lines of
// any other system count for nothing.
struct Measurement {
    QString line;
    long double perimeter = 0;
    long double area = 0;
    int system = 0;
};

// A closed shape of the plan as the list offers it: its name (the object's
// name, or its group and kind) and its exact measures.
struct PlanShapeMeasure {
    QString name;
    long double perimeterMetres = 0;
    long double areaSquareMetres = 0;
    // An imperial drawing's shapes are offered in feet and square feet.
    bool imperial = false;
    long double perimeterFeet = 0;
    long double areaSquareFeet = 0;
};

// "label - description": the label part with its separator cut to 6
// characters, the whole line to 106.
QString MeasurementLine(const TraceRecord& record);
// The lines of records 1 to CalcCount (none for a count outside 0 to 90).
QStringList MeasurementLines(const TraceBlock& block);
// "Plan - name", cut to 106 characters.
QString PlanMeasurementLine(const PlanShapeMeasure& shape);

// The trace's records 1 to CalcCount, then the plan's shapes.
std::vector<Measurement> MeasurementsOf(const TraceBlock& block, const std::vector<PlanShapeMeasure>& plan = {});
QStringList LinesOf(const std::vector<Measurement>& list);

struct MeasurementSum {
    long double perimeter = 0;  // in perimeterUnit
    QString perimeterUnit;      // "(m)", "(cm)", "(feet)", "(inches)"
    long double area = 0;       // in areaUnit without "^2"
    QString areaUnit;           // the unit followed by "^2"
    bool metric = false;
};

// The sum of the selected lines (0-based rows; rows past the list are
// skipped). Metric and imperial lines are summed apart and the result takes
// the system of the majority (imperial on a tie); lines of any other system
// are skipped.
MeasurementSum SumMeasurements(const std::vector<Measurement>& list, const std::vector<int>& rows);
MeasurementSum SumMeasurements(const TraceBlock& block, const std::vector<int>& rows);

// What a drop writes into a trace-area edit: the selected lines' areas in
// square feet, or for a length (precast) their perimeters in feet.
long double DroppedMeasure(const std::vector<Measurement>& list, const std::vector<int>& rows, bool length);
long double DroppedMeasure(const TraceBlock& block, const std::vector<int>& rows, bool length);

// What a drop converted, for the window to say: the metric part of the
// selection in the drawing's own unit and the page's figure it became, e.g.
// "50.00 m² taken as 538.20 square feet". Empty when nothing was metric; the
// measurements keep their values either way.
QString DroppedMeasureNote(const std::vector<Measurement>& list, const std::vector<int>& rows, bool length);
QString DroppedMeasureNote(const TraceBlock& block, const std::vector<int>& rows, bool length);
