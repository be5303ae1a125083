#pragma once
// "Report Information": the estimate report's title, reference, customer and
// notes. Shown modally; "OK" takes the boxes into the estimate's report
// information, "Cancel" leaves it.

#include <QDialog>

class O_ReportInformation;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TF_ReportInformation : public QDialog {
    Q_OBJECT
public:
    explicit TF_ReportInformation(O_ReportInformation& info, QWidget* parent = nullptr);

    QLineEdit* ED_Title = nullptr;
    QLineEdit* ED_Reference = nullptr;
    QLineEdit* ED_CustomerName = nullptr;
    QLineEdit* ED_CustomerAddress = nullptr;
    QLineEdit* ED_CustomerTelephone = nullptr;
    QPlainTextEdit* MEM_Notes = nullptr;
    QPushButton* BBUT_Ok = nullptr;
    QPushButton* BBUT_Cancel = nullptr;

    // Fills the boxes from the stored data (also done when the dialog shows).
    void ShowReportInfo();
    // The boxes into the stored data.
    void TakeReportInfo();

protected:
    void showEvent(QShowEvent* event) override;

private:
    O_ReportInformation& info_;
};
