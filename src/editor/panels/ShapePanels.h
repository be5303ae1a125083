/*
 * Declares one panel class per shape, each adding only its controls to OptionPanel. The
 * constructors create the controls as children of the panel, so Qt deletes them with it and the
 * public pointers must not be deleted by callers.
 */
#pragma once
// The options of the shape tools: circle, rectangle, ellipse and arc.

#include "editor/panels/PanelControls.h"

// A forward declaration is enough here, since the classes hold only pointers to it.
class QCheckBox;

class TFS_Circle : public OptionPanel {
    Q_OBJECT
public:
    TFS_Circle(ToolOptions& options, QWidget* parent);

    QCheckBox* CHB_DrawCentre = nullptr;
    QCheckBox* CHB_Solid = nullptr;
};

class TFS_Rectangle : public OptionPanel {
    Q_OBJECT
public:
    TFS_Rectangle(ToolOptions& options, QWidget* parent);

    QCheckBox* CHB_Solid = nullptr;
};

class TFS_Ellipse : public OptionPanel {
    Q_OBJECT
public:
    TFS_Ellipse(ToolOptions& options, QWidget* parent);

    QCheckBox* CHB_Solid = nullptr;
};

class TFS_Arc : public OptionPanel {
    Q_OBJECT
public:
    TFS_Arc(ToolOptions& options, QWidget* parent);

    QCheckBox* CHB_DrawCentre = nullptr;
    QCheckBox* CHB_Fixed = nullptr;
    RadioGroup* RG_Direction = nullptr;  // "Clockwise" 0, "Counter-Clockwise" 1
};
