/*
 * Shows an estimate, or the customer quote made from it, as a read-only formatted text that can be
 * printed or saved as RTF. OpenOn and OpenQuoteOn both fill report_ from an O_EstimateData and
 * then copy it into the text view. Printing and saving work from report_ and not from the view, so
 * one of the two must run before the window is shown. OutputEstimate is the route for a caller
 * that holds only an estimate stream: it loads the document, builds the report and runs the window
 * modally.
 */
#include "estimate/ui/TF_EstimateReport.h"

#include "estimate/EstimateDatabase.h"
#include "estimate/CustomerQuote.h"
#include "estimate/EstimateDocument.h"
#include "platform/Captions.h"
#include "platform/ReportPaper.h"
#include "platform/Stream.h"
#include "platform/Ui.h"
#include "platform/ui/PdfPrint.h"
#include "settings/CompanyDetails.h"

#include <QDate>

#include <QMenuBar>
#include <QPrintDialog>
#include <QTextEdit>
#include <QVBoxLayout>

TF_EstimateReport::TF_EstimateReport(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_EstimateReport");
    setWindowTitle(ComposeCaption("Estimate Report"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the window has no close button and the menu carries the exit entry.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("File");
    file->setObjectName("File1");
    PrintReport1 = file->addAction("Print Report");
    PrintReport1->setObjectName("PrintReport1");
    SaveToFile1 = file->addAction("Save To File");
    SaveToFile1->setObjectName("SaveToFile1");
    ExitFromEstimateReport1 = file->addAction("Exit From Estimate Report");
    ExitFromEstimateReport1->setObjectName("ExitFromEstimateReport1");
    PrinterSetup1 = menuBar->addAction("Printer Setup");
    PrinterSetup1->setObjectName("PrinterSetup1");
    Help1 = menuBar->addAction("Help");
    Help1->setObjectName("Help1");
    layout->setMenuBar(menuBar);

    RE_Estimate = new QTextEdit(this);
    RE_Estimate->setObjectName("RE_Estimate");
    RE_Estimate->setReadOnly(true);
    // Without wrapping, a line wider than the window keeps its layout and is reached with the
    // horizontal scroll bar.
    RE_Estimate->setLineWrapMode(QTextEdit::NoWrap);
    RE_Estimate->setTabChangesFocus(false);
    RE_Estimate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RE_Estimate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(RE_Estimate);

    connect(PrintReport1, &QAction::triggered, this, [this] { PrintReport(); });
    connect(SaveToFile1, &QAction::triggered, this, [this] { SaveToFile(); });
    connect(ExitFromEstimateReport1, &QAction::triggered, this, &QDialog::accept);
    connect(PrinterSetup1, &QAction::triggered, this, [this] { PrinterSetup(); });
    // help_ is looked up when the entry is chosen, so SetHelp may be called after construction;
    // with no handler set the entry does nothing.
    connect(Help1, &QAction::triggered, this, [this] {
        if (help_)
            help_(kHelpTopic);
    });
}

// Defined here, where EstimateDatabase is a complete type, which deleting the object held by
// TA_EstimateDB requires.
TF_EstimateReport::~TF_EstimateReport() = default;

void TF_EstimateReport::OpenOn(O_EstimateData& doc)
{
    setWindowTitle(ComposeCaption("Estimate Report"));
    BusyCursor busy;
    TA_EstimateDB = std::make_unique<EstimateDatabase>(doc.DbDirectory(), EstimateDatabase::Mode::ReadWrite);
    // PrepareReport must come before BuildReport, which takes no arguments and so relies on the
    // report handed over here. A failure with the prices is shown to the user but does not stop
    // the report from being built.
    const EstimateResult prices = doc.PrepareReport(report_, *TA_EstimateDB);
    if (!prices)
        Ui::current().message(prices.message, MsgIcon::Error, MsgButtons::Ok, this);
    doc.BuildReport();
    report_.FillDocument(*RE_Estimate->document());
}

// Takes the same steps as OpenOn, but BuildCustomerQuote writes the content, and the window and
// save dialog titles change to match.
void TF_EstimateReport::OpenQuoteOn(O_EstimateData& doc, const O_CompanyDetails& company)
{
    setWindowTitle(ComposeCaption("Customer Quote"));
    saveTitle_ = QStringLiteral("Save Customer Quote");
    BusyCursor busy;
    TA_EstimateDB = std::make_unique<EstimateDatabase>(doc.DbDirectory(), EstimateDatabase::Mode::ReadWrite);
    const EstimateResult prices = doc.PrepareReport(report_, *TA_EstimateDB);
    if (!prices)
        Ui::current().message(prices.message, MsgIcon::Error, MsgButtons::Ok, this);
    // The company details are matched by position, so their order here must follow the fields of
    // the type being filled.
    BuildCustomerQuote(doc, {company.name, company.address, company.phone, company.validDays, company.terms, company.Logo()},
                       QDate::currentDate(), report_);
    report_.FillDocument(*RE_Estimate->document());
}

bool TF_EstimateReport::PrinterSetup()
{
    QPrintDialog dialog(&printer_, this);
    dialog.setObjectName("DIL_PrintSetup");
    const bool chosen = Ui::current().runModal(dialog) == 1;
    // An accepted setup stays in force: cancelling a later dialog gives true || false, so
    // printerChosen_ remains true although this call returns false.
    printerChosen_ = printerChosen_ || chosen;
    return chosen;
}

bool TF_EstimateReport::PrintReport()
{
    const PrintJob job = [this](QPagedPaintDevice& device) { return PrintReportPages(report_, device); };
    // A printer chosen in Printer Setup, or a PDF file, takes the report at
    // once; otherwise the print dialog asks, and without any printer the
    // question whether to write a PDF file instead.
    if (!printer_.outputFileName().isEmpty() || (printerChosen_ && printer_.isValid())) {
        // Both branches leave this text empty on success, so it serves as the error flag as well
        // as the message.
        QString failure;
        {
            // The inner block ends the busy cursor before a failure message waits for the user.
            BusyCursor busy;
            printer_.setDocName(QString());
            if (PrintsToPdfFile(printer_))
                failure = PrintToPdfFile(printer_, job).message;
            else
                failure = job(printer_);
        }
        if (!failure.isEmpty()) {
            Ui::current().message(failure, MsgIcon::Error, MsgButtons::Ok, this);
            return false;
        }
        return true;
    }
    PrintRequest request;
    request.parent = this;
    request.pdfPage = report_.Page();
    PrintResult result;
    {
        BusyCursor busy;
        result = Ui::current().print(request, job);
    }
    if (result.outcome == PrintOutcome::Failed)
        Ui::current().message(result.message, MsgIcon::Error, MsgButtons::Ok, this);
    // An outcome that is neither Failed nor Printed returns false without a message.
    return result.outcome == PrintOutcome::Printed;
}

bool TF_EstimateReport::SaveToFile()
{
    FileDialogRequest DIL_Save;
    DIL_Save.parent = this;
    DIL_Save.title = saveTitle_;
    DIL_Save.filter = "Rich Text Format (*.RTF)";
    DIL_Save.defaultSuffix = "RTF";
    DIL_Save.promptOverwrite = true;
    const std::optional<QString> name = Ui::current().saveFile(DIL_Save);
    // No name means no file was chosen, which ends the command quietly.
    if (!name)
        return false;
    QString error;
    if (!report_.SaveRtf(*name, &error)) {
        Ui::current().message(error, MsgIcon::Error, MsgButtons::Ok, this);
        return false;
    }
    return true;
}

bool OutputEstimate(QWidget* manager, const QString& dbDirectory, const MemoryStream& estimate,
                    const QString& project, const QString& title, std::function<void(int)> help)
{
    O_EstimateData doc(dbDirectory);
    // Loading reads from a private copy, so the caller's const stream is left as it was.
    MemoryStream copy(estimate.bytes());
    QString error;
    if (!doc.LoadFromStream(copy, &error)) {
        Ui::current().message(O_EstimateData::DamagedMessage(error), MsgIcon::Error, MsgButtons::Ok, manager);
        return false;
    }
    // The heading has to be in the document before OpenOn, which builds the report text.
    doc.ReportInfo.HandInProjectTitle(ReportHeading(project, title));

    // Declared after doc, so the window and the database it holds are destroyed first.
    TF_EstimateReport report(manager);
    report.SetHelp(std::move(help));
    report.setWindowState(Qt::WindowMaximized);
    report.OpenOn(doc);
    // The manager is hidden only once the report is built, and shown again when the modal run
    // ends; a null manager skips both steps.
    if (manager)
        manager->hide();
    Ui::current().runModal(report);
    if (manager)
        manager->show();
    // True means the estimate loaded and the window was run, whether or not anything was printed
    // or saved.
    return true;
}
