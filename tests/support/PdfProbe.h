#pragma once
// Reads back what a PDF written by Qt holds: the page size and where the
// page's images were drawn, in points (1/72 inch) from the page's top-left.

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

struct PdfProbe {
    bool ok = false;
    int pages = 0;
    QSizeF pageSize;             // first page, points
    std::vector<QRectF> images;  // first page's image placements, points, top-left origin
};

PdfProbe ProbePdf(const QString& file);
