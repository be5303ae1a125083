/*
 * Checks the estimate report from priced records to text, RTF, PDF and the windows that show it.
 * The fixture supplies a fresh folder with a small price table, and the report tests fill an
 * O_EstimateData on it. PrepareReport reads the prices and takes the view, then BuildReport, which
 * has no arguments, writes into that view, so the two calls must run in that order. Windows cover
 * both steps through OpenOn. Questions and messages go to a scripted Ui, whose answers are set
 * before the call that asks.
 */
#include "estimate/EstimateDocument.h"

#include "EstimateTestSupport.h"
#include "FailingDisk.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "estimate/EDataTypes.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/ui/TF_EstimateReport.h"
#include "estimate/ui/TF_ReportInformation.h"
#include "platform/Captions.h"
#include "platform/RtfBuilder.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

class EstimateReport : public ConstantsGuard {
protected:
    void SetUp() override
    {
        // The folder is still empty here, so Open has to create the database and its tables
        // itself; the inserts below fail otherwise.
        EstimateDatabase db(dir.path());
        ASSERT_TRUE(db.Open()) << db.LastError().toStdString();
        QSqlQuery q(db.Connection());
        // Three prices follow the name. A quantity of 10 takes the first and 26 takes the second,
        // so Periwinkle prints at 2.00 and Ivy at 0.50.
        ASSERT_TRUE(q.exec("INSERT INTO Type1 VALUES ('Periwinkle', 2, 1.5, 1)"));
        ASSERT_TRUE(q.exec("INSERT INTO Type1 VALUES ('Ivy', 1, 0.5, 0.25)"));
    }

    // Two ground covers; soil and mulch off, so no miscellaneous section.
    void AddGroundCovers(O_EstimateData& doc)
    {
        // Only the first pair names its type; the list's type is deduced from it and the second is
        // converted. Periwinkle goes in before Ivy on purpose, because the report is expected to
        // print Ivy first.
        for (const auto& [item, quantity] : {std::pair<QString, int>{"Periwinkle", 10}, {"Ivy", 26}}) {
            // AddRecord returns the index that Record takes. The cast is unchecked, so the type
            // must be the one that belongs to the category code.
            auto& r = static_cast<O_EDataType1&>(doc.Record(doc.AddRecord(kGroundCoversCode)));
            r.Item = item;
            r.Quantity = quantity;
            r.SoilOn = false;
            r.MulchOn = false;
            r.DeliveryOn = true;
            r.LabourPercent = 70;
            r.GuaranteePercent = 35;
            r.FollowComputed = true;
        }
    }

    // Builds into a new view on each call, so one document can be built repeatedly without lines
    // piling up. The view and the database both stay in scope until BuildReport has returned.
    QStringList Build(O_EstimateData& doc)
    {
        EstimateDatabase db(dir.path());
        RtfBuilder view;
        EXPECT_TRUE(doc.PrepareReport(view, db));
        doc.BuildReport();
        return view.Texts();
    }

    QTemporaryDir dir;
    // As a fixture member it exists before a test opens its first window and outlives the windows,
    // which are locals of the test body.
    ScriptedUi ui;
};

// The closing block of an estimate without records, beginning with its blank separator line.
// Amounts are padded to five characters after the dollar sign: "$ 0.00" has a space, "$14.04" has
// none.
const QStringList kZeroTotals = {
    "",
    "\t\tGrand Total\tCost Est\t$ 0.00",
    "\t\t\tCost User\t$ 0.00",
    "\t\t\tMargin\t$ 0.00",
    "\t\t\tQuote\t$ 0.00",
    "\t\t\tGST\t$ 0.00",
    "\t\t\tTotal\t$ 0.00",
};

TEST_F(EstimateReport, EmptyEstimatePrintsTheHeadingAndZeroTotals)
{
    O_EstimateData doc(dir.path());
    doc.ReportInfo.HandInProjectTitle("Smith / Front yard");
    // A title handed in from the project gets " Estimate" appended, whereas one given through
    // TakeReportInfo prints as it stands, like "Job" in the next test.
    EXPECT_EQ(Build(doc), QStringList({"", "", "Smith / Front yard Estimate", "", "", ""}) + kZeroTotals);

    // Every heading field, notes one per line.
    doc.ReportInfo.TakeReportInfo({"", "Q-17", "Ann Smith", "1 Elm Rd", "555-0100", {"Gate code 4711", "No dogs"}});
    // The empty title replaces the earlier one and leaves no line of its own, so the reference
    // directly follows the two leading blank lines.
    EXPECT_EQ(Build(doc), QStringList({"", "", "REFERENCE : Q-17", "", "Customer Name : Ann Smith",
                                       "Customer Address : 1 Elm Rd", "Customer Telephone : 555-0100", "",
                                       "NOTES : ", "Gate code 4711", "No dogs", ""}) +
                              kZeroTotals);
}

