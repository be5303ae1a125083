/*
 * Builds the general settings dialog and moves values between its controls and the O_SetupData it
 * was given by reference. The constructor fills the controls. OK and Save both go through
 * storeControls, and the dialog closes only when that succeeds; Save then has the settings written
 * as well. The autosave minutes bypass O_SetupData: they are read and stored through
 * O_AutosaveSetting.
 */
#include "settings/ui/TF_Setup.h"

#include "platform/Ui.h"
#include "settings/AutosaveSetting.h"
#include "settings/SettingsFile.h"
#include "settings/SetupData.h"
#include "settings/ui/DialogPlacement.h"
#include "settings/ui/ShowSettingsMessages.h"
#include "settings/ui/TF_CompanyDetails.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLineEdit* namedEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Label text without its trailing colon, for messages.
QString fieldName(const QString& label)
{
    // The colon goes first, so that simplified() can then trim the space before it and collapse
    // double ones: "Estimate  DataBase Directory :" becomes "Estimate DataBase Directory" in
    // quotes.
    QString t = label;
    t.remove(':');
    return '"' + t.simplified() + '"';
}

} // namespace

TF_Setup::TF_Setup(O_SetupData& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
{
    setObjectName("TF_Setup");
    setWindowTitle("Setup");

    ED_DefaultDir = namedEdit(this, "ED_DefaultDir");
    ED_DrawnBy = namedEdit(this, "ED_DrawnBy");
    // Set before the text is filled in below, so a longer stored name is cut to this length when
    // shown.
    ED_DrawnBy->setMaxLength(settingsfile::MaxDirChars);
    CHB_CurrentDate = new QCheckBox("Default To Current Date : ", this);
    CHB_CurrentDate->setObjectName("CHB_CurrentDate");
    CHB_CurrentDate->setLayoutDirection(Qt::RightToLeft);  // text on the left of the box
    ED_EstimateDBDir = namedEdit(this, "ED_EstimateDBDir");
    ED_EstimateCFGDir = namedEdit(this, "ED_EstimateCFGDir");
    SE_AutosaveMinutes = new QSpinBox(this);
    SE_AutosaveMinutes->setObjectName("SE_AutosaveMinutes");
    SE_AutosaveMinutes->setRange(0, O_AutosaveSetting::MaxMinutes);
    // Shown in place of the number at the range's minimum, so 0 reads "Off" and 5 reads "5 min".
    SE_AutosaveMinutes->setSpecialValueText("Off");
    SE_AutosaveMinutes->setSuffix(" min");
    BBUT_Ok = new QPushButton("OK", this);
    BBUT_Ok->setObjectName("BBUT_Ok");
    BBUT_Ok->setDefault(true);
    BBUT_Save = new QPushButton("Save", this);
    BBUT_Save->setObjectName("BBUT_Save");
    BBUT_Company = new QPushButton("Company...", this);
    BBUT_Company->setObjectName("BBUT_Company");

    auto* form = new QFormLayout;
    form->addRow("Default Directory :", ED_DefaultDir);
    form->addRow("Drawn By :", ED_DrawnBy);
    form->addRow(CHB_CurrentDate);
    form->addRow("Estimate  DataBase Directory :", ED_EstimateDBDir);
    form->addRow("Estimate Config Directory :", ED_EstimateCFGDir);
    form->addRow("Keep Work For Recovery Every :", SE_AutosaveMinutes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BBUT_Company);
    buttons->addStretch();
    buttons->addWidget(BBUT_Ok);
    buttons->addWidget(BBUT_Save);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addStretch();
    top->addLayout(buttons);

    ED_DefaultDir->setText(settings.defaultDir);
    ED_DrawnBy->setText(settings.drawnBy);
    CHB_CurrentDate->setChecked(settings.currentDate);
    ED_EstimateDBDir->setText(settings.estimateDBDir);
    ED_EstimateCFGDir->setText(settings.estimateCFGDir);
    SE_AutosaveMinutes->setValue(O_AutosaveSetting().minutes());

    connect(BBUT_Ok, &QPushButton::clicked, this, &TF_Setup::okClicked);
    connect(BBUT_Save, &QPushButton::clicked, this, &TF_Setup::saveClicked);
    // The practice's details for customer quotes, in a dialog of their own.
    connect(BBUT_Company, &QPushButton::clicked, this, [this] {
        // Lives only for this modal run. Its OK stores the company details by itself, so leaving
        // Setup without OK or Save does not undo them.
        TF_CompanyDetails company(this);
        Ui::current().runModal(company);
    });

    settingsui::placeFixedDialog(*this, 445, 234);
}

bool TF_Setup::storeControls()
{
    struct Dir {
        QLineEdit* edit;
        const char* label;
        QString text;
    };
    // The order matters: the texts are taken by index further down, 0 for the default, 1 for the
    // database and 2 for the config directory.
    Dir dirs[] = {{ED_DefaultDir, "Default Directory :", {}},
                  {ED_EstimateDBDir, "Estimate  DataBase Directory :", {}},
                  {ED_EstimateCFGDir, "Estimate Config Directory :", {}}};
    // All three directories are checked before the first setting is assigned, so a bad third one
    // cannot leave the first two changed. The first problem ends the check, with the focus on its
    // field.
    for (Dir& d : dirs) {
        d.text = settingsfile::normaliseDirText(d.edit->text());
        if (const auto problem = settingsfile::dirTextProblem(fieldName(d.label), d.text)) {
            Ui::current().message(*problem, MsgIcon::Error, MsgButtons::Ok, this);
            d.edit->setFocus();
            return false;
        }
    }
    settings_.defaultDir = dirs[0].text;
    settings_.drawnBy = ED_DrawnBy->text().left(settingsfile::MaxDirChars);
    settings_.currentDate = CHB_CurrentDate->isChecked();
    settings_.estimateDBDir = dirs[1].text;
    settings_.estimateCFGDir = dirs[2].text;
    // Comes last because the minutes are stored at once: a refused directory has returned by now
    // and leaves them unwritten too.
    return ShowSettingsMessages(O_AutosaveSetting().setMinutes(SE_AutosaveMinutes->value()), this);
}

void TF_Setup::okClicked()
{
    if (storeControls())
        accept();
}

void TF_Setup::saveClicked()
{
    // Save() must follow storeControls(), as it works on the values just put into settings_. A
    // false from either step keeps the dialog open.
    if (storeControls() && ShowSettingsMessages(settings_.Save(), this))
        accept();
}

bool RunSetupDialog(O_SetupData& settings, QWidget* parent)
{
    TF_Setup dialog(settings, parent);
    return Ui::current().runModal(dialog) == QDialog::Accepted;
}
