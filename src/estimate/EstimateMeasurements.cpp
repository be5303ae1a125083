#include "estimate/EstimateMeasurements.h"

#include "drawing/model/NumberText.h"

namespace {

constexpr long double kCmPerInch = 2.54L;
constexpr long double kSqCmPerSqInch = 6.4516L;
constexpr long double kInchPerCm = 0.3937007874015748L;
constexpr long double kSqInchPerSqCm = 0.15500031000062L;

// The rows that name a stored record.
std::vector<int> usedRows(const TraceBlock& block, const std::vector<int>& rows)
{
    std::vector<int> used;
    const int count = block.header.calcCount;
    for (int r : rows)
        if (r >= 0 && r < count && r < TraceBlock::kMaxRecords)
            used.push_back(r);
    return used;
}

} // namespace

QString MeasurementLine(const TraceRecord& record)
{
    return ((record.calcLabel() + " - ").left(6) + record.calcDescription()).left(106);
}

QStringList MeasurementLines(const TraceBlock& block)
{
    QStringList lines;
    const int count = block.header.calcCount;
    if (count < 0 || count > TraceBlock::kMaxRecords)
        return lines;
    for (int i = 0; i < count; ++i)
        lines << MeasurementLine(block.records[size_t(i)]);
    return lines;
}

MeasurementSum SumMeasurements(const TraceBlock& block, const std::vector<int>& rows)
{
    long double metricPerimeter = 0, metricArea = 0, imperialPerimeter = 0, imperialArea = 0;
    int metricCount = 0, imperialCount = 0;
    for (int r : usedRows(block, rows)) {
        const TraceRecord& rec = block.records[size_t(r)];
        if (rec.calcSystem() == 0) {
            metricPerimeter += rec.calcPerimeter();
            metricArea += rec.calcArea();
            ++metricCount;
        } else if (rec.calcSystem() == 1) {
            imperialPerimeter += rec.calcPerimeter();
            imperialArea += rec.calcArea();
            ++imperialCount;
        }
    }
    MeasurementSum sum;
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
    const DisplayUnit p = ChooseDisplayUnit(perimeter, units, false);
    const DisplayUnit a = ChooseDisplayUnit(area, units, true);
    sum.perimeter = p.value;
    sum.perimeterUnit = p.unit;
    sum.area = a.value;
    sum.areaUnit = a.unit + "^2";
    return sum;
}

long double DroppedMeasure(const TraceBlock& block, const std::vector<int>& rows, bool length)
{
    long double total = 0;
    for (int r : usedRows(block, rows)) {
        const TraceRecord& rec = block.records[size_t(r)];
        if (rec.calcSystem() == 0)
            total += length ? rec.calcPerimeter() * kInchPerCm / 12 : rec.calcArea() * kSqInchPerSqCm / 144;
        else if (rec.calcSystem() == 1)
            total += length ? rec.calcPerimeter() / 12 : rec.calcArea() / 144;
    }
    return total;
}

QString DroppedMeasureNote(const TraceBlock& block, const std::vector<int>& rows, bool length)
{
    long double metric = 0, imperial = 0;
    bool anyMetric = false, anyImperial = false;
    for (int r : usedRows(block, rows)) {
        const TraceRecord& rec = block.records[size_t(r)];
        const long double value = length ? rec.calcPerimeter() : rec.calcArea();
        if (rec.calcSystem() == 0) {
            metric += value;
            anyMetric = true;
        } else if (rec.calcSystem() == 1) {
            imperial += value;
            anyImperial = true;
        }
    }
    if (!anyMetric)
        return {};
    const auto two = [](long double v) { return QString::number(double(v), 'f', 2); };
    // Centimetres to metres, inches to feet.
    const long double metres = length ? metric / 100 : metric / 10000;
    const long double feet = length ? imperial / 12 : imperial / 144;
    const QString unit = length ? QStringLiteral("feet") : QStringLiteral("square feet");
    QString from = two(metres) + (length ? QStringLiteral(" m") : QStringLiteral(" m\u00b2"));
    if (anyImperial)
        from += " + " + two(feet) + ' ' + unit;
    return from + " taken as " + two(DroppedMeasure(block, rows, length)) + ' ' + unit;
}
