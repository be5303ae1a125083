#pragma once
// The "Draw Setup" dialog: the directories of the drawing component and the
// default drawing groups. There is no cancel: however the dialog is closed,
// the directories are kept and the groups are written to "Groups.cfg".

#include "settings/DrawSetup.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TF_DrawSetup : public QDialog {
    Q_OBJECT
public:
    explicit TF_DrawSetup(QWidget* parent = nullptr);

    // The record the dialog shows and, once closed, the values chosen.
    void setRecord(const DrawSetup& record) { record_ = record; }
    const DrawSetup& record() const { return record_; }

    QLineEdit* ED_CADirPrimary;
    QLineEdit* ED_CADirSecondary;
    QLineEdit* ED_PCADir;
    QLineEdit* ED_IdoDir;
    QLineEdit* ED_SetupDir;
    QLineEdit* ED_DrawingDir;
    QPlainTextEdit* MEM_Groups;
    QComboBox* CB_ColourMode;  // hidden: the colour format follows the screen
    QPushButton* BitBtn1;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DrawSetup record_;
};

// The draw setup read of the "Setup" > "Draw Component" command and of
// drawing preparations: reads "DrawSetup.dir" (defaults when it cannot be
// used), sets the colour format from the screen depth (an unsupported depth
// is reported and gives false), shows the dialog when `show` is set and the
// depth is supported, writes the file again and makes the values
// program-wide. The depth is that of the owner's screen.
bool DrawSetupRead(QWidget* owner, const QString& programDir, bool show);
// The same with a given screen depth (nothing: no screen).
bool DrawSetupRead(QWidget* owner, const QString& programDir, bool show, std::optional<int> screenDepth);
