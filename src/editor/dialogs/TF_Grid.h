#pragma once
// "Plot Grid": the interval of a grid in metres or feet, and whether the
// grid follows the drawing's scale.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Grid : public QDialog {
    Q_OBJECT
public:
    // units: the drawing scale's units (0 metric, 1 imperial).
    explicit TF_Grid(uint8_t units, QWidget* parent = nullptr);

    QString Interval() const;
    bool Dynamic() const;

    QLineEdit* ED_Interval = nullptr;
    QLabel* LAB_Units = nullptr;
    QCheckBox* CB_Dynamic = nullptr;
    QPushButton* BBUT_OK = nullptr;
    QPushButton* BBUT_Cancel = nullptr;

private:
    void intervalChanged();
};
