#pragma once
// The plan printed on the pages of a printer or PDF writer: the object list
// painted in vectors at the drawing's scale onto each sheet of a layout,
// with the tiles' corner marks, overlap ticks and row and column, or the
// fitted scale in the margin.

#include "drawing/model/PlanSheets.h"

#include <QPageLayout>
#include <QString>

class O_Scale;
class OL_DrawItemList;
class QPagedPaintDevice;
class QPainter;

struct PlanSource {
    OL_DrawItemList* objects = nullptr;
    int width = 0;  // the plan's size and pixel format
    int height = 0;
    int formatCode = 7;
};

namespace sheets {
// The page layout of a layout's sheet, no margins (the page is drawn whole).
QPageLayout PageLayoutOf(const Layout& layout);
// The sheet a device's page is.
Sheet SheetOf(const QPageLayout& page);
Turn TurnOf(const QPageLayout& page);
} // namespace sheets

// Draws the plan's pages of the layout on the device; with setPages each
// page is given the layout's sheet first (PDF), else the device's page is
// used as it is (a printer whose paper the user chose). Returns the
// program's message when the device cannot print, an empty text when done.
QString PrintPlanPages(QPagedPaintDevice& device, const PlanSource& plan, const sheets::Layout& layout,
                       bool setPages);

// One page of the layout on a painter whose transform maps millimetres to
// the device, the page's top-left at the origin.
void PaintPlanPage(QPainter& painter, const PlanSource& plan, const sheets::Layout& layout, int row, int column);

// The request for a plan at its drawing's scale (the sheet still to choose).
sheets::Request RequestFor(const PlanSource& plan, const O_Scale& scale);
// The page of the smallest sheet that holds the plan at scale: what a PDF
// is given when no printer chose its paper.
QPageLayout DefaultPageFor(const PlanSource& plan, const O_Scale& scale);
// The plan at scale on the device's paper and orientation, as the print
// dialog left them (tiles where it does not fit).
QString PrintPlanOnDevice(QPagedPaintDevice& device, const PlanSource& plan, const O_Scale& scale);