TEST_F(EstimateReport, OneCategoryPrintsHeaderLinesFooterAndSubtotals)
{
    O_EstimateData doc(dir.path());
    // A single empty note counts as no notes: the expected heading has no "NOTES : " line.
    doc.ReportInfo.TakeReportInfo({"Job", "", "", "", "", {""}});
    doc.MarkupPercent = 20;
    doc.GstPercent = 7;
    doc.SalesTaxPercent = 8;
    AddGroundCovers(doc);

    EstimateDatabase db(dir.path());
    RtfBuilder view;
    ASSERT_TRUE(doc.PrepareReport(view, db));
    doc.BuildReport();
    // Ivy is 26 x 0.50 = 13.00, plus 8% sales tax 14.04; Periwinkle is 10 x 2.00 = 20.00, taxed
    // 21.60. Labour is 70% and the guarantee 35% of the taxed 35.64: 24.95 and 12.47. With 45.00
    // delivery the cost is 118.06, the 20% margin 23.61 and the quote 141.67. GST is 7% of the
    // quote, 9.92, which gives 151.59.
    const QStringList expected = {
        "",
        "",
        "Job",
        "",
        "",
        "",
        "Ground Covers / Grasses / Vines / Ferns",
        "Item Description / Size\t\tQty\tPrice\t$",
        "Ivy\t\t26\t$ 0.50\t$14.04",
        "Periwinkle\t\t10\t$ 2.00\t$21.60",
        "Delivery\t\t\t\t$45.00",
        "Labour\t\t\t\t$24.95",
        "Guarantee\t\t\t\t$12.47",
        "\t\tSub Total\tCost Est\t$118.06",
        "\t\t\tCost User\t$118.06",
        "\t\t\tMargin\t$23.61",
        "\t\t\tQuote\t$141.67",
        "",
        "\t\tGrand Total\tCost Est\t$118.06",
        "\t\t\tCost User\t$118.06",
        "\t\t\tMargin\t$23.61",
        "\t\t\tQuote\t$141.67",
        "\t\t\tGST\t$ 9.92",
        "\t\t\tTotal\t$151.59",
    };
    const QStringList lines = view.Texts();
    // Stops the test on a different line count, so the loop and the fixed indexes below cannot
    // read past the end. The failure prints the whole report.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join('|').toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i;

    // Heading 15 points in the view's font, body 9, sections in Times New Roman.
    const auto& l = view.Lines();
    // Index 2 is the title, 6 the category heading and 8 the first item line of the expected list
    // above.
    EXPECT_EQ(l[2].size, 15);
    EXPECT_EQ(l[2].font, "Arial");
    EXPECT_EQ(l[6].size, 12);
    EXPECT_EQ(l[6].font, "Times New Roman");
    EXPECT_EQ(l[8].size, 9);
    EXPECT_EQ(view.TabStops(), std::vector<int>({211, 371, 450, 530}));
    // Building the report also changes the document: each record that was printed is marked.
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_TRUE(doc.Record(i).Printed);
}

