#pragma once
// The "Draw Scale" dialog: asks for the length of a scale bar in the
// drawing's unit.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TF_DrawScale : public QDialog {
    Q_OBJECT
public:
    explicit TF_DrawScale(QWidget* parent = nullptr);

    // The length typed, as an integer (0 for anything that is not one).
    int length() const;

    QLabel* LAB_Units;   // the unit, set by the caller before the dialog is shown
    QLineEdit* ED_Length;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
};

// Runs the dialog modally with the unit text shown after "Enter Length of
// Scale in " and returns the length typed (0 when it is not a number or the
// dialog was closed without OK).
int RunDrawScaleDialog(const QString& unitText, QWidget* parent = nullptr);
