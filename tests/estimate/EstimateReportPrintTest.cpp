// "Print Report": through the print dialog, or the PDF question where no
// printer is installed, never silently; a printer chosen in Printer Setup
// takes the report at once, and a printer that does not start is said.
#include "EstimateTestSupport.h"
#include "EveryCategoryEstimate.h"
#include "ScriptedUi.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/ui/TF_EstimateReport.h"
#include "platform/ReportPaper.h"
#include "platform/ui/QtUi.h"

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace {

class ReportPrint : public ConstantsGuard {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateEstimateDatabase(dir.path()), DatabaseCreation::Created);
        doc = std::make_unique<O_EstimateData>(dir.path());
        AddEveryCategory(*doc);
    }

    static QByteArray pdfAt(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::unique_ptr<O_EstimateData> doc;
};

TEST_F(ReportPrint, PrintDialogThenPdfOnTheReportsPaper)
{
    ScriptedUi ui;
    TF_EstimateReport w;
    w.OpenOn(*doc);

    // Cancelled: nothing printed, nothing said.
    ui.printToPdf(std::nullopt);
    EXPECT_FALSE(w.PrintReport());
    ASSERT_EQ(ui.printRequests.size(), 1u);
    EXPECT_TRUE(ui.printRequests[0].documentName.isEmpty());
    EXPECT_TRUE(ui.printRequests[0].pdfPage.isEquivalentTo(w.Report().Page()));

    const QString file = dir.filePath("printed.pdf");
    ui.printToPdf(file);
    w.PrintReport1->trigger();
    const QByteArray pdf = pdfAt(file);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GT(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1)
        << "the every-category estimate takes more than one page";

    // A PDF file that cannot be written is said.
    ui.printToPdf(dir.filePath("missing/printed.pdf"));
    EXPECT_FALSE(w.PrintReport());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(ui.messages[0].text.contains("printed.pdf")) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ReportPrint, APrinterThatCannotPrintIsSaid)
{
    ScriptedUi ui;
    TF_EstimateReport w;
    w.OpenOn(*doc);
    w.Printer().setOutputFormat(QPrinter::PdfFormat);
    w.Printer().setOutputFileName(dir.filePath("missing/printed.pdf"));
    EXPECT_FALSE(w.PrintReport());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);

    // The same window prints once the printer is set to a file it can write.
    w.Printer().setOutputFileName(dir.filePath("printed.pdf"));
    EXPECT_TRUE(w.PrintReport());
    EXPECT_TRUE(pdfAt(dir.filePath("printed.pdf")).startsWith("%PDF"));
}

// The program's own Ui where no printer is installed, its questions answered.
class NoPrinterUi : public QtUi {
public:
    MsgResult message(const QString& text, MsgIcon, MsgButtons, QWidget*) override
    {
        questions << text;
        return answer;
    }
    std::optional<QString> saveFile(const FileDialogRequest&) override { return file; }

    QStringList questions;
    MsgResult answer = MsgResult::Yes;
    std::optional<QString> file;
};

TEST_F(ReportPrint, WithoutAPrinterAsksForAPdfFileEveryTime)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    NoPrinterUi ui;
    Ui* previous = Ui::install(&ui);
    {
        TF_EstimateReport w;
        w.OpenOn(*doc);

        ui.answer = MsgResult::No;
        EXPECT_FALSE(w.PrintReport());
        ASSERT_EQ(ui.questions.size(), 1);
        EXPECT_EQ(ui.questions[0], "No printer is installed. Print to a PDF file instead?");

        // Asked again in the same window, this time answered with a file.
        ui.answer = MsgResult::Yes;
        ui.file = dir.filePath("first.pdf");
        EXPECT_TRUE(w.PrintReport());
        ui.file = dir.filePath("second.pdf");
        EXPECT_TRUE(w.PrintReport());
        EXPECT_EQ(ui.questions.size(), 3);
        EXPECT_TRUE(pdfAt(dir.filePath("first.pdf")).startsWith("%PDF"));
        EXPECT_TRUE(pdfAt(dir.filePath("second.pdf")).startsWith("%PDF"));
    }
    Ui::install(previous);
}

} // namespace
