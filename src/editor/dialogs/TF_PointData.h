#pragma once
// "Plot GPS Data": the point file to plot, the kilometres per degree of
// longitude and latitude, whether the points are turned by 90 degrees and
// whether the outlines follow later scale changes. "OK" is enabled only
// while the file and both numbers are filled in.

#include "drawing/model/GpsImport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TF_PointData : public QDialog {
    Q_OBJECT
public:
    explicit TF_PointData(QWidget* parent = nullptr);

    // Whether "OK" may be pressed for these texts of the three boxes.
    static bool CanPlot(const QString& fileName, const QString& longitude, const QString& latitude);
    // "Browse": the file from the open dialog (no filter); cancelled keeps the one there.
    void Browse();

    QString FileName() const;
    // The numbers as typed (text that is not a number counts as 0), the
    // two check boxes; lock, combine and group are the editor's.
    GpsImportSettings Settings() const;

    QLineEdit* ED_Longitude = nullptr;
    QLineEdit* ED_Latitude = nullptr;
    QLineEdit* ED_FileName = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QCheckBox* CB_Rotate = nullptr;
    QCheckBox* CB_Dynamic = nullptr;
    QPushButton* BBUT_OK = nullptr;
    QPushButton* BBUT_Cancel = nullptr;

private:
    void updateOk();
};
