#pragma once
// "Estimate Report": the priced estimate, built once when the window opens on
// an estimate document, then viewed, printed and saved as an RTF file.

#include "platform/RtfBuilder.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class EstimateDatabase;
class MemoryStream;
class O_EstimateData;
struct O_CompanyDetails;
class QAction;
class QTextEdit;

class TF_EstimateReport : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 8;

    explicit TF_EstimateReport(QWidget* parent = nullptr);
    ~TF_EstimateReport() override;

    QTextEdit* RE_Estimate = nullptr;
    QAction* PrintReport1 = nullptr;
    QAction* SaveToFile1 = nullptr;
    QAction* ExitFromEstimateReport1 = nullptr;
    QAction* PrinterSetup1 = nullptr;
    QAction* Help1 = nullptr;

    // Opening on a document: hourglass, the document's PrepareReport (sort,
    // price refresh from its database, recalculation) and BuildReport into
    // the view. The document changes in memory; its stream is not written.
    void OpenOn(O_EstimateData& doc);
    // The customer quote of the document instead (caption "Customer
    // Quote"), dated today.
    void OpenQuoteOn(O_EstimateData& doc, const O_CompanyDetails& company);
    // The report as built.
    const RtfBuilder& Report() const { return report_; }

    // How "Help" shows a help topic (the program's help window).
    void SetHelp(std::function<void(int topic)> help) { help_ = std::move(help); }

    // "Print Report": prints on the printer chosen in Printer Setup (or the
    // PDF file it is set to); without one through the print dialog, which
    // offers a PDF file where no printer is installed. A failure is said.
    // True when printed.
    bool PrintReport();
    // "Save To File": the save dialog, then the RTF file. True when saved.
    bool SaveToFile();
    // "Printer Setup". True when confirmed.
    bool PrinterSetup();
    QPrinter& Printer() { return printer_; }

private:
    RtfBuilder report_;
    std::unique_ptr<EstimateDatabase> TA_EstimateDB;
    QPrinter printer_;
    QString saveTitle_ = QStringLiteral("Save Estimate Report");
    bool printerChosen_ = false;  // Printer Setup confirmed once
    std::function<void(int)> help_;
};

// The manager's "Output Estimate": a new document on the database in
// `dbDirectory`, loaded from the project's estimate stream (which is never
// written), with the heading made of the project and the title; the report
// window on it, the manager hidden while it runs modally. A damaged estimate
// is reported and no report opens. False when no report was shown.
bool OutputEstimate(QWidget* manager, const QString& dbDirectory, const MemoryStream& estimate,
                    const QString& project, const QString& title, std::function<void(int topic)> help = {});
