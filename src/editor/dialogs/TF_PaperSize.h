#pragma once
// "Paper Layout": the sheet the plan is sized to. It closes only through
// "OK", and only with a plan of at least one pixel that the drawing can hold.

#include "drawing/model/PageLayout.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

class TF_PaperSize : public QDialog {
    Q_OBJECT
public:
    // ppi: the screen's pixels per inch.
    explicit TF_PaperSize(int ppi, QWidget* parent = nullptr);

    int PlanWidth() const { return planWidth_; }
    int PlanHeight() const { return planHeight_; }

    QListWidget* LB_PaperSize = nullptr;
    QLabel* LAB_Custom = nullptr;
    QLineEdit* ED_Width = nullptr;
    QLineEdit* ED_Height = nullptr;
    QRadioButton* RB_Portrait = nullptr;
    QRadioButton* RB_Landscape = nullptr;
    QWidget* RG_Orientation = nullptr;
    // The margins (inches), not shown.
    QLineEdit* ED_LeftMargin = nullptr;
    QLineEdit* ED_RightMargin = nullptr;
    QLineEdit* ED_TopMargin = nullptr;
    QLineEdit* ED_BottomMargin = nullptr;
    QLabel* LAB_Message = nullptr;
    QPushButton* BBUT_OK = nullptr;

    // "OK": computes the plan size and closes when it is usable.
    void TryAccept();

public slots:
    // Escape and the window manager do not close it: the layout is always chosen.
    void reject() override {}

private:
    void itemChosen();
    // A margin box below its limit takes the limit; returns the value.
    double margin(QLineEdit* box, double limit);

    int ppi_;
    int planWidth_ = 0;
    int planHeight_ = 0;
};
