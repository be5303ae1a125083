/*
 * Shows the company and quote details from an ini file in a form and writes them back on OK. The
 * constructor reads the values, builds the widgets, lays them out and connects the buttons. The
 * widgets then hold the edits, and okClicked gathers them into a fresh record and saves it. Cancel
 * closes the dialog without writing.
 */
#include "settings/ui/TF_CompanyDetails.h"

#include "platform/Ui.h"
#include "settings/ui/ShowSettingsMessages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_CompanyDetails::TF_CompanyDetails(QWidget* parent, const QString& iniPath) : QDialog(parent), iniPath_(iniPath)
{
    setObjectName("TF_CompanyDetails");
    setWindowTitle("Company");

    // Read once, when the dialog is built; later changes to the file do not reach an open dialog.
    const O_CompanyDetails d = O_CompanyDetails::Read(iniPath_);
    ED_CompanyName = new QLineEdit(d.name, this);
    ED_CompanyName->setObjectName("ED_CompanyName");
    // The limit also applies to text already in the field, so a longer stored name is cut to 100
    // characters.
    ED_CompanyName->setMaxLength(100);
    MEM_CompanyAddress = new QPlainTextEdit(d.address, this);
    MEM_CompanyAddress->setObjectName("MEM_CompanyAddress");
    MEM_CompanyAddress->setMaximumHeight(70);
    ED_CompanyPhone = new QLineEdit(d.phone, this);
    ED_CompanyPhone->setObjectName("ED_CompanyPhone");
    ED_CompanyPhone->setMaxLength(40);
    ED_CompanyLogo = new QLineEdit(d.logoFile, this);
    ED_CompanyLogo->setObjectName("ED_CompanyLogo");
    BBUT_CompanyLogo = new QPushButton("...", this);
    BBUT_CompanyLogo->setObjectName("BBUT_CompanyLogo");
    SE_QuoteValidDays = new QSpinBox(this);
    SE_QuoteValidDays->setObjectName("SE_QuoteValidDays");
    // The range must be set before the value: a spin box starts with a maximum of 99 and would cut
    // a larger stored number down to that.
    SE_QuoteValidDays->setRange(0, O_CompanyDetails::MaxValidDays);
    // Shown in place of the number at the minimum, so 0 days reads as "Not stated".
    SE_QuoteValidDays->setSpecialValueText("Not stated");
    SE_QuoteValidDays->setSuffix(" days");
    SE_QuoteValidDays->setValue(d.validDays);
    MEM_QuoteTerms = new QPlainTextEdit(d.terms, this);
    MEM_QuoteTerms->setObjectName("MEM_QuoteTerms");
    BBUT_Ok = new QPushButton("OK", this);
    BBUT_Ok->setObjectName("BBUT_Ok");
    // Enter in a single-line field presses OK; in the two multi-line fields it starts a new line.
    BBUT_Ok->setDefault(true);
    BBUT_Cancel = new QPushButton("Cancel", this);
    BBUT_Cancel->setObjectName("BBUT_Cancel");

    auto* logo = new QHBoxLayout;
    logo->addWidget(ED_CompanyLogo, 1);
    logo->addWidget(BBUT_CompanyLogo);
    auto* form = new QFormLayout;
    form->addRow("Name :", ED_CompanyName);
    form->addRow("Address :", MEM_CompanyAddress);
    form->addRow("Telephone :", ED_CompanyPhone);
    form->addRow("Logo :", logo);
    form->addRow("Quote Valid For :", SE_QuoteValidDays);
    form->addRow("Terms :", MEM_QuoteTerms);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBUT_Ok);
    buttons->addWidget(BBUT_Cancel);
    // Created with the dialog as parent, so it becomes the dialog's layout; the inner layouts and
    // their rows pass to it as they are added.
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);

    connect(BBUT_CompanyLogo, &QPushButton::clicked, this, [this] {
        FileDialogRequest request;
        request.parent = this;
        request.title = "Company Logo";
        request.filter = "Pictures (*.png *.bmp *.jpg *.jpeg)";
        // No file comes back when the choice is cancelled, and the path already in the field is
        // then kept.
        if (const auto file = Ui::current().openFile(request))
            ED_CompanyLogo->setText(*file);
    });
    connect(BBUT_Ok, &QPushButton::clicked, this, &TF_CompanyDetails::okClicked);
    connect(BBUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_CompanyDetails::okClicked()
{
    // Every field shown is copied into this record, so a new field in the form needs a line here
    // as well as one in the constructor.
    O_CompanyDetails d;
    d.name = ED_CompanyName->text();
    d.address = MEM_CompanyAddress->toPlainText();
    d.phone = ED_CompanyPhone->text();
    // Trimmed because spaces around a typed or pasted path would become part of the file name; the
    // other texts are taken as typed.
    d.logoFile = ED_CompanyLogo->text().trimmed();
    d.validDays = SE_QuoteValidDays->value();
    d.terms = MEM_QuoteTerms->toPlainText();
    // The dialog closes when the write succeeded. After a failure the messages are shown and it
    // stays open with the input intact, so the user can try again or cancel.
    if (ShowSettingsMessages(d.Write(iniPath_), this))
        accept();
}
