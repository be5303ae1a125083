#pragma once
// The "Setup" dialog: the general settings of the project manager.
// OK keeps the values for this run; Save also writes the settings file.

#include <QDialog>

class O_SetupData;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TF_Setup : public QDialog {
    Q_OBJECT
public:
    // The controls are filled from the settings, which the dialog changes
    // on OK and Save.
    explicit TF_Setup(O_SetupData& settings, QWidget* parent = nullptr);

    QLineEdit* ED_DefaultDir;
    QLineEdit* ED_DrawnBy;
    QCheckBox* CHB_CurrentDate;
    QLineEdit* ED_EstimateDBDir;
    QLineEdit* ED_EstimateCFGDir;
    // Minutes between two autosaves of the open project for recovery (0:
    // off); kept in the program's ini file, written on OK and Save alike.
    QSpinBox* SE_AutosaveMinutes;
    QPushButton* BBUT_Ok;
    QPushButton* BBUT_Save;
    // "Company...": the practice's details printed on customer quotes.
    QPushButton* BBUT_Company;

private:
    // Stores the controls into the settings; refuses (with a message, the
    // settings untouched) a directory the settings file cannot hold.
    bool storeControls();
    void okClicked();
    void saveClicked();

    O_SetupData& settings_;
};

// Runs the dialog modally on the settings; true when the values were
// stored (OK or Save).
bool RunSetupDialog(O_SetupData& settings, QWidget* parent = nullptr);
