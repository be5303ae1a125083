/*
 * Answers questions about a PDF by running one command-line tool per call and turning its output
 * into Qt values. The reading functions go through run(), which blocks until the tool ends and
 * hands back its standard output. Rasterise alone checks how the tool ended; the others parse
 * whatever text came back, so output without a match gives an empty list, 0 pages or an invalid
 * size.
 */
#include "Poppler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace poppler {

namespace {

// Waits up to two minutes. A tool that cannot start, crashes, runs over the time or exits with a
// code other than 0 sets ok to false, but the output read so far is returned either way.
QByteArray run(const QString& tool, const QStringList& args, bool* ok = nullptr)
{
    QProcess p;
    p.start(tool, args);
    const bool finished = p.waitForFinished(120000);
    if (ok)
        *ok = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}

} // namespace

bool Available()
{
    for (const char* tool : {"pdftoppm", "pdftotext", "pdfimages", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

QImage Rasterise(const QString& pdf, int dpi, int page, const QRect& crop)
{
    // The tool writes its PNG in here. The image is loaded into memory before the folder is
    // removed on return.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    bool ok = false;
    QStringList area;
    // A null rectangle (width and height both 0) adds no options, so the whole page is drawn.
    if (!crop.isNull())
        area = QStringList{QStringLiteral("-x"), QString::number(crop.x()), QStringLiteral("-y"),
                           QString::number(crop.y()), QStringLiteral("-W"), QString::number(crop.width()),
                           QStringLiteral("-H"), QString::number(crop.height())};
    // With -singlefile the tool adds no page number to the name: the output is exactly prefix +
    // ".png", which the return line loads.
    run(QStringLiteral("pdftoppm"),
        area + QStringList{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
         QString::number(page), QStringLiteral("-singlefile"), QStringLiteral("-png"), QStringLiteral("-aa"),
         QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), pdf, prefix},
        &ok);
    return ok ? QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32) : QImage();
}

std::vector<Word> Words(const QString& pdf)
{
    const QString html = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    std::vector<Word> out;
    int page = 0;
    // One pattern finds both page starts and words, so the matches come in document order and a
    // word belongs to the last page tag before it: a word after the second tag gets page 2.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // The tool gives two corners, QRectF wants a size: xMin 72 and xMax 100 make a box at 72,
        // 28 wide.
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        out.push_back({m.captured(5), QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0),
                       page});
    }
    return out;
}

std::vector<Image> Images(const QString& pdf)
{
    const QStringList lines =
        QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})).split(QLatin1Char('\n'));
    std::vector<Image> out;
    // page num type width height color comp bpc enc interp object ID ...
    for (int i = 2; i < lines.size(); ++i) {
        // Rows start at index 2, below the heading and its rule. simplified() folds the column
        // padding to single spaces, so an index in f is a column; the empty text after the last
        // newline gives one field and is skipped.
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 9)
            continue;
        out.push_back({f[0].toInt(), f[2], f[3].toInt(), f[4].toInt(), f[8]});
    }
    return out;
}

int Pages(const QString& pdf)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = pages.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QSizeF PageSize(const QString& pdf, int page)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"),
                                               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), pdf}));
    // Asked for a page range, the tool numbers its size lines: "Page 1 size: 595.28 x 841.89 pts"
    // gives QSizeF(595.28, 841.89).
    static const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = size.match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace poppler
