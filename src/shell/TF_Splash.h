#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The splash window: shown modally at start-up, closes itself after 2.5 s.
class TF_Splash : public QDialog {
    Q_OBJECT
public:
    explicit TF_Splash(const QString& ownerName, QWidget* parent = nullptr);

    QLabel* LAB_Title = nullptr;
    QLabel* LAB_Version = nullptr;
    QLabel* LAB_ClientInfo = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};
