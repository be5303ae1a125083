#pragma once
// "Settings": which parts of a drawing an import takes, or a clear resets:
// the drawing information, the logo and the label list.

#include <QDialog>

class QCheckBox;

class TF_DrwImportSettings : public QDialog {
    Q_OBJECT
public:
    explicit TF_DrwImportSettings(QWidget* parent = nullptr);

    bool DrawingInformation() const;
    bool Logo() const;
    bool LabelList() const;

    QCheckBox* CHB_DrawingInformation = nullptr;
    QCheckBox* CHB_Logo = nullptr;
    QCheckBox* CHB_LabelList = nullptr;
};
