#pragma once
// The parallel line's options: how far the line runs beside the one the
// user drags, in the drawing's units, and on which side.

#include "editor/panels/PanelControls.h"

class QLineEdit;

class TFS_ParallelLine : public OptionPanel {
    Q_OBJECT
public:
    TFS_ParallelLine(ToolOptions& options, QWidget* parent);

    QLineEdit* ED_FixedLength = nullptr;
    QLineEdit* ED_FixedUnits = nullptr;
    RadioGroup* RG_Direction = nullptr;  // "Positive", "Negative"

    // The measuring system changed: distance "1" and the system's units.
    void ResetForSystem(int units);
};
