#pragma once
// The "Draw Scale" dialog: asks for the length of a scale bar in the
// drawing's unit.

#include "drawing/items/ScaleBar.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TF_DrawScale : public QDialog {
    Q_OBJECT
public:
    explicit TF_DrawScale(QWidget* parent = nullptr);

    // The length typed, as an integer (0 for anything that is not one).
    int length() const;

    // Checks the typed text when OK is pressed: a refusal is shown as an
    // error message and the dialog stays open.
    std::function<QString(const QString&)> Refusal;

    QLabel* LAB_Units;   // the unit, set by the caller before the dialog is shown
    QLineEdit* ED_Length;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
};

// Runs the dialog modally with the unit text shown after "Enter Length of
// Scale in " and returns the length typed (0 when it is not a number or the
// dialog was closed without OK).
int RunDrawScaleDialog(const QString& unitText, QWidget* parent = nullptr);

// Asks the scale bar's question: the unit shown, the length checked before
// the dialog closes. None when the dialog was closed without a length.
std::optional<int> AskScaleBarLength(const ScaleBarQuestion& question, QWidget* parent = nullptr);
