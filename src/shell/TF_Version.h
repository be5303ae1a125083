#pragma once

#include <QDialog>

class QLabel;

// The version box.
class TF_Version : public QDialog {
    Q_OBJECT
public:
    explicit TF_Version(QWidget* parent = nullptr);

    QLabel* LAB_Version = nullptr;
    QLabel* Lab_Release = nullptr;
    // The licence the program is distributed under.
    QLabel* LAB_Licence = nullptr;
};
