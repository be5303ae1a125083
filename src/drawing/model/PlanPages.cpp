/*
 * Turns a sheet layout into painted pages, with millimetres on paper as the common unit.
 * PrintPlanPages drives the device: it opens one painter, steps through the tiles row by row, sets
 * a millimetre transform for each page and hands it to PaintPlanPage. That maps the tile's plan
 * pixels into the printable area and adds the margin marks after the plan's clip is gone.
 * PrintPlanOnDevice and DefaultPageFor both start from RequestFor, one taking the sheet from the
 * device, the other leaving it to the layout.
 */
#include "drawing/model/PlanPages.h"

#include "drawing/model/PlanPainter.h"
#include "drawing/model/Scale.h"

#include <QFont>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace sheets {

QPageLayout PageLayoutOf(const Layout& layout)
{
    const bool landscape = layout.pageMm.width() > layout.pageMm.height();
    const QSizeF portrait = landscape ? layout.pageMm.transposed() : layout.pageMm;
    // A standard sheet keeps its own name and exact size in points.
    const QPageSize size(portrait, QPageSize::Millimeter, layout.sheetName, QPageSize::FuzzyMatch);
    // The size goes in upright and the orientation turns it: a 420 x 297 mm page becomes 297 x 420
    // with Landscape. A square page counts as portrait.
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Gives the shorter side as the width whatever way the page lies; the direction travels separately
// through TurnOf.
Sheet SheetOf(const QPageLayout& page)
{
    const QSizeF mm = page.pageSize().size(QPageSize::Millimeter);
    return {page.pageSize().name(), QSizeF(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height()))};
}

Turn TurnOf(const QPageLayout& page)
{
    return page.orientation() == QPageLayout::Landscape ? Turn::Landscape : Turn::Portrait;
}

} // namespace sheets

namespace {

constexpr double MarkMm = 5;      // length of a corner mark
constexpr double MarkGapMm = 1;   // between the plan's edge and a mark
constexpr double MarkPenMm = 0.2;
constexpr double NotePointSize = 8;

void marksAndNotes(QPainter& p, const sheets::Layout& layout, int row, int column)
{
    const QRectF area = layout.printableMm;
    p.save();
    QPen pen(Qt::black);
    pen.setWidthF(MarkPenMm);
    // A cosmetic pen would ignore the painter's scale, and the width would then be in device dots
    // instead of millimetres.
    pen.setCosmetic(false);
    p.setPen(pen);
    // Points are 1/72 inch; the painter counts millimetres.
    QFont mmFont(QStringLiteral("Sans Serif"));
    // One font pixel is one millimetre here: 8 * 25.4 / 72 = 2.82, rounded to 3. The lower bound
    // keeps the size valid, since Qt wants a pixel size above zero.
    mmFont.setPixelSize(std::max(1, int(std::lround(NotePointSize * 25.4 / 72))));
    if (layout.pages() > 1) {
        // Corner marks just outside each corner of the plan's area, where the
        // sheets are laid edge to edge after cutting.
        const QPointF corners[4] = {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()};
        for (const QPointF& c : corners) {
            // The signs point away from the area, so each mark runs from 1 to 6 mm outside its
            // corner and never crosses the plan.
            const double sx = c.x() <= area.left() ? -1 : 1, sy = c.y() <= area.top() ? -1 : 1;
            p.drawLine(QPointF(c.x() + sx * MarkGapMm, c.y()), QPointF(c.x() + sx * (MarkGapMm + MarkMm), c.y()));
            p.drawLine(QPointF(c.x(), c.y() + sy * MarkGapMm), QPointF(c.x(), c.y() + sy * (MarkGapMm + MarkMm)));
        }
        // The overlap strip: ticks in the margin where the neighbour's part begins.
        const double o = layout.overlapMm;
        if (o > 0) {
            // Ticks go only on sides that have a neighbour. With an area from 10 to 200 mm and an
            // overlap of 10, the left ticks stand at 20 and the right ones at 190.
            if (column > 0)
                for (double y : {area.top(), area.bottom()})
                    p.drawLine(QPointF(area.left() + o, y + (y == area.top() ? -MarkGapMm : MarkGapMm)),
                               QPointF(area.left() + o, y + (y == area.top() ? -MarkGapMm - MarkMm : MarkGapMm + MarkMm)));
            if (column + 1 < layout.columns)
                for (double y : {area.top(), area.bottom()})
                    p.drawLine(QPointF(area.right() - o, y + (y == area.top() ? -MarkGapMm : MarkGapMm)),
                               QPointF(area.right() - o, y + (y == area.top() ? -MarkGapMm - MarkMm : MarkGapMm + MarkMm)));
            if (row > 0)
                for (double x : {area.left(), area.right()})
                    p.drawLine(QPointF(x + (x == area.left() ? -MarkGapMm : MarkGapMm), area.top() + o),
                               QPointF(x + (x == area.left() ? -MarkGapMm - MarkMm : MarkGapMm + MarkMm), area.top() + o));
            if (row + 1 < layout.rows)
                for (double x : {area.left(), area.right()})
                    p.drawLine(QPointF(x + (x == area.left() ? -MarkGapMm : MarkGapMm), area.bottom() - o),
                               QPointF(x + (x == area.left() ? -MarkGapMm - MarkMm : MarkGapMm + MarkMm), area.bottom() - o));
        }
    }
    const QString label = layout.TileLabel(row, column);
    const QString note = !layout.scaleNote.isEmpty() ? layout.scaleNote : QString();
    p.setFont(mmFont);
    p.setPen(Qt::black);
    if (!label.isEmpty())
        p.drawText(QPointF(area.left() + MarkGapMm + MarkMm + 2, area.top() - 2 * MarkGapMm), label);
    if (!note.isEmpty())
        p.drawText(QPointF(area.left(), area.bottom() + 2 * MarkGapMm + mmFont.pixelSize()), note);
    p.restore();
}

} // namespace

