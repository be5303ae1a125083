#pragma once
// The options of the two fill tools: the plain fill's clear-area choice and
// the pattern fill's colour mapping and pattern size.

#include "editor/panels/PanelControls.h"

class QCheckBox;
class QPushButton;
class QSlider;

class TFS_Fill : public OptionPanel {
    Q_OBJECT
public:
    TFS_Fill(ToolOptions& options, QWidget* parent);

    QCheckBox* CHB_ClearArea = nullptr;
};

class TFS_Pattern : public OptionPanel {
    Q_OBJECT
public:
    TFS_Pattern(ToolOptions& options, QWidget* parent);

    QCheckBox* CHB_MapFill = nullptr;
    QSlider* TB_Size = nullptr;       // percent, 1 to 500
    QPushButton* BitBtn1 = nullptr;   // back to 100 percent
};
