/*
 * Runs the command-line tool's report and info commands on a project file and holds the results
 * against a report built inside the test. The fixture makes a temporary home with a fresh price
 * database, fills an estimate with two plants and saves it as job.vek; the estimate's bytes are
 * also kept in memory, where the in-process report is loaded from. The project file and those
 * bytes must therefore stay in step unless a test wants them to differ. Around the results, the
 * tests check the exit status, the error output and that neither the project nor the database was
 * altered.
 */
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/EstimateDocument.h"
#include "drawing/model/CurrentDrawing.h"
#include "platform/ReportPaper.h"
#include "platform/RtfBuilder.h"
#include "platform/Stream.h"
#include "project/DrawingHeader.h"
#include "project/NewDrawing.h"
#include "project/VEKFile.h"
#include "settings/CompanyDetails.h"
#include "TestHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>

#include "CliRun.h"

#include "support/TestFiles.h"
#include "../estimate/EveryCategoryEstimate.h"

#include <gtest/gtest.h>

namespace {

// Covers the content of the file only. Callers take one hash before the tool runs and one after
// it, so a rewrite with the same bytes goes unnoticed.
QByteArray hashOf(const QString& path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
}

// The member estimate is the source for expectedReport(), and saveProject() writes whatever bytes
// it is given without storing them there. A test that changes the estimate for both sides has to
// assign the member first and then save.
class ReportCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to exist before the database is created in it.
        ASSERT_TRUE(QDir().mkpath(home.file("EstimateDB")));
        ASSERT_EQ(CreateEstimateDatabase(dbDir()), DatabaseCreation::Created);
        {
            // The block ends the query and then the database object before the tool opens the same
            // file in its own process.
            EstimateDatabase db(dbDir());
            ASSERT_TRUE(db.Open());
            QSqlQuery q(db.Connection());
            ASSERT_TRUE(q.exec("INSERT INTO Type1 VALUES ('Ivy', 1, 0.5, 0.25)"));
        }
        file = home.file("job.vek");
        O_EstimateData doc;
        // Braces and the backslash are control characters in RTF, so these values come through
        // correctly only if the writer escapes them.
        doc.ReportInfo.TakeReportInfo({"", "Q-{17}", "Ann \\ Smith", "", "", {"Gate }{ code"}});
        for (const auto& [item, quantity] : {std::pair<QString, int>{"Ivy", 26}, {"Sample Boxwood (60 cm)", 3}}) {
            const int code = item == "Ivy" ? kGroundCoversCode : kShrubsCode;
            // The cast holds only as long as both category codes make plant records; another kind
            // of category in the list above would need its own type.
            auto& r = static_cast<O_EDataPlant&>(doc.Record(doc.AddRecord(code)));
            r.Item = item;
            r.Quantity = quantity;
            // The user's own figure, separate from the computed price. The info test finds it
            // again as current_total and, for the two records together, as 100 in cost_user.
            r.ActualTotal = 50;
        }
        estimate = doc.StreamBytes();
        saveProject(estimate);
    }

    // Ends in a slash because callers append the file name directly.
    QString dbDir() const { return home.file("EstimateDB/"); }

    void saveProject(const QByteArray& estimateBytes)
    {
        OL_VEKFile p;
        // The drawing stream must be in place first, since the header with project and title is
        // then written into it. The tool makes its heading from these two values: "Smith / Front
        // yard".
        p.SetDrawingStream(NewDrawingStream(640, 480, 5, {}));
        DrawingInfo info;
        info.project = "Smith";
        info.title = "Front yard";
        ASSERT_TRUE(UpdateDrawingHeader(p.DrawingStream(), info, LabelList{}));
        p.SetEstimateStream(std::make_unique<MemoryStream>(estimateBytes));
        ASSERT_TRUE(p.SaveAs(file));
    }

    // The report as the manager's "Output Estimate" builds it.
    RtfBuilder expectedReport()
    {
        // Repeats the steps of the report in this process: load, hand in the heading, prepare,
        // build. BuildReport() takes no target, as PrepareReport() has already been given the view
        // it fills.
        O_EstimateData doc(dbDir());
        MemoryStream s(estimate);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this method has one to return.
        EXPECT_TRUE(doc.LoadFromStream(s));
        doc.ReportInfo.HandInProjectTitle("Smith / Front yard");
        EstimateDatabase db(dbDir());
        RtfBuilder view;
        doc.PrepareReport(view, db);
        doc.BuildReport();
        return view;
    }

    TestHome home;
    QString file;
    CurrentDrawingScope drawing;
    QByteArray estimate;
};

