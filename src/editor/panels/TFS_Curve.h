#pragma once
// The curve's options: how many control points a new curve starts with and
// whether they are first laid out in a row or a column.

#include "editor/panels/PanelControls.h"

class TFS_Curve : public OptionPanel {
    Q_OBJECT
public:
    TFS_Curve(ToolOptions& options, QWidget* parent);

    ArrowSpinBox* SE_ControlPoints = nullptr;   // 2 to 9
    RadioGroup* RG_InitialPosition = nullptr;   // "Horizontal", "Vertical"
};
