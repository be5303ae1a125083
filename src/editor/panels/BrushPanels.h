#pragma once
// The options of the tools that paint with a square brush: spray, blend and
// the two erasers (which share one panel, so both use the same size).

#include "editor/panels/PanelControls.h"

class QCheckBox;
class QSlider;

class TFS_Spray : public OptionPanel {
    Q_OBJECT
public:
    TFS_Spray(ToolOptions& options, QWidget* parent);

    QSlider* TB_SpraySize = nullptr;  // 10 to 100
    QSlider* TB_FlowRate = nullptr;   // 1 to 50
};

class TFS_Blend : public OptionPanel {
    Q_OBJECT
public:
    TFS_Blend(ToolOptions& options, QWidget* parent);

    QSlider* TB_BlendSize = nullptr;  // 10 to 100
    QSlider* TB_FlowRate = nullptr;   // pixels to scatter, 1 to 50
    // Which colours the blend mixes.
    QCheckBox* CHB_CurrentColor = nullptr;
    QCheckBox* CHB_Black = nullptr;
    QCheckBox* CHB_white = nullptr;
};

class TFS_Erase : public OptionPanel {
    Q_OBJECT
public:
    TFS_Erase(ToolOptions& options, QWidget* parent);

    QSlider* TB_EraseSize = nullptr;  // 1 to 100
};
