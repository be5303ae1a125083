#pragma once
// The fixed length / angle line's options: the length in the drawing's
// units and the angle, with eight buttons for the usual angles.

#include "editor/panels/PanelControls.h"

#include <array>

class QLineEdit;
class QToolButton;

class TFS_Plot : public OptionPanel {
    Q_OBJECT
public:
    TFS_Plot(ToolOptions& options, QWidget* parent);

    QLineEdit* ED_FixedLength = nullptr;
    ArrowSpinBox* SE_FixedAngle = nullptr;
    QLineEdit* ED_FixedUnits = nullptr;
    // 0, 45, ... 315 degrees, left to right.
    std::array<QToolButton*, 8> AngleButtons{};

    // The measuring system changed: length "1", angle 0 and the system's
    // units (0 metric, 1 imperial).
    void ResetForSystem(int units);
};
