#pragma once
// "Company": the practice's details printed on customer quotes (name,
// address, telephone, logo picture, days a quote holds, terms). OK writes
// them into the program's ini file; Cancel leaves them.

#include "settings/CompanyDetails.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TF_CompanyDetails : public QDialog {
    Q_OBJECT
public:
    explicit TF_CompanyDetails(QWidget* parent = nullptr, const QString& iniPath = QString());

    QLineEdit* ED_CompanyName;
    QPlainTextEdit* MEM_CompanyAddress;
    QLineEdit* ED_CompanyPhone;
    QLineEdit* ED_CompanyLogo;
    QPushButton* BBUT_CompanyLogo;  // chooses the logo picture
    QSpinBox* SE_QuoteValidDays;
    QPlainTextEdit* MEM_QuoteTerms;
    QPushButton* BBUT_Ok;
    QPushButton* BBUT_Cancel;

private:
    void okClicked();

    QString iniPath_;
};
