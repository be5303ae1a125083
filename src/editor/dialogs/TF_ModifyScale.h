#pragma once
// "Modify Scale": the N of a drawing scale 1 : N.

#include <QDialog>

class QSpinBox;

class TF_ModifyScale : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxN = 99999;
    explicit TF_ModifyScale(int current, QWidget* parent = nullptr);

    int ScaleN() const;

    QSpinBox* SE_ScaleB = nullptr;
};
