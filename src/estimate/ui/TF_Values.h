#pragma once
// "Estimation Constants and Defaults": shows and edits the estimate constants
// in force. The manager keeps one window for the whole run: it sets the file
// name and loads the constants at start-up, and shows the window for
// "Edit Estimate Constants".

#include "estimate/EstimateConstants.h"

#include <QDialog>
#include <QString>

#include <array>
#include <span>

struct ConstantRow;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TF_Values : public QDialog {
    Q_OBJECT
public:
    // Edits `constants` (the set in force unless a test hands in its own).
    explicit TF_Values(QWidget* parent = nullptr,
                       EstimateConstants& constants = EstimateConstants::current());

    // The constants file; until set, "VEK_Estimate.CFG" in the current directory.
    void SetFileName(const QString& path) { fileName_ = path; }
    const QString& FileName() const { return fileName_; }

    // Reads the file into the constants. When the file is missing, short or
    // unreadable the user is told and the constants stay as they were.
    bool LoadConstants();
    // Writes the constants to the file; the user is told when that fails.
    bool SaveConstants();

    // Every value into its control; every control back into its value. A
    // number box whose text is still the one shown keeps its exact value, so
    // confirming never rounds a constant the user did not touch.
    void ShowConstants();
    void TakeConstants();

    // "Edit Estimate Constants": refresh the controls and run the window
    // modally. 1 when it was closed with "Ok" or "Save".
    int EditConstants();

    QTabWidget* PC_Values = nullptr;
    QPushButton* BBUT_Ok = nullptr;
    QPushButton* BBUT_Save = nullptr;

    // The box of a value, by control name (e.g. "ED_T9SoilRequired"), or nullptr.
    QLineEdit* edit(const QString& control) const;
    QCheckBox* check(const QString& control) const;

private:
    void buildTabs();
    void addTab(const char* tabCaption, std::span<const ConstantRow> rows);
    void onOk();
    void onSave();

    EstimateConstants& constants_;
    QString fileName_ = QString::fromLatin1(kConstantsFileName);
    // Indexed like ConstantFields(): the edit of a number, the check box of a flag.
    std::array<QLineEdit*, EstimateConstants::kValueCount> edits_{};
    std::array<QCheckBox*, EstimateConstants::kValueCount> checks_{};
    std::array<QString, EstimateConstants::kValueCount> shownTexts_{};
};
