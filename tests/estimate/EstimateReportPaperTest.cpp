// The estimate report on paper: the RTF names its paper and margins and
// keeps every tab stop inside the text width; the PDF prints every report
// line's fields on one printed line, in order, inside the printable area.
#include "EstimateTestSupport.h"
#include "EveryCategoryEstimate.h"
#include "estimate/EstimateDatabase.h"
#include "platform/ReportPaper.h"
#include "platform/RtfBuilder.h"

#include <QFile>
#include <QPageSize>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class ReportPaper : public ConstantsGuard {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateEstimateDatabase(dir.path()), DatabaseCreation::Created);
        O_EstimateData doc(dir.path());
        AddEveryCategory(doc);
        EstimateDatabase db(dir.path());
        ASSERT_TRUE(doc.PrepareReport(report, db));
        doc.BuildReport();
    }

    // Output of a poppler tool, or nothing when it is not installed.
    static std::optional<QString> poppler(const QString& tool, const QStringList& args)
    {
        const QString exe = QStandardPaths::findExecutable(tool);
        if (exe.isEmpty())
            return std::nullopt;
        QProcess p;
        p.start(exe, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dir;
    RtfBuilder report;
};

int control(const QByteArray& rtf, const char* word)
{
    const QRegularExpression re(QStringLiteral("\\\\%1(-?\\d+)").arg(QLatin1String(word)));
    const auto m = re.match(QString::fromLatin1(rtf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST_F(ReportPaper, RtfNamesItsPaperAndKeepsEveryTabStopInsideTheTextWidth)
{
    for (const QPageLayout& page : {DefaultReportPage(),
                                    QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                QMarginsF(72, 72, 72, 72), QPageLayout::Point)}) {
        report.SetPage(page);
        const QByteArray rtf = report.ToRtf();
        const QRectF full = page.fullRect(QPageLayout::Point);
        EXPECT_EQ(control(rtf, "paperw"), qRound(full.width() * 20));
        EXPECT_EQ(control(rtf, "paperh"), qRound(full.height() * 20));
        const QMarginsF m = page.margins(QPageLayout::Point);
        EXPECT_EQ(control(rtf, "margl"), qRound(m.left() * 20));
        EXPECT_EQ(control(rtf, "margr"), qRound(m.right() * 20));
        EXPECT_EQ(control(rtf, "margt"), qRound(m.top() * 20));
        EXPECT_EQ(control(rtf, "margb"), qRound(m.bottom() * 20));
        const int textWidth = control(rtf, "paperw") - control(rtf, "margl") - control(rtf, "margr");

        // Every paragraph sets four stops, all inside the text width, the
        // amounts on a right-aligned stop at the right margin.
        const QRegularExpression pard(QStringLiteral("\\\\pard((?:\\\\tq[a-z]+)?(?:\\\\tx\\d+))*"));
        int paragraphs = 0;
        for (auto it = pard.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) {
            const QString controls = it.next().captured(0);
            if (!controls.contains("\\tx"))
                continue;  // the running head and page number
            ++paragraphs;
            const QStringList stops = controls.split("\\tx").mid(1);
            ASSERT_EQ(stops.size(), 4) << controls.toStdString();
            for (const QString& s : stops)
                EXPECT_LE(QString(s).remove(QRegularExpression("\\D.*")).toInt(), textWidth) << controls.toStdString();
            EXPECT_GE(QString(stops.last()).remove(QRegularExpression("\\D.*")).toInt(), textWidth - 60);  // within 3 points of the margin
            EXPECT_TRUE(controls.contains("\\tqr\\tx" + QString(stops.last()).remove(QRegularExpression("\\D.*"))));
        }
        EXPECT_EQ(paragraphs, report.Lines().size());
        // The page number at the bottom of every page.
        EXPECT_TRUE(rtf.contains("{\\footer"));
        EXPECT_TRUE(rtf.contains("\\chpgn"));
        // "Page N of M": the count is a field the word processor works out.
        EXPECT_TRUE(rtf.contains("Page {\\chpgn} of {\\field{\\*\\fldinst NUMPAGES}"));
    }
}

TEST_F(ReportPaper, PdfPrintsEveryLineWhole)
{
    const QString pdf = dir.filePath("report.pdf");
    QString error;
    ASSERT_TRUE(report.SavePdf(pdf, &error)) << error.toStdString();
    const std::optional<QString> text = poppler("pdftotext", {"-layout", pdf, "-"});
    if (!text)
        GTEST_SKIP() << "poppler's pdftotext is not installed";

    // Each report line's fields on one printed line, in order, and the lines
    // in the report's order.
    const QStringList printed = text->split('\n');
    qsizetype at = 0;
    for (const QString& line : report.Texts()) {
        QStringList fields = line.split('\t', Qt::SkipEmptyParts);
        for (QString& f : fields)
            f = f.simplified();
        fields.removeAll(QString());
        if (fields.isEmpty())
            continue;
        bool found = false;
        for (qsizetype i = at; i < printed.size() && !found; ++i) {
            qsizetype pos = 0;
            bool inOrder = true;
            for (const QString& f : fields) {
                pos = printed[i].indexOf(f, pos);
                if (pos < 0) {
                    inOrder = false;
                    break;
                }
                pos += f.size();
            }
            if (inOrder) {
                found = true;
                at = i + 1;
            }
        }
        EXPECT_TRUE(found) << "not on one printed line: " << line.toStdString();
    }
    EXPECT_TRUE(text->contains("Page 1 of "));

    // No word outside the printable area.
    const std::optional<QString> boxes = poppler("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(boxes);
    const QPageLayout page = report.Page();
    const QRectF printable = page.paintRect(QPageLayout::Point).adjusted(-0.5, -0.5, 0.5, 0.5);
    const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    int words = 0;
    for (auto it = word.globalMatch(*boxes); it.hasNext();) {
        const auto m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        ++words;
        EXPECT_TRUE(printable.contains(box)) << m.captured(5).toStdString() << " at " << box.left() << ","
                                             << box.top() << " - " << box.right() << "," << box.bottom();
    }
    EXPECT_GT(words, 100);
}

} // namespace
