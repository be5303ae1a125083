/*
 * Writes a plan as an SVG document by running the paper painting on a QSvgGenerator. The size
 * comes from the sheet, or from the plan's pixels at its scale, and the painter is scaled to the
 * same units. An empty plan or a layout of several pages is refused before the output is touched.
 */
#include "drawing/model/PlanSvg.h"

#include "drawing/model/PlanPainter.h"

#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace {
// Units of the document per millimetre: a hundredth of a millimetre.
constexpr double UnitsPerMm = 100;
} // namespace

QString WritePlanSvg(QIODevice& out, const PlanSource& plan, const O_Scale& scale,
                     const std::optional<sheets::Layout>& sheet, const QString& title)
{
    if (!plan.objects || plan.width <= 0 || plan.height <= 0)
        return QStringLiteral("There is no drawing to export.");
    if (sheet && sheet->pages() != 1)
        return QStringLiteral("The plan needs %1 sheets of %2 at its scale; an SVG file holds one.")
            .arg(sheet->pages())
            .arg(sheet->sheetName);
    const double mm = sheets::MmPerPixel(scale);
    const QSizeF pageMm = sheet ? sheet->pageMm : QSizeF(plan.width * mm, plan.height * mm);
    const QSize units(int(std::lround(pageMm.width() * UnitsPerMm)), int(std::lround(pageMm.height() * UnitsPerMm)));
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Hortiplan plan"));
    // 2540 units per inch make the generator state 21000 units as 210 mm.
    svg.setResolution(int(std::lround(25.4 * UnitsPerMm)));
    svg.setSize(units);
    svg.setViewBox(QRect(QPoint(0, 0), units));
    QPainter painter;
    if (!painter.begin(&svg))
        return QStringLiteral("The SVG file could not be started.");
    painter.scale(UnitsPerMm, UnitsPerMm);
    if (sheet) {
        PaintPlanPage(painter, plan, *sheet, 0, 0);
    } else {
        // On top of the scaling to millimetres, this makes one painter unit one plan pixel, as
        // PaintPlan expects.
        painter.scale(mm, mm);
        PaintPlan(painter, *plan.objects, plan.width, plan.height, plan.formatCode);
    }
    if (!painter.end())
        return QStringLiteral("The SVG file could not be finished.");
    return {};
}
