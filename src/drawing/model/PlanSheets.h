#pragma once
// The plan on real sheets of paper: the sheets the program knows, the
// choice of the smallest sheet that holds the plan at its scale, and the
// layout of the printed pages: the plan at its scale over one or several
// sheets (tiles with an overlap strip), or fitted onto one sheet.

#include "drawing/model/PageLayout.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class O_Scale;

namespace sheets {

struct Sheet {
    QString name;   // as the option --paper and the page say it
    QSizeF sizeMm;  // portrait: width <= height
};

// The paper layout's presets (custom size excepted), then ISO A4 to A0 and
// Tabloid.
const std::vector<Sheet>& Known();
// The sheet a name picks: the whole name or its first word ("Letter",
// "A3"), in any case; none for an unknown name.
std::optional<Sheet> Named(const QString& name);
// The names --paper takes, one line.
QString NamesText();

// Paper millimetres of one plan pixel: 1 / (pixels per cm) cm for a metric
// drawing, 1 / (pixels per inch) inch for an imperial one, so that the
// printed scale is the drawing's scale.
double MmPerPixel(const O_Scale& scale);

enum class Turn { Auto, Portrait, Landscape };

struct Request {
    int planWidth = 0;   // pixels
    int planHeight = 0;
    double mmPerPixel = 10.0 / 38;
    std::optional<Sheet> sheet;  // none: the smallest that holds the plan
    Turn turn = Turn::Auto;
    bool fit = false;
    paper::Margins margins;  // inches
    double overlapMm = 10;
    // The drawing's scale 1 : denominator / numerator, for the fitted scale's text.
    int numerator = 1;
    int denominator = 100;
};

struct Layout {
    QString sheetName;
    QSizeF pageMm;          // as printed (landscape: width > height)
    QRectF printableMm;     // inside the margins, from the page's top-left
    double factor = 1;      // printed size / size at scale (below 1 when fitted)
    double mmPerPixel = 0;  // on the page, the factor included
    int rows = 1;
    int columns = 1;
    double overlapMm = 0;
    QString scaleNote;  // the fitted scale, stated in the margin; empty at scale

    int pages() const { return rows * columns; }
    // The part of the plan (pixels) that tile (row, column) shows, counted from 0.
    QRectF TilePlanRect(int row, int column) const;
    // What the tile says of itself; empty for a single page.
    QString TileLabel(int row, int column) const;
};

// The layout; a plan of no size gives one empty page of the sheet.
Layout LayoutFor(const Request& request);

} // namespace sheets
