#pragma once
// "Drawing Information": the title block, the notice's three names and the
// logo of the current drawing. "OK" writes them back, each cut to its length.

#include "platform/Bitmap.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

class TF_DrawingInformation : public QDialog {
    Q_OBJECT
public:
    explicit TF_DrawingInformation(QWidget* parent = nullptr);

    // "Load Logo": the picture from a bitmap file (its message on failure).
    void LoadLogo();
    // "Clear Logo": a blank 5 x 5 picture.
    void ClearLogo();
    const Bitmap& Logo() const { return logo_; }

    QLineEdit* ED_DrawingTitle = nullptr;
    QLineEdit* ED_Project = nullptr;
    QLineEdit* ED_Date = nullptr;
    QLineEdit* ED_DrawnBy = nullptr;
    QLineEdit* ED_Sheet = nullptr;
    QLineEdit* ED_SheetCount = nullptr;
    QLineEdit* ED_DrawingNumber = nullptr;
    QLineEdit* ED_NoticeOwner = nullptr;
    QLineEdit* ED_NoticePrice = nullptr;
    QLineEdit* ED_NoticeHolder = nullptr;
    QLabel* IM_Logo = nullptr;
    QPushButton* BBUT_OK = nullptr;

public slots:
    void accept() override;

private:
    void showLogo();

    Bitmap logo_;
};
