#pragma once
// "Import DXF": what the scanned DXF file holds and how it is placed. The
// dialog shows the file's extents in its own units and the size they make
// on the plan at the drawing's scale, asks the units when the file names
// none, places the drawing centred on the plan or with its top-left corner
// at a point (in the drawing's units from the plan's top-left corner, as
// the rulers measure), brings in the checked layers, and scales the drawing
// to fit the plan only when that is checked. What the plan cannot hold is
// listed before anything is placed; "OK" waits for units and a layer.

#include "drawing/model/DxfImport.h"

#include <QDialog>
#include <QSize>

class O_Scale;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TF_DxfImport : public QDialog {
    Q_OBJECT
public:
    // scan must be a readable file's; planSize in plan pixels.
    TF_DxfImport(const QString& fileName, const DxfScan& scan, const O_Scale& scale, QSize planSize,
                 QWidget* parent = nullptr);

    // What PlaceDxf is to do (the lock is the editor's).
    DxfPlacement Placement() const;
    // The units in use: the file's, or the chosen ones (Unknown: none yet).
    DxfUnits Units() const;

    QLabel* LAB_File = nullptr;
    QLabel* LAB_Extents = nullptr;
    QComboBox* CB_Units = nullptr;
    QLabel* LAB_SizeOnPlan = nullptr;
    QRadioButton* RB_Centre = nullptr;
    QRadioButton* RB_At = nullptr;
    QLineEdit* ED_AtX = nullptr;
    QLineEdit* ED_AtY = nullptr;
    QListWidget* LB_Layers = nullptr;
    QCheckBox* CHB_ScaleToFit = nullptr;
    QLabel* LAB_NotHeld = nullptr;
    QPushButton* BBUT_OK = nullptr;
    QPushButton* BBUT_Cancel = nullptr;

private:
    // The extents of the checked layers.
    DxfExtents chosenExtents() const;
    QStringList chosenLayers() const;
    // Plan pixels for a length in the drawing's units (metres or feet).
    double pixelsPer() const;
    void update();

    const DxfScan& scan_;
    const O_Scale& scale_;
    QSize planSize_;
    QString drawingUnits_;  // "m" or "ft"
};