TEST_F(ReportCli, WritesTheReportAsOutputEstimateDoesAndChangesNothing)
{
    // Both hashes are taken before the in-process report is built, so the comparison at the end
    // covers that step as well as the three runs of the tool.
    const QByteArray projectHash = hashOf(file);
    const QByteArray dbHash = hashOf(dbDir() + "estimate.db");
    const RtfBuilder expected = expectedReport();

    const CliRun txt = runCli({"report", file, "-o", home.file("out.txt")});
    ASSERT_EQ(txt.exitCode, 0) << txt.err.toStdString();
    // Only the platform's own notes (the offscreen GUI), no message of ours.
    for (const QByteArray& line : txt.err.split('\n'))
        EXPECT_TRUE(line.isEmpty() || line.startsWith("QStandardPaths:")) << line.toStdString();
    const QString text = QString::fromUtf8(readFile(home.file("out.txt")));
    // Both texts come from the same report code, so the fixed lines below are needed to pin the
    // arithmetic: 26 x 0.50 = 13.00, with 8 % sales tax 14.04; 3 x 38.00 = 114.00, with tax
    // 123.12.
    EXPECT_EQ(text, expected.PlainText());
    EXPECT_TRUE(text.contains("\nSmith / Front yard Estimate\n"));
    EXPECT_TRUE(text.contains("Ivy\t\t26\t$ 0.50\t$14.04\n"));
    EXPECT_TRUE(text.contains("Sample Boxwood (60 cm)\t\t3\t$38.00\t$123.12\n"));

    // The option stands before the file here and the extension is in capitals; neither may change
    // the result.
    const CliRun rtf = runCli({"report", "-o", home.file("out.RTF"), file});
    ASSERT_EQ(rtf.exitCode, 0) << rtf.err.toStdString();
    EXPECT_EQ(readFile(home.file("out.RTF")), expected.ToRtf());

    const CliRun pdf = runCli({"report", file, "-o", home.file("out.pdf")});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    // Only the signature at the start is checked; where the amounts land on the page is the matter
    // of the every-category test.
    EXPECT_TRUE(readFile(home.file("out.pdf")).startsWith("%PDF"));

    EXPECT_EQ(hashOf(file), projectHash);
    EXPECT_EQ(hashOf(dbDir() + "estimate.db"), dbHash);
    EXPECT_FALSE(QFile::exists(home.file("Setup/VEK_Control.cfg")));
}

