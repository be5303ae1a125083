/*
 * Turns trace records and plan shapes into one list of measurements, and adds up chosen rows of it
 * for display or for a drop onto an edit. Everything enters the list in centimetres or inches, so
 * the sums need only one conversion between the two systems. Row numbers count through the trace
 * lines first and then the plan's, and hold only for a list built from the same block and plan.
 * The overloads taking a TraceBlock build a list without plan shapes and pass it on.
 */
#include "estimate/EstimateMeasurements.h"

#include "drawing/model/NumberText.h"

namespace {

// Two factors and their inverses, for lengths and for areas: 2.54 squared is 6.4516. All four must
// agree, or a sum would depend on which system it is shown in.
constexpr long double kCmPerInch = 2.54L;
constexpr long double kSqCmPerSqInch = 6.4516L;
constexpr long double kInchPerCm = 0.3937007874015748L;
constexpr long double kSqInchPerSqCm = 0.15500031000062L;

// The selected lines that are in the list.
std::vector<const Measurement*> usedRows(const std::vector<Measurement>& list, const std::vector<int>& rows)
{
    // The pointers lead into the caller's list, which must outlive them and not grow meanwhile. A
    // row given twice is counted twice.
    std::vector<const Measurement*> used;
    for (int r : rows)
        if (r >= 0 && size_t(r) < list.size())
            used.push_back(&list[size_t(r)]);
    return used;
}

} // namespace

QString MeasurementLine(const TraceRecord& record)
{
    // The cut to 6 falls on label and separator together: "A" gives "A - " and "ABC" gives "ABC -
    // " in full, while "Lawn" gives "Lawn -" with no blank before the description.
    return ((record.calcLabel() + " - ").left(6) + record.calcDescription()).left(106);
}

QStringList MeasurementLines(const TraceBlock& block) { return LinesOf(MeasurementsOf(block)); }

QString PlanMeasurementLine(const PlanShapeMeasure& shape) { return ("Plan - " + shape.name).left(106); }

std::vector<Measurement> MeasurementsOf(const TraceBlock& block, const std::vector<PlanShapeMeasure>& plan)
{
    std::vector<Measurement> list;
    // The count comes with the block and bounds the index into its records, so one out of range
    // gives no trace lines at all; the plan's shapes are still listed.
    const int count = block.header.calcCount;
    if (count >= 0 && count <= TraceBlock::kMaxRecords)
        for (int i = 0; i < count; ++i) {
            const TraceRecord& rec = block.records[size_t(i)];
            list.push_back({MeasurementLine(rec), rec.calcPerimeter(), rec.calcArea(), rec.calcSystem()});
        }
    for (const PlanShapeMeasure& shape : plan) {
        // Into the trace's units, so that both kinds of line add up alike.
        if (shape.imperial)
            list.push_back({PlanMeasurementLine(shape), shape.perimeterFeet * 12, shape.areaSquareFeet * 144, 1});
        else
            list.push_back(
                {PlanMeasurementLine(shape), shape.perimeterMetres * 100, shape.areaSquareMetres * 10000, 0});
    }
    return list;
}

QStringList LinesOf(const std::vector<Measurement>& list)
{
    QStringList lines;
    for (const Measurement& m : list)
        lines << m.line;
    return lines;
}