TEST_F(EstimateReport, MiscellaneousAndSeveralCategories)
{
    O_EstimateData doc(dir.path());
    doc.MarkupPercent = 0;
    doc.GstPercent = 0;
    AddGroundCovers(doc);
    // Added after the ground covers, so its place at the top of the report can't come from the
    // order of entry.
    auto& prep = static_cast<O_EDataType11&>(doc.Record(doc.AddRecord(kSitePreparationCode)));
    // Two at 40 make the 80.00 looked for in the sub total below.
    prep.Equipment[0] = {"Loader", 2, 40};
    prep.FollowComputed = true;
    // Soil is off in both ground covers, so this additional amount is what brings in the
    // miscellaneous section.
    doc.Summary.SoilAdditional = 2;
    const QStringList lines = Build(doc);

    // Site preparation (list position 1) comes before the ground covers.
    const qsizetype site = lines.indexOf("Site Preparation");
    const qsizetype covers = lines.indexOf("Ground Covers / Grasses / Vines / Ferns");
    const qsizetype misc = lines.indexOf("Miscellaneous");
    // A missing heading has index -1. With site at 0 or more, the two comparisons that follow also
    // prove that the other headings were found.
    ASSERT_GE(site, 0);
    EXPECT_GT(covers, site);
    EXPECT_GT(misc, covers);
    EXPECT_EQ(lines.count("\t\tSub Total\tCost Est\t$80.00"), 1);
    // One each for site preparation, ground covers and miscellaneous.
    EXPECT_EQ(lines.filter("Sub Total").size(), 3);
    EXPECT_EQ(lines.filter("Delivery\t").size(), 1);  // site preparation prints no footer
    // Two lines on from the section heading, past the column titles, is the first item.
    EXPECT_TRUE(lines[misc + 2].startsWith("Soil\tCubic Yards\t 2.00\t$"));
}

TEST_F(EstimateReport, StoredTextCannotBreakTheRtfFile)
{
    {
        EstimateDatabase db(dir.path());
        ASSERT_TRUE(db.Open());
        QSqlQuery q(db.Connection());
        ASSERT_TRUE(q.prepare("INSERT INTO Type1 VALUES (?, 1, 1, 1)"));
        // Bound as a value, so the braces and backslashes reach the table unchanged. The record
        // below needs exactly the same text to find its price.
        q.addBindValue(QString::fromUtf8("}{\\rtf1\\par Caf\u00e9 \u20ac"));
        ASSERT_TRUE(q.exec());
    }
    O_EstimateData doc(dir.path());
    doc.ReportInfo.TakeReportInfo({"{\\b bold}", "\\par", "", "", "", {"}}}"}});
    auto& r = static_cast<O_EDataType1&>(doc.Record(doc.AddRecord(kGroundCoversCode)));
    r.Item = QString::fromUtf8("}{\\rtf1\\par Caf\u00e9 \u20ac");
    r.Quantity = 1;
    const QStringList lines = Build(doc);
    EXPECT_TRUE(lines.contains("{\\b bold}"));

    // Build returns only the texts, so the report is built again into a view that can still be
    // asked for its RTF.
    RtfBuilder view;
    EstimateDatabase db(dir.path());
    doc.PrepareReport(view, db);
    doc.BuildReport();
    const QByteArray rtf = view.ToRtf();
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // Skipping the character after a backslash keeps escaped braces out of the count, so depth
        // follows real groups only. Stored text that closed a group early would bring depth to 0
        // with content still to come.
        if (rtf[i] == '\\') {
            ++i;  // an escaped character or the first letter of a word
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        if (depth == 0) {  // only the closing brace of the file ends the outer group
            ASSERT_EQ(rtf.mid(i + 1).trimmed(), QByteArray()) << "at " << i;
        }
    }
    EXPECT_EQ(depth, 0);
    // Braces and backslashes get a backslash in front; é and € become hex bytes of the
    // Windows-1252 code page, e9 and 80.
    EXPECT_TRUE(rtf.contains("\\}\\{\\\\rtf1\\\\par Caf\\'e9 \\'80"));
}

