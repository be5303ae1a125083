/*
 * Puts a finished report on paper in two ways: as RTF control words for a word processor, and as
 * pages painted through a QTextDocument onto a printer or into a PDF. Both ways take tab positions
 * from PlacedTabStops and the logo's size from LogoSize, so they agree. WriteReportPdf runs
 * PrintReportPages, which fills the document through FillReportDocument and then draws it page by
 * page. Lengths are kept in points and converted late, to twips for RTF and to document pixels for
 * painting.
 */
#include "platform/ReportPaper.h"

#include "platform/RtfBuilder.h"
#include "platform/SaveFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QLocale>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 54;       // points: 3/4 inch on every side
constexpr int kFurnitureSize = 8;    // points: running head and page number
constexpr double kRightSlack = 2;    // points kept free at the right margin, so
                                     // an amount ending there never wraps

QByteArray twips(double points) { return QByteArray::number(qRound(points * 20)); }

QString pageNumberText(int page, int pages)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

} // namespace

QPageLayout DefaultReportPage()
{
    // Only the US system chooses Letter; the UK imperial system gets A4 like the metric one.
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
}

double ReportTextWidth(const RtfBuilder& report)
{
    // The paper less its margins: Letter is 612 points wide, which leaves 504 with margins of 54.
    return report.Page().paintRect(QPageLayout::Point).width();
}

std::vector<PlacedTab> PlacedTabStops(const RtfBuilder& report, double textWidth)
{
    std::vector<PlacedTab> out;
    const std::vector<PaperTab>& paper = report.PaperTabs();
    const std::vector<int>& stops = report.TabStops();
    // Shares count only when there is one for each tab stop; otherwise the plain stops are used as
    // points, all left-aligned and in the order given.
    if (paper.size() == stops.size() && !paper.empty()) {
        for (const PaperTab& t : paper) {
            const double share = std::clamp(t.share, 0.0, 1.0);
            // On a width of 504 a share of 0.5 lands at 252, and a share of 1 at 502 because of
            // the slack.
            out.push_back({std::min(share * textWidth, textWidth - kRightSlack), t.right});
        }
        std::sort(out.begin(), out.end(), [](const PlacedTab& a, const PlacedTab& b) { return a.points < b.points; });
        return out;
    }
    for (int p : stops)
        out.push_back({double(p), false});
    return out;
}

QSizeF LogoSize(const RtfBuilder& report)
{
    const QImage& logo = report.Logo();
    if (logo.isNull() || logo.width() <= 0 || logo.height() <= 0)
        return {};
    constexpr double maxHeight = 54;
    constexpr double maxWidth = 180;
    // The smaller ratio keeps the proportions and fits both limits: 400 by 100 pixels gives 0.45,
    // so 180 by 45 points. A small logo is enlarged the same way.
    const double scale = std::min(maxHeight / logo.height(), maxWidth / logo.width());
    return {logo.width() * scale, logo.height() * scale};
}

QByteArray RtfLogo(const RtfBuilder& report)
{
    // No logo, or one that cannot be encoded, yields an empty array that can be appended as it is.
    const QSizeF size = LogoSize(report);
    if (size.isEmpty())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!report.Logo().save(&buffer, "PNG"))
        return {};
    // The picture's own size is given in pixels, the size to show it at in twips.
    QByteArray out = "\\pard\\qr{\\pict\\pngblip\\picw" + QByteArray::number(report.Logo().width()) + "\\pich" +
                     QByteArray::number(report.Logo().height()) + "\\picwgoal" + twips(size.width()) +
                     "\\pichgoal" + twips(size.height()) + "\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + "\n";
    out += "}\\par\n";
    return out;
}

QByteArray RtfTabControls(const RtfBuilder& report)
{
    QByteArray tabs;
    for (const PlacedTab& t : PlacedTabStops(report, ReportTextWidth(report))) {
        // The alignment word applies to the next position, so it must come before it; a left tab
        // needs none.
        if (t.right)
            tabs += "\\tqr";
        tabs += "\\tx" + twips(t.points);
    }
    return tabs;
}

QByteArray RtfPageControls(const RtfBuilder& report)
{
    const QPageLayout& page = report.Page();
    // The full rectangle already follows the orientation, so in landscape the width is the long
    // side.
    const QSizeF paper = page.fullRect(QPageLayout::Point).size();
    const QMarginsF m = page.margins(QPageLayout::Point);
    QByteArray out = "\\paperw" + twips(paper.width()) + "\\paperh" + twips(paper.height()) + "\\margl" +
                     twips(m.left()) + "\\margr" + twips(m.right()) + "\\margt" + twips(m.top()) + "\\margb" +
                     twips(m.bottom());
    if (page.orientation() == QPageLayout::Landscape)
        out += "\\landscape";
    // Head and page number sit in the top and bottom margins.
    const QByteArray furniture = "\\plain\\f0\\fs" + QByteArray::number(kFurnitureSize * 2) + ' ';
    // The title-page switch gives the first page its own head and foot. That head is left empty,
    // so the running head starts on page two, while the page number has to be written for both
    // kinds of page.
    out += "\\headery" + twips(m.top() / 2) + "\\footery" + twips(m.bottom() / 2) + "\n\\sectd\\titlepg";
    out += "{\\headerf\\pard" + furniture + "\\par}";
    out += "{\\header\\pard" + furniture + RtfEscape(report.RunningHead()) + "\\par}";
    // The word processor fills in the page count as it lays the pages out.
    const QByteArray number = "{\\pard\\qc" + furniture +
                              "Page {\\chpgn} of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt }}\\par}";
    out += "{\\footerf" + number + "}{\\footer" + number + "}\n";
    return out;
}