MeasurementSum SumMeasurements(const std::vector<Measurement>& list, const std::vector<int>& rows)
{
    long double metricPerimeter = 0, metricArea = 0, imperialPerimeter = 0, imperialArea = 0;
    int metricCount = 0, imperialCount = 0;
    for (const Measurement* m : usedRows(list, rows)) {
        if (m->system == 0) {
            metricPerimeter += m->perimeter;
            metricArea += m->area;
            ++metricCount;
        } else if (m->system == 1) {
            imperialPerimeter += m->perimeter;
            imperialArea += m->area;
            ++imperialCount;
        }
    }
    MeasurementSum sum;
    // The number of lines decides, not their size. Two metric lines of 100 and 200 cm with one of
    // 10 inches give 300 + 25.4 = 325.4 cm. An empty selection counts as a tie and gives imperial
    // zeros.
    sum.metric = metricCount > imperialCount;
    long double perimeter, area;
    if (sum.metric) {
        perimeter = metricPerimeter + imperialPerimeter * kCmPerInch;
        area = metricArea + imperialArea * kSqCmPerSqInch;
    } else {
        perimeter = imperialPerimeter + metricPerimeter * kInchPerCm;
        area = imperialArea + metricArea * kSqInchPerSqCm;
    }
    const int units = sum.metric ? 0 : 1;
    // Perimeter and area choose their units separately, so the two may be shown in different ones.
    const DisplayUnit p = ChooseDisplayUnit(perimeter, units, false);
    const DisplayUnit a = ChooseDisplayUnit(area, units, true);
    sum.perimeter = p.value;
    sum.perimeterUnit = p.unit;
    sum.area = a.value;
    sum.areaUnit = a.unit + "^2";
    return sum;
}

MeasurementSum SumMeasurements(const TraceBlock& block, const std::vector<int>& rows)
{
    // The temporary list lives until the call has returned, which is long enough for the pointers
    // usedRows takes into it.
    return SumMeasurements(MeasurementsOf(block), rows);
}

long double DroppedMeasure(const std::vector<Measurement>& list, const std::vector<int>& rows, bool length)
{
    long double total = 0;
    for (const Measurement* m : usedRows(list, rows)) {
        // Metric values go to inches first and then to feet: 300 cm is 118.11 inches, or 9.84
        // feet. Areas take the squared factor and 144 instead.
        if (m->system == 0)
            total += length ? m->perimeter * kInchPerCm / 12 : m->area * kSqInchPerSqCm / 144;
        else if (m->system == 1)
            total += length ? m->perimeter / 12 : m->area / 144;
    }
    return total;
}

long double DroppedMeasure(const TraceBlock& block, const std::vector<int>& rows, bool length)
{
    return DroppedMeasure(MeasurementsOf(block), rows, length);
}

QString DroppedMeasureNote(const std::vector<Measurement>& list, const std::vector<int>& rows, bool length)
{
    long double metric = 0, imperial = 0;
    bool anyMetric = false, anyImperial = false;
    for (const Measurement* m : usedRows(list, rows)) {
        const long double value = length ? m->perimeter : m->area;
        if (m->system == 0) {
            metric += value;
            anyMetric = true;
        } else if (m->system == 1) {
            imperial += value;
            anyImperial = true;
        }
    }
    // Tests the flag and not the sum, so a metric line measuring 0 still gets its note.
    if (!anyMetric)
        return {};
    const auto two = [](long double v) { return QString::number(double(v), 'f', 2); };
    // Centimetres to metres, inches to feet.
    const long double metres = length ? metric / 100 : metric / 10000;
    // Brings the imperial part to the unit of the result. A length of 300 cm dropped with one of
    // 24 inches reads "3.00 m + 2.00 feet taken as 11.84 feet".
    const long double feet = length ? imperial / 12 : imperial / 144;
    const QString unit = length ? QStringLiteral("feet") : QStringLiteral("square feet");
    QString from = two(metres) + (length ? QStringLiteral(" m") : QStringLiteral(" m\u00b2"));
    if (anyImperial)
        from += " + " + two(feet) + ' ' + unit;
    // The total comes from DroppedMeasure with the same arguments, so the note names the figure
    // the drop gives. Each number is rounded only for the text, so the parts shown may miss the
    // total by a hundredth.
    return from + " taken as " + two(DroppedMeasure(list, rows, length)) + ' ' + unit;
}

QString DroppedMeasureNote(const TraceBlock& block, const std::vector<int>& rows, bool length)
{
    return DroppedMeasureNote(MeasurementsOf(block), rows, length);
}