TEST_F(EstimateReport, ReportInformationDialogShowsAndTakes)
{
    O_ReportInformation info;
    info.ProjectTitle = "P / T";
    info.HasNotes = true;
    info.Notes = {"one", "two"};
    info.CustomerTelephone = "555";
    {
        TF_ReportInformation dialog(info);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Report Information");
        EXPECT_EQ(dialog.ED_Title->text(), "P / T Estimate");
        // Showing the dialog already writes to info: the title is composed from ProjectTitle and
        // marked as edited, whichever button closes it.
        EXPECT_TRUE(info.TitleEdited);
        EXPECT_EQ(dialog.MEM_Notes->toPlainText(), "one\ntwo");
        EXPECT_EQ(dialog.ED_CustomerTelephone->text(), "555");
        dialog.ED_Reference->setText("R-1");
        dialog.MEM_Notes->setPlainText("");
        dialog.BBUT_Cancel->click();
    }
    // Cancel discards what was typed: the reference stays empty and the cleared notes are still
    // there.
    EXPECT_TRUE(info.Reference.isEmpty());
    EXPECT_TRUE(info.HasNotes);
    {
        TF_ReportInformation dialog(info);
        dialog.show();
        dialog.ED_Reference->setText("R-1");
        dialog.ED_CustomerName->setText(QString(150, 'n'));
        dialog.MEM_Notes->setPlainText("");
        dialog.BBUT_Ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(info.Title, "P / T Estimate");  // fixed at the first showing, though cancelled
    EXPECT_EQ(info.Reference, "R-1");
    // The 150 characters typed are cut to 100.
    EXPECT_EQ(info.CustomerName.size(), 100);
    // An emptied notes box turns the notes off on OK.
    EXPECT_FALSE(info.HasNotes);
}

TEST_F(EstimateReport, ReportWindowShowsSavesAndPrintsTheReport)
{
    O_EstimateData doc(dir.path());
    AddGroundCovers(doc);
    doc.ReportInfo.HandInProjectTitle("Smith");
    TF_EstimateReport w;
    w.OpenOn(doc);
    // Depth 0 with a maximum of 1 means the busy state was entered while opening and left again.
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_EQ(ui.maxBusyDepth, 1);
    EXPECT_TRUE(w.RE_Estimate->isReadOnly());
    EXPECT_EQ(w.RE_Estimate->lineWrapMode(), QTextEdit::NoWrap);
    // The report's text ends its last line with a newline, which the edit control doesn't return.
    EXPECT_EQ(w.RE_Estimate->toPlainText() + "\n", w.Report().PlainText());
    EXPECT_TRUE(w.RE_Estimate->toPlainText().contains("Smith Estimate"));
    EXPECT_EQ(w.windowTitle(), ComposeCaption("Estimate Report"));

    // Save To File.
    const QString file = dir.filePath("report.RTF");
    ui.chooseFile(file);
    w.SaveToFile1->trigger();
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    const FileDialogRequest& dialog = ui.fileDialogs[0].dialog;
    EXPECT_TRUE(ui.fileDialogs[0].save);
    EXPECT_EQ(dialog.title, "Save Estimate Report");
    EXPECT_EQ(dialog.defaultSuffix, "RTF");
    EXPECT_TRUE(dialog.promptOverwrite);
    EXPECT_TRUE(dialog.filter.contains("Rich Text Format"));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), w.Report().ToRtf());

    // A file that cannot be written is reported.
    ui.chooseFile(dir.filePath("missing/report.RTF"));
    EXPECT_FALSE(w.SaveToFile());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);

    // Cancelled: nothing written, nothing said.
    ui.chooseFile(std::nullopt);
    EXPECT_FALSE(w.SaveToFile());

    // Print Report on a printer set to PDF output.
    w.Printer().setOutputFormat(QPrinter::PdfFormat);
    w.Printer().setOutputFileName(dir.filePath("printed.pdf"));
    EXPECT_TRUE(w.PrintReport());
    QFile pdf(dir.filePath("printed.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    int topic = 0;
    // The window passes its topic number to this callback, so the test sees the number without a
    // help viewer.
    w.SetHelp([&](int t) { topic = t; });
    w.Help1->trigger();
    EXPECT_EQ(topic, 8);
}

TEST_F(EstimateReport, ReportWindowOnADiskThatRefusesTheFileShowsWhyAndKeepsTheOldFile)
{
    O_EstimateData doc(dir.path());
    AddGroundCovers(doc);
    TF_EstimateReport w;
    w.OpenOn(doc);
    const QByteArray old(25 * 1024, 'o');
    const QString rtf = dir.filePath("report.RTF");
    const QString pdf = dir.filePath("printed.pdf");
    ASSERT_TRUE(writeFile(rtf, old));
    ASSERT_TRUE(writeFile(pdf, old));
    // Listed once both old files exist, so that a later comparison shows up any extra file.
    const QStringList before = filesIn(dir.path());
    w.Printer().setOutputFormat(QPrinter::PdfFormat);
    w.Printer().setOutputFileName(pdf);
    {
        // Both saves must happen inside this block and the successful print after it, since the
        // limit lasts only as long as this object.
        FileSizeLimit limit(16);  // a few bytes reach the disk, the rest are refused
        ui.chooseFile(rtf);
        EXPECT_FALSE(w.SaveToFile());
        EXPECT_FALSE(w.PrintReport());
    }
    const QString cause = QStringLiteral("The file is larger than this disk or this session allows: ");
    const QString unchanged = QStringLiteral(" was not saved; the previous version is unchanged.");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, cause + rtf + unchanged);
    EXPECT_EQ(ui.messages[1].text, cause + pdf + unchanged);
    EXPECT_EQ(ui.messages[1].icon, MsgIcon::Error);
    EXPECT_EQ(readFile(rtf), old);
    EXPECT_EQ(readFile(pdf), old);
    EXPECT_EQ(filesIn(dir.path()), before) << "a temporary file was left behind";

    // Once the disk takes it, the same print replaces the file whole.
    EXPECT_TRUE(w.PrintReport());
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    // The end marker shows that the PDF was written to its end, not just begun.
    EXPECT_TRUE(readFile(pdf).trimmed().endsWith("%%EOF"));
}

