// The customer quote of the every-category estimate: no internal cost
// column, one line per item whose amounts add up to the quote, and the
// report's total.
#include "EstimateTestSupport.h"
#include "PdfProbe.h"
#include "EveryCategoryEstimate.h"
#include "estimate/CustomerQuote.h"
#include "estimate/EstimateDatabase.h"
#include "platform/RtfBuilder.h"

#include <QPageLayout>
#include <QTemporaryDir>

namespace {

long long centsOf(const QString& amount)
{
    return std::llround(amount.trimmed().remove('$').trimmed().toDouble() * 100);
}

TEST(CustomerQuote, HoldsNoInternalCostAndEndsOnTheReportsTotal)
{
    ScopedEstimateConstants constants;
    QTemporaryDir dir;
    ASSERT_EQ(CreateEstimateDatabase(dir.path()), DatabaseCreation::Created);
    O_EstimateData doc(dir.path());
    AddEveryCategory(doc);
    RtfBuilder report;
    EstimateDatabase db(dir.path());
    ASSERT_TRUE(doc.PrepareReport(report, db));
    doc.BuildReport();

    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    RtfBuilder quote;
    BuildCustomerQuote(doc,
                       {"Green Leaf Landscaping", "4 Mill Lane\nSpringfield", "555-0199", 30, "Half on signing.", logo},
                       QDate(2026, 3, 1), quote);
    const QStringList lines = quote.Texts();
    for (const QString& line : lines)
        for (const char* internal : {"Cost Est", "Cost User", "Margin"})
            EXPECT_FALSE(line.contains(internal)) << line.toStdString();

    EXPECT_EQ(lines[0], "Green Leaf Landscaping");
    EXPECT_TRUE(lines.contains("Quote No. : Q-2026-017"));
    EXPECT_TRUE(lines.contains("Date : 2026-03-01"));
    EXPECT_TRUE(lines.contains("Valid until : 2026-03-31"));
    EXPECT_TRUE(lines.contains("Half on signing."));

    // The report's total, and its quote before tax.
    const QStringList reportLines = report.Texts();
    EXPECT_EQ(lines.filter("\t\t\tTotal\t").value(0).section('\t', -1), reportLines.last().section('\t', -1));
    const QString reportQuote = reportLines[reportLines.size() - 3].section('\t', -1);
    const QStringList beforeTax = lines.filter("Total before tax");
    ASSERT_EQ(beforeTax.size(), 1);
    EXPECT_EQ(beforeTax[0].section('\t', -1), reportQuote);

    // One line per record and one for the miscellaneous materials, their
    // amounts adding up to each subtotal and to the quote.
    long long all = 0;
    long long section = 0;
    int items = 0;
    const qsizetype header = lines.indexOf("Description\t\tQuantity\tUnit Price\tAmount");
    ASSERT_GE(header, 0);
    for (qsizetype i = header + 1; i < lines.size() && !lines[i].contains("Total before tax"); ++i) {
        const QStringList fields = lines[i].split('\t');
        if (fields.size() == 5 && fields[0].isEmpty()) {  // a subtotal
            EXPECT_EQ(centsOf(fields[4]), section) << lines[i].toStdString();
            section = 0;
        } else if (fields.size() == 5) {
            ++items;
            EXPECT_FALSE(fields[0].isEmpty());
            section += centsOf(fields[4]);
            all += centsOf(fields[4]);
        }
    }
    EXPECT_EQ(items, doc.Count() + 1);
    EXPECT_EQ(all, centsOf(reportQuote));

    // The logo: a picture in the RTF file, and on the PDF's first page at
    // the top right, inside the printable area.
    EXPECT_TRUE(quote.ToRtf().contains("{\\pict\\pngblip\\picw200\\pich100\\picwgoal2160\\pichgoal1080"));
    const QString pdf = dir.filePath("quote.pdf");
    ASSERT_TRUE(quote.SavePdf(pdf));
    const PdfProbe probe = ProbePdf(pdf);
    ASSERT_TRUE(probe.ok);
    ASSERT_EQ(probe.images.size(), 1u);
    const QRectF printable = quote.Page().paintRect(QPageLayout::Point).adjusted(-0.5, -0.5, 0.5, 0.5);
    EXPECT_TRUE(printable.contains(probe.images[0])) << probe.images[0].left() << "," << probe.images[0].top();
    EXPECT_NEAR(probe.images[0].right(), printable.right() - 0.5, 1);
    EXPECT_NEAR(probe.images[0].width(), 108, 1);
}

} // namespace
