#pragma once
// "Croping": grows or shrinks a plan bitmap a few pixels at a time. Area
// added is white; a side never goes below 1 pixel nor past the plan limits.

#include <QDialog>

#include <functional>

class Bitmap;
class QLabel;
class QPushButton;
class QSpinBox;

class TF_Crop2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Crop2(QWidget* parent = nullptr);

    // The bitmap the buttons change (borrowed); none: the buttons do nothing.
    void Bind(Bitmap* plan) { plan_ = plan; }
    // Called after every change of size, to show it.
    void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }

    void WidthDecrease() { change(-1, 0); }
    void WidthIncrease() { change(1, 0); }
    void HeightDecrease() { change(0, -1); }
    void HeightIncrease() { change(0, 1); }

    QSpinBox* SE_Pix = nullptr;
    QLabel* LAB_Message = nullptr;
    QPushButton* BBUT_OK = nullptr;

private:
    void change(int dw, int dh);

    Bitmap* plan_ = nullptr;
    std::function<void()> changed_;
};
