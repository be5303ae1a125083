#pragma once
// Reads a PDF back through poppler's command-line tools (pdftoppm,
// pdftotext, pdfimages, pdfinfo): what a reader of the file sees.

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace poppler {

// True when the tools are installed (the tests that need them skip otherwise).
bool Available();

// Page `page` (from 1) at `dpi`, without anti-aliasing, or only the part
// `crop` of it (pixels at that resolution); null on failure.
QImage Rasterise(const QString& pdf, int dpi, int page = 1, const QRect& crop = QRect());

struct Word {
    QString text;
    QRectF box;  // points from the page's top-left
    int page = 1;
};
std::vector<Word> Words(const QString& pdf);

struct Image {
    int page = 0;
    QString type;  // "image", "smask", ...
    int width = 0;
    int height = 0;
    QString encoding;  // "image" (Flate), "jpeg", "jpx", ...
};
std::vector<Image> Images(const QString& pdf);

// Page count and the size of each page in points.
int Pages(const QString& pdf);
QSizeF PageSize(const QString& pdf, int page = 1);

} // namespace poppler