double ReportLayoutDpi()
{
    // The screen may only be asked for in a GUI application; a program without one lays out at 96.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::primaryScreen())
        return QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    return 96;
}

QString PaperText(const RtfBuilder& report, const QString& line)
{
    if (report.PaperTabs().empty())
        return line;
    // The lookahead leaves the tab in place, and spaces elsewhere stay: "Lime", three spaces and a
    // tab becomes "Lime" and the tab. The spaces would widen the text and could carry it past its
    // stop.
    static const QRegularExpression padding(QStringLiteral(" +(?=\t)"));
    return QString(line).remove(padding);
}

void FillReportDocument(const RtfBuilder& report, QTextDocument& doc, double textWidth, double dpi, bool paper)
{
    doc.clear();
    // Tab positions are in document pixels; fonts in points are laid out
    // at the same resolution.
    QList<QTextOption::Tab> tabs;
    for (const PlacedTab& t : PlacedTabStops(report, textWidth))
        tabs << QTextOption::Tab(t.points * dpi / 72.0, t.right ? QTextOption::RightTab : QTextOption::LeftTab);
    QTextBlockFormat block;
    block.setTabPositions(tabs);

    QTextCursor cursor(&doc);
    bool first = true;
    for (const RtfLine& l : report.Lines()) {
        QTextCharFormat chars;
        chars.setFontFamilies({l.font});
        chars.setFontPointSize(l.size);
        chars.setFontWeight((l.style & RtfBuilder::Bold) ? QFont::Bold : QFont::Normal);
        chars.setFontItalic(l.style & RtfBuilder::Italic);
        chars.setFontUnderline(l.style & RtfBuilder::Underline);
        // A cleared document still holds one empty block. The first line takes it over, as
        // inserting another would leave a blank line on top.
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(chars);
            first = false;
        } else {
            cursor.insertBlock(block, chars);
        }
        QString t = paper ? PaperText(report, l.text) : l.text;
        // A line break in the inserted text would start a new block, and a report line must stay
        // one block.
        t.replace('\r', ' ').replace('\n', ' ');
        cursor.insertText(t, chars);
    }
}

QString PrintReportPages(const RtfBuilder& report, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("The report could not be printed: the printer did not start.");

    // Everything is laid out in document pixels and scaled onto the device;
    // the painter's origin is the top-left corner of the printable area.
    const double dpi = ReportLayoutDpi();
    const double deviceDpi = device.logicalDpiY();
    // At 600 device dots and 96 document dots the scale is 6.25, so a printable width of 4200
    // device pixels is 672 in the document.
    const double scale = deviceDpi / dpi;
    const QRectF printable = device.pageLayout().paintRectPixels(int(deviceDpi));
    const double width = printable.width() / scale;
    const double height = printable.height() / scale;

    QFont furniture(report.Lines().empty() ? QStringLiteral("Arial") : report.Lines().front().font);
    // Sized in document pixels: the painter's scale takes it onto the device.
    furniture.setPixelSize(std::max(1, qRound(kFurnitureSize * dpi / 72.0)));
    const QFontMetricsF fm(furniture);
    const double band = 2 * fm.height();  // one line and a gap, top and bottom
    const double body = height - 2 * band;
    if (width <= 0 || body <= 0) {
        painter.end();
        return QStringLiteral("The report could not be printed: the page has no room inside its margins.");
    }

    QTextDocument doc;
    // The document's default margin would narrow the lines the tab stops were worked out for.
    doc.setDocumentMargin(0);
    // The width goes back to points here, since the tab stops are placed in points.
    FillReportDocument(report, doc, width * 72.0 / dpi, dpi, true);
    doc.setPageSize(QSizeF(width, body));
    // The count must be known before the first page is painted, because each footer names the
    // total.
    const int pages = std::max(1, doc.pageCount());

    for (int p = 0; p < pages; ++p) {
        // Beginning the painter already opened the first page, so a new one is asked for only from
        // the second on.
        if (p > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("The report could not be printed: the printer took no further page.");
        }
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(furniture);
        if (p > 0 && !report.RunningHead().isEmpty())
            painter.drawText(QRectF(0, 0, width, band), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             report.RunningHead());
        painter.drawText(QRectF(0, height - band, width, band), Qt::AlignHCenter | Qt::AlignBottom,
                         pageNumberText(p + 1, pages));
        if (p == 0) {
            // The logo at the top right of the first page, on the lines it
            // stands beside.
            const QSizeF logo = LogoSize(report) * (dpi / 72.0);
            if (!logo.isEmpty())
                painter.drawImage(QRectF(QPointF(width - logo.width(), band), logo), report.Logo());
        }
        painter.translate(0, band - p * body);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, p * body, width, body);
        // Set after the move, so it is in document coordinates; it keeps lines of neighbouring
        // pages out of the bands. The restore below undoes scale, move and clip together.
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    return {};
}

QString WriteReportPdf(const RtfBuilder& report, const QString& path)
{
    const SaveResult saved = SaveFileWith(path, [&report](QIODevice& device) {
        QPdfWriter pdf(&device);
        // PrintReportPages reads its scale from the device, so the resolution must be set before
        // it runs. It ends the painter itself, which completes the PDF before the function returns
        // to SaveFileWith.
        pdf.setResolution(600);
        pdf.setPageLayout(report.Page());
        pdf.setTitle(QString());
        return PrintReportPages(report, pdf);
    });
    return saved.message;
}
