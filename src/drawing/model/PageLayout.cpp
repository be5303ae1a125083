#include "drawing/model/PageLayout.h"

#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace paper {

namespace {
qint64 roundEven(double v) { return qint64(std::nearbyint(v)); }

// Windows' MulDiv: a x b / c rounded, halves away from zero.
qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    if (c == 0)
        return -1;
    const double v = double(a) * double(b) / double(c);
    return qint64(std::llround(v));
}
} // namespace

double AtLeast(double value, double limit)
{
    return std::isfinite(value) && value >= limit ? value : limit;
}

PlanSize PlanSizeFor(double paperWidth, double paperHeight, Orientation orientation, const Margins& margins,
                     int ppi)
{
    PlanSize r;
    if (!std::isfinite(paperWidth) || !std::isfinite(paperHeight) || ppi < 1)
        return r;
    // A sheet larger than any plan would overflow the arithmetic below.
    constexpr double MaxInches = 1e6;
    if (std::fabs(paperWidth) > MaxInches || std::fabs(paperHeight) > MaxInches) {
        r.message = QStringLiteral("The paper is too large for a plan.");
        return r;
    }
    const qint64 h = roundEven(ppi * (margins.left + margins.right));
    const qint64 v = roundEven(ppi * (margins.top + margins.bottom));
    qint64 w = 0, hgt = 0;
    if (orientation == Orientation::Portrait) {
        w = roundEven(ppi * paperWidth) - h;
        hgt = roundEven(ppi * paperHeight) - v;
    } else {
        w = roundEven(ppi * paperHeight) - v;
        hgt = roundEven(ppi * paperWidth) - h;
    }
    if (w <= 0 || hgt <= 0)
        return r;
    // A larger plan would be saved and then refused when the drawing is read.
    if (!planlimit::PlanAccepted(w, hgt)) {
        r.message = QStringLiteral("A plan of %1 x %2 pixels is too large: a plan may have at most %3 pixels "
                                   "a side.")
                        .arg(w)
                        .arg(hgt)
                        .arg(planlimit::MaxPlanSide);
        return r;
    }
    r.ok = true;
    r.width = int(w);
    r.height = int(hgt);
    return r;
}

QRect PrintTarget(int w, int h, int dx, int dy, int ppi, double left, double top, Orientation orientation)
{
    const double x = (left - PrinterOffsetX) * dx;
    const double y = (top - PrinterOffsetY) * dy;
    const int width = int(mulDiv(w, dx, ppi));
    const int height = int(mulDiv(h, dy, ppi));
    const int rx = int(roundEven(x)), ry = int(roundEven(y));
    if (orientation == Orientation::Portrait)
        return QRect(rx, ry, width, height);
    return QRect(ry, rx, width, height);
}

QPageLayout PdfPageFor(int planWidth, int planHeight, int ppi)
{
    const Margins layout;
    ppi = std::max(ppi, 1);
    constexpr double PointsPerInch = 72;
    const double width = (double(planWidth) / ppi + layout.left + layout.right) * PointsPerInch;
    const double height = (double(planHeight) / ppi + layout.top + layout.bottom) * PointsPerInch;
    // Whole points, as a PDF page is sized: a fraction would be dropped from
    // the page but not from the placement, moving the plan off its margins.
    const QPageSize size(QSize(int(std::ceil(width)), int(std::ceil(height))), QString(), QPageSize::ExactMatch);
    // The orientation stays portrait: the size already has the plan's shape.
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(PrinterOffsetX * PointsPerInch, PrinterOffsetY * PointsPerInch, 0, 0),
                       QPageLayout::Point);
}

} // namespace paper