TEST_F(ReportCli, WrongCommandLinesAndDamagedEstimates)
{
    // Status 2 stands for a command line that is wrong in itself, such as a missing file or
    // output, an unsupported extension or an extra argument. Status 1 stands for a proper command
    // whose file cannot be read or written.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"report", file}, 2},
        {{"report", "-o", home.file("a.txt")}, 2},
        {{"report", file, "-o", home.file("a.doc")}, 2},
        {{"report", file, "-o", home.file("a.txt"), "extra"}, 2},
        {{"report", home.file("missing.vek"), "-o", home.file("a.txt")}, 1},
        {{"report", file, "-o", home.file("no-folder/a.txt")}, 1},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // Several of the refused commands named this output, and none of them may leave it behind.
    EXPECT_FALSE(QFile::exists(home.file("a.txt")));

    // The extra byte after the last record is read as the category code of another record, and 15
    // is not accepted. Only the project file gets it; the member estimate keeps its length, hence
    // the + 1 further down.
    saveProject(estimate + QByteArray(1, char(15)));
    const QByteArray projectHash = hashOf(file);
    const CliRun r = runCli({"report", file, "-o", home.file("a.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("damaged")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("category code 15")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(home.file("a.txt")));
    EXPECT_EQ(hashOf(file), projectHash);

    // Unlike report, info still succeeds on the damaged estimate and puts the reason into its
    // JSON.
    const CliRun info = runCli({"info", file});
    ASSERT_EQ(info.exitCode, 0);
    const QJsonObject e = QJsonDocument::fromJson(info.out).object()["estimate"].toObject();
    EXPECT_EQ(e["bytes"].toInt(), estimate.size() + 1);
    EXPECT_TRUE(e["damaged"].toString().contains("category code 15"));
}

TEST_F(ReportCli, MissingDatabaseIsNamedAndNeverCreated)
{
    ASSERT_TRUE(QFile::remove(dbDir() + "estimate.db"));
    const CliRun r = runCli({"report", file, "-o", home.file("out.txt")});
    // A missing database is a warning and not a failure: the status stays 0, the file is named in
    // the error output and the report is written without prices.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("estimate.db")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dbDir() + "estimate.db"));
    // Without prices the lines are there with zero amounts.
    EXPECT_TRUE(QString::fromUtf8(readFile(home.file("out.txt"))).contains("Ivy\t\t26\t$ 0.00\t$ 0.00\n"));
}

TEST_F(ReportCli, InfoPricesTheEstimate)
{
    const CliRun r = runCli({"info", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonObject e = QJsonDocument::fromJson(r.out).object()["estimate"].toObject();
    QStringList keys = e.keys();
    keys.sort();
    // The full set of keys is compared, so a key added to the output has to be added here. It also
    // shows that a sound estimate has no "damaged" entry.
    EXPECT_EQ(keys, QStringList({"bytes", "cost_estimate", "cost_user", "grand_total", "gst", "markup", "records",
                                 "sales_tax", "title"}));
    EXPECT_EQ(e["bytes"].toInt(), estimate.size());
    EXPECT_EQ(e["title"].toString(), "");  // info hands in no heading
    EXPECT_EQ(e["markup"].toDouble(), 20);
    EXPECT_EQ(e["gst"].toDouble(), 7);
    EXPECT_EQ(e["sales_tax"].toDouble(), 8);
    const QJsonArray records = e["records"].toArray();
    ASSERT_EQ(records.size(), 2);
    // Sorted: ground covers (list position 9) before shrubs (10).
    EXPECT_EQ(records[0].toObject()["code"].toInt(), 2);
    EXPECT_EQ(records[0].toObject()["item"].toString(), "Ivy");
    EXPECT_EQ(records[0].toObject()["current_total"].toDouble(), 50);  // the user's figure
    EXPECT_EQ(records[1].toObject()["item"].toString(), "Sample Boxwood (60 cm)");
    EXPECT_GT(records[1].toObject()["computed_total"].toDouble(), 123);
    // Both records carry the user's 50.00; the rest is the summary's soil.
    const double summary = e["cost_estimate"].toDouble() - records[0].toObject()["computed_total"].toDouble() -
                           records[1].toObject()["computed_total"].toDouble();
    EXPECT_GT(summary, 0);
    EXPECT_NEAR(e["cost_user"].toDouble(), 100 + summary, 0.011);
    // The markup of 20 % comes first and the GST of 7 % on top of it: a cost of 100.00 gives
    // 120.00 and then 128.40. Sales tax is not applied again, as the records' amounts already
    // contain it. The tolerance allows one cent of rounding.
    EXPECT_NEAR(e["grand_total"].toDouble(), e["cost_user"].toDouble() * 1.2 * 1.07, 0.011);
}

} // namespace

namespace {

// The every-category estimate written as PDF by the command-line tool: on
// the report's paper, numbered pages, every amount of the grand totals on
// the page (read back with poppler's text tool where it is installed).
TEST_F(ReportCli, PdfOfEveryCategoryKeepsEveryAmountOnThePage)
{
    {
        // The member is replaced before saving, so that the tool and expectedReport() both work on
        // the every-category estimate.
        O_EstimateData doc;
        AddEveryCategory(doc);
        estimate = doc.StreamBytes();
    }
    saveProject(estimate);
    const RtfBuilder expected = expectedReport();

    const QString out = home.file("every.pdf");
    const CliRun pdf = runCli({"report", file, "-o", out});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    // Looked up only after the export has been checked, so a machine without the tool still tests
    // that the PDF is written.
    const QString exe = QStandardPaths::findExecutable("pdftotext");
    if (exe.isEmpty())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    QProcess p;
    // With -bbox the tool prints each word with its box, measured in points, and the last argument
    // sends that to standard output.
    p.start(exe, {"-bbox", out, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());

    const QRegularExpression pageSize("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">");
    const auto size = pageSize.match(boxes);
    ASSERT_TRUE(size.hasMatch());
    const QRectF paper = DefaultReportPage().fullRect(QPageLayout::Point);
    EXPECT_NEAR(size.captured(1).toDouble(), paper.width(), 0.5);
    EXPECT_NEAR(size.captured(2).toDouble(), paper.height(), 0.5);

    // The amounts of the grand totals, each a word of its own at the right.
    const QStringList lines = expected.Texts();
    // The totals are taken as the last six texts, so there must be at least six.
    ASSERT_GE(lines.size(), 6);
    const QRectF printable = DefaultReportPage().paintRect(QPageLayout::Point);
    for (const QString& line : lines.mid(lines.size() - 6)) {
        // The amount is the last tab column without its padding blanks: "$ 0.50" becomes "$0.50".
        // It is escaped in the pattern because the dollar sign and the dot have meanings of their
        // own there.
        const QString amount = line.section('\t', -1).remove(' ');
        const QRegularExpression word("<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">" +
                                      QRegularExpression::escape(amount) + "</word>");
        const auto m = word.match(boxes);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        // Together the two limits place the right edge of the amount between 3 points inside the
        // margin and half a point past it.
        EXPECT_LE(m.captured(1).toDouble(), printable.right() + 0.5) << line.toStdString();
        EXPECT_GE(m.captured(1).toDouble(), printable.right() - 3) << "amounts end at the right margin";
    }
    EXPECT_TRUE(boxes.contains(">Page</word>"));
}

} // namespace

namespace {

TEST_F(ReportCli, QuoteIsTheClientsViewWithTheReportsTotal)
{
    // The company name is taken from the settings file, so it must be written before the tool
    // runs.
    O_CompanyDetails company;
    company.name = "Green Leaf Landscaping";
    ASSERT_TRUE(company.Write(home.file("Setup/Hortiplan.ini")));
    const RtfBuilder expected = expectedReport();

    const CliRun run = runCli({"report", file, "--quote", "-o", home.file("quote.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(readFile(home.file("quote.txt"))).split('\n');
    EXPECT_EQ(lines.value(0), "Green Leaf Landscaping");
    EXPECT_TRUE(lines.contains("QUOTE"));
    EXPECT_TRUE(lines.contains("Quote No. : Q-{17}"));
    // These are columns of the internal report that a client must not see.
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("Cost Est") || line.contains("Cost User") || line.contains("Margin"))
            << line.toStdString();
    // Exactly one line may start with three tabs and "Total", and it must equal the last line of
    // the full report, so that the quote and the estimate end in the same sum.
    const QStringList total = lines.filter(QRegularExpression("^\\t\\t\\tTotal\\t"));
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0], expected.Texts().last());

    const CliRun pdf = runCli({"report", "--quote", file, "-o", home.file("quote.pdf")});
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    EXPECT_TRUE(readFile(home.file("quote.pdf")).startsWith("%PDF"));
    // Giving the option twice is refused.
    EXPECT_NE(runCli({"report", file, "--quote", "--quote", "-o", home.file("q2.txt")}).exitCode, 0);
}

} // namespace
