/*
 * Moves the report texts between the dialog's boxes and an O_ReportInformation that the dialog
 * holds by reference, so that object must outlive it. Showing the dialog fills the boxes through
 * ShowReportInfo, and "OK" sends them back through TakeReportInfo. The title has a second path:
 * while the user types, its text and an edited mark go straight into the stored object.
 */
#include "estimate/ui/TF_ReportInformation.h"

#include "estimate/ReportInformation.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_ReportInformation::TF_ReportInformation(O_ReportInformation& info, QWidget* parent)
    : QDialog(parent), info_(info)
{
    setObjectName("TF_ReportInformation");
    setWindowTitle("Report Information");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMinMaxButtonsHint);

    const auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        // The limit also cuts a longer text set by ShowReportInfo, not just what is typed.
        e->setMaxLength(maxLength);
        return e;
    };
    ED_Title = edit("ED_Title", O_ReportInformation::kTextMax);
    ED_Reference = edit("ED_Reference", O_ReportInformation::kTextMax);
    ED_CustomerName = edit("ED_CustomerName", O_ReportInformation::kTextMax);
    ED_CustomerAddress = edit("ED_CustomerAddress", O_ReportInformation::kTextMax);
    ED_CustomerTelephone = edit("ED_CustomerTelephone", O_ReportInformation::kTelephoneMax);
    MEM_Notes = new QPlainTextEdit(this);
    MEM_Notes->setObjectName("MEM_Notes");
    MEM_Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MEM_Notes->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* form = new QFormLayout;
    form->addRow("Estimate Title :", ED_Title);
    form->addRow("REFERENCE :", ED_Reference);
    form->addRow("Customer Name :", ED_CustomerName);
    form->addRow("Customer Address :", ED_CustomerAddress);
    form->addRow("Customer Telephone :", ED_CustomerTelephone);
    form->addRow("Notes :", MEM_Notes);

    BBUT_Ok = new QPushButton("OK", this);
    BBUT_Ok->setObjectName("BBUT_Ok");
    // Enter in one of the single-line boxes presses "OK"; in the notes it starts a new line.
    BBUT_Ok->setDefault(true);
    BBUT_Cancel = new QPushButton("Cancel", this);
    BBUT_Cancel->setObjectName("BBUT_Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BBUT_Ok);
    buttons->addWidget(BBUT_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Every change of the title's text by the user marks the title edited.
    connect(ED_Title, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited is not sent for setText, so filling the box in ShowReportInfo does not mark
        // the title as edited.
        info_.TitleEdited = true;
        info_.TitleBox = text;
    });
    connect(BBUT_Ok, &QPushButton::clicked, this, [this] {
        // The texts are stored before the dialog closes, so a caller finds them in place when the
        // modal run returns.
        TakeReportInfo();
        accept();
    });
    connect(BBUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_ReportInformation::ShowReportInfo()
{
    // The box's present title is handed over before the texts are asked for; in the other order
    // info_ would work with an older TitleBox.
    info_.TitleBox = ED_Title->text();
    const ReportInfoTexts t = info_.ShowReportInfo();
    ED_Title->setText(t.title);
    ED_Reference->setText(t.reference);
    ED_CustomerName->setText(t.customerName);
    ED_CustomerAddress->setText(t.customerAddress);
    ED_CustomerTelephone->setText(t.customerTelephone);
    MEM_Notes->setPlainText(t.notes.join('\n'));
}

void TF_ReportInformation::TakeReportInfo()
{
    ReportInfoTexts t;
    t.title = ED_Title->text();
    t.reference = ED_Reference->text();
    t.customerName = ED_CustomerName->text();
    t.customerAddress = ED_CustomerAddress->text();
    t.customerTelephone = ED_CustomerTelephone->text();
    // Each line becomes one entry and blank lines are kept: "a", a blank line and "b" give three
    // entries. An empty box gives one empty entry, not an empty list; join in ShowReportInfo turns
    // it back into an empty box.
    t.notes = MEM_Notes->toPlainText().split('\n');
    info_.TakeReportInfo(t);
}

// The boxes are filled before the base class handles the event, so a dialog that is kept and shown
// again takes its texts from info_ anew.
void TF_ReportInformation::showEvent(QShowEvent* event)
{
    ShowReportInfo();
    QDialog::showEvent(event);
}
