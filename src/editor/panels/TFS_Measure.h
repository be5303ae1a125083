#pragma once
// The measuring tool's option: whether the two end points are marked. A
// measure without marks is only shown, never kept in the drawing.

#include "editor/panels/PanelControls.h"

class QCheckBox;

class TFS_Measure : public OptionPanel {
    Q_OBJECT
public:
    TFS_Measure(ToolOptions& options, QWidget* parent);

    QCheckBox* CHB_Mark = nullptr;
};
