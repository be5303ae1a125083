#pragma once
// The rich-text report on paper: the page it is laid out for, where its tab
// stops stand inside the text width, the page controls of its RTF file, and
// its pages on a printer or PDF writer, with the running head on every page
// after the first and the page number at the bottom of every page.

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QTextDocument;
class RtfBuilder;

// A4 or Letter (Letter where the system measures in US units), portrait,
// 3/4 inch margins.
QPageLayout DefaultReportPage();

// A tab stop on the page: points from the left margin; right: the column's
// text ends there.
struct PlacedTab {
    double points;
    bool right;
};
// The report's tab stops for a text width in points, none beyond it.
std::vector<PlacedTab> PlacedTabStops(const RtfBuilder& report, double textWidth);
// The width between the margins of the report's page, in points.
double ReportTextWidth(const RtfBuilder& report);

// RTF document controls: paper size, margins, running head and page-number
// footer.
QByteArray RtfPageControls(const RtfBuilder& report);
// The logo's size on paper, points; empty without a logo.
QSizeF LogoSize(const RtfBuilder& report);
// The logo as an RTF picture paragraph, right-aligned; empty without one.
QByteArray RtfLogo(const RtfBuilder& report);
// RTF paragraph controls of the tab stops on the report's page.
QByteArray RtfTabControls(const RtfBuilder& report);

// The report's lines as a document whose tabs are laid out for `textWidth`
// points, at `dpi` document pixels per inch; on paper without the padding
// before a tab (PaperText).
void FillReportDocument(const RtfBuilder& report, QTextDocument& doc, double textWidth, double dpi,
                        bool paper = false);
// A line as it stands on paper when the report places its columns there:
// the blanks that pad a column out before a tab are left off, since the
// tab stop places the next column and padding measured in characters
// would push it past its stop in a proportional font.
QString PaperText(const RtfBuilder& report, const QString& line);
// The pixels per inch a document is laid out at (the screen's).
double ReportLayoutDpi();

// Prints the report on the device's pages inside its printable area. An
// empty text when printed, else the program's message.
QString PrintReportPages(const RtfBuilder& report, QPagedPaintDevice& device);
// The report as a PDF file on its own page. An empty text when written.
QString WriteReportPdf(const RtfBuilder& report, const QString& path);
