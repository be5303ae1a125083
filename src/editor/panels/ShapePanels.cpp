/*
 * Builds the panels for circle, rectangle, ellipse and arc. Their check boxes come from flagBox,
 * which ties each one to a single bool in ToolOptions; only the arc's direction is connected by
 * hand, because it is a number chosen from a radio group. The options are read once, at
 * construction, so a later change made to them elsewhere does not move the controls.
 */
#include "editor/panels/ShapePanels.h"

#include "editor/ToolOptions.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

// A check box that keeps one option flag.
QCheckBox* flagBox(OptionPanel* panel, const char* name, const QString& caption, bool& field)
{
    // The box takes its state from the field before it is connected, so this first setChecked
    // writes nothing.
    auto* box = panelcontrols::checkBox(name, caption, field, panel);
    // Captures the caller's field by reference, so pass a member of ToolOptions and not a local
    // variable. Using the panel as context ends the connection with the panel.
    QObject::connect(box, &QCheckBox::toggled, panel, [&field](bool on) { field = on; });
    return box;
}

QGridLayout* panelGrid(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    return grid;
}

} // namespace

TFS_Circle::TFS_Circle(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Circle", options, parent)
{
    CHB_DrawCentre = flagBox(this, "CHB_DrawCentre", QStringLiteral("Draw Centre Of Circle"), options.CircleCentre);
    CHB_Solid = flagBox(this, "CHB_Solid", QStringLiteral("Solid"), options.CircleSolid);
    auto* grid = panelGrid(this);
    grid->addWidget(CHB_DrawCentre, 0, 0);
    grid->addWidget(CHB_Solid, 1, 0);
    // The spare width goes to the empty second column, so the boxes stay at the left.
    grid->setColumnStretch(1, 1);
}

TFS_Rectangle::TFS_Rectangle(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Rectangle", options, parent)
{
    CHB_Solid = flagBox(this, "CHB_Solid", QStringLiteral("Solid"), options.RectangleSolid);
    auto* grid = panelGrid(this);
    grid->addWidget(CHB_Solid, 0, 0);
    grid->setColumnStretch(1, 1);
}

TFS_Ellipse::TFS_Ellipse(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Ellipse", options, parent)
{
    CHB_Solid = flagBox(this, "CHB_Solid", QStringLiteral("Solid"), options.EllipseSolid);
    auto* grid = panelGrid(this);
    grid->addWidget(CHB_Solid, 0, 0);
    grid->setColumnStretch(1, 1);
}

TFS_Arc::TFS_Arc(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Arc", options, parent)
{
    CHB_DrawCentre = flagBox(this, "CHB_DrawCentre", QStringLiteral("Draw Centre Of Arc"), options.ArcCentre);
    CHB_Fixed = flagBox(this, "CHB_Fixed", QStringLiteral("Fixed Radius"), options.ArcFixedRadius);
    // Maps the stored direction to an item: 1 chooses "Counter-Clockwise", and every other value
    // falls back to "Clockwise", so one button is always checked at the start.
    RG_Direction = new RadioGroup("RG_Direction", QString(),
                                  {QStringLiteral("Clockwise"), QStringLiteral("Counter-Clockwise")},
                                  options.ArcDirection == 1 ? 1 : 0, this);
    auto* grid = panelGrid(this);
    grid->addWidget(CHB_DrawCentre, 0, 0);
    grid->addWidget(CHB_Fixed, 1, 0);
    // Spans both rows, beside the two check boxes.
    grid->addWidget(RG_Direction, 0, 1, 2, 1);
    grid->setColumnStretch(2, 1);
    // The item index is stored as it is, 0 or 1, matching the test used above for the start value.
    connect(RG_Direction, &RadioGroup::itemIndexChanged, this, [this](int i) { this->options().ArcDirection = i; });
}