void PaintPlanPage(QPainter& painter, const PlanSource& plan, const sheets::Layout& layout, int row, int column)
{
    if (plan.objects && plan.width > 0 && plan.height > 0) {
        const QRectF tile = layout.TilePlanRect(row, column);
        const double mm = layout.mmPerPixel;
        painter.save();
        // This clip is in page millimetres, so it must come before the transform changes; the
        // later one is in plan pixels and narrows it further.
        painter.setClipRect(layout.printableMm, Qt::IntersectClip);
        // Puts the tile's corner on the printable corner. With the area at 10 mm, the tile at
        // pixel 1000 and 0.25 mm per pixel, the shift is 10 - 250 = -240, and pixel 1000 lands at
        // 250 - 240 = 10.
        painter.translate(layout.printableMm.left() - tile.left() * mm, layout.printableMm.top() - tile.top() * mm);
        painter.scale(mm, mm);
        // The part of the plan that reaches this tile.
        painter.setClipRect(QRectF(0, 0, plan.width, plan.height), Qt::IntersectClip);
        PaintPlan(painter, *plan.objects, plan.width, plan.height, plan.formatCode);
        painter.restore();
    }
    // Drawn after the restore because the marks lie outside the printable area and would be
    // clipped away.
    marksAndNotes(painter, layout, row, column);
}

QString PrintPlanPages(QPagedPaintDevice& device, const PlanSource& plan, const sheets::Layout& layout, bool setPages)
{
    if (!plan.objects || plan.width <= 0 || plan.height <= 0)
        return QStringLiteral("There is no drawing to print.");
    // The sheet is set before the painter begins, so that it already holds for the first page.
    if (setPages && !device.setPageLayout(sheets::PageLayoutOf(layout)))
        return QStringLiteral("The printer does not take the sheet %1.").arg(layout.sheetName);
    QPainter painter;
    // The painter ends the document when it goes, on every path.
    if (!painter.begin(&device))
        return QStringLiteral("The printer could not start the document.");
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    for (int row = 0; row < layout.rows; ++row)
        for (int column = 0; column < layout.columns; ++column) {
            // Beginning the painter opens the first page, so a new one is asked for only from the
            // second tile on: 2 rows of 3 columns make five calls.
            if ((row > 0 || column > 0) && !device.newPage())
                return QStringLiteral("The printer could not start a new page.");
            // The device counts its own dots from the page's top-left corner.
            // The painter starts at the page's paint area (a printer's
            // margins); the layout counts from the sheet's corner.
            const QPointF origin = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
            // Without the reset each page's scale would multiply the one before. At 600 dots per
            // inch a millimetre is 23.6 units; the shift follows the scale and so is in
            // millimetres.
            painter.resetTransform();
            painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
            painter.translate(-origin);
            PaintPlanPage(painter, plan, layout, row, column);
        }
    // Ended explicitly because the destructor could not report a failure to the caller.
    if (!painter.end())
        return QStringLiteral("The printer could not finish the document.");
    return {};
}

sheets::Request RequestFor(const PlanSource& plan, const O_Scale& scale)
{
    sheets::Request r;
    r.planWidth = plan.width;
    r.planHeight = plan.height;
    r.mmPerPixel = sheets::MmPerPixel(scale);
    const auto [num, den] = scale.conversionRatio();
    r.numerator = num;
    r.denominator = den;
    return r;
}

QPageLayout DefaultPageFor(const PlanSource& plan, const O_Scale& scale)
{
    return sheets::PageLayoutOf(sheets::LayoutFor(RequestFor(plan, scale)));
}

QString PrintPlanOnDevice(QPagedPaintDevice& device, const PlanSource& plan, const O_Scale& scale)
{
    sheets::Request r = RequestFor(plan, scale);
    r.sheet = sheets::SheetOf(device.pageLayout());
    r.turn = sheets::TurnOf(device.pageLayout());
    // The layout was computed from the device's own page, so that page must stay as it is.
    return PrintPlanPages(device, plan, sheets::LayoutFor(r), false);
}