TEST_F(EstimateReport, OutputEstimateLeavesTheStreamAndReportsDamage)
{
    O_EstimateData source;
    AddGroundCovers(source);
    MemoryStream stream;
    source.SaveToStream(stream);
    const QByteArray before = stream.bytes();

    QWidget manager;
    // The manager has to be visible first, or finding it hidden during the report would prove
    // nothing.
    manager.show();
    QStringList shown;
    bool managerHidden = false;
    // Runs while the report window is open, the only time the manager's hidden state can be seen.
    // The texts are copied out because the window belongs to OutputEstimate. The cast relies on
    // this being the one window opened modally here.
    ui.onModal([&](QWidget& w) {
        managerHidden = !manager.isVisible();
        shown = static_cast<TF_EstimateReport&>(w).Report().Texts();
        return 0;
    });
    EXPECT_TRUE(OutputEstimate(&manager, dir.path(), stream, "Smith", "Front yard"));
    EXPECT_TRUE(managerHidden);
    EXPECT_TRUE(manager.isVisible());
    EXPECT_EQ(stream.bytes(), before);
    ASSERT_GT(shown.size(), 3);
    EXPECT_EQ(shown[2], "Smith / Front yard Estimate");
    EXPECT_TRUE(shown.contains("Periwinkle\t\t10\t$ 2.00\t$21.60"));

    // One extra byte after a stream that has just loaded is enough for it to be refused.
    MemoryStream damaged(before + QByteArray(1, 1));
    EXPECT_FALSE(OutputEstimate(&manager, dir.path(), damaged, "Smith", ""));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("damaged"));
    // Still the one window from the first call: damaged data gives a message and no report.
    EXPECT_EQ(ui.modalWindows.size(), 1u);
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(EstimateReport, ReportWindowShowsPricesThatCouldNotBeRead)
{
    O_EstimateData source;
    AddGroundCovers(source);
    // A second category that needs prices, so the single message expected below covers more than
    // one failed lookup.
    static_cast<O_EDataType4&>(source.Record(source.AddRecord(kFlagstonesCode))).Item = "Slate";
    MemoryStream stream;
    source.SaveToStream(stream);
    {
        // A database file that is no database.
        QFile file(EstimateDatabaseFile(dir.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Overwritten only after the estimate was saved to the stream, so the records are sound
        // and just the price lookup fails.
        file.write(QByteArray(4096, 'x'));
    }

    // The document only reports.
    O_EstimateData doc(dir.path());
    MemoryStream copy(stream.bytes());
    ASSERT_TRUE(doc.LoadFromStream(copy));
    EstimateDatabase db(dir.path());
    RtfBuilder view;
    // The result is false in a condition and carries the text for the user; PrepareReport itself
    // shows nothing.
    const EstimateResult prices = doc.PrepareReport(view, db);
    EXPECT_FALSE(prices);
    EXPECT_TRUE(prices.message.startsWith("Prices could not be read from the estimate database"));
    EXPECT_TRUE(ui.messages.empty());

    // The window speaks for it, once, and still shows the report.
    TF_EstimateReport w;
    O_EstimateData shown(dir.path());
    MemoryStream again(stream.bytes());
    ASSERT_TRUE(shown.LoadFromStream(again));
    w.OpenOn(shown);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    // The window shows the document's own wording unchanged.
    EXPECT_EQ(ui.messages[0].text, prices.message);
    EXPECT_TRUE(w.Report().Texts().contains("Ground Covers / Grasses / Vines / Ferns"));
}

} // namespace
