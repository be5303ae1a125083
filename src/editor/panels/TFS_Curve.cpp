/*
 * Builds the curve tool's panel: a spin box for the number of control points and a radio group for
 * the initial position, both stored in ToolOptions as soon as they change.
 */
#include "editor/panels/TFS_Curve.h"

#include "editor/ToolOptions.h"

#include <QGridLayout>
#include <QLabel>

TFS_Curve::TFS_Curve(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Curve", options, parent)
{
    // The spin box limits the count to 2 to 9.
    SE_ControlPoints = new ArrowSpinBox("SE_ControlPoints", 2, 9, options.ControlPoints, this);
    // The option is a bool but the group works with an index: true is item 0, false is item 1.
    RG_InitialPosition = new RadioGroup("RG_InitialPosition", QStringLiteral("Initial Position"),
                                        {QStringLiteral("Horizontal"), QStringLiteral("Vertical")},
                                        options.CurveHorizontal ? 0 : 1, this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("Control Points"), this), 0, 0);
    grid->addWidget(SE_ControlPoints, 1, 0);
    grid->addWidget(RG_InitialPosition, 0, 1, 2, 1);
    grid->setColumnStretch(2, 1);

    connect(SE_ControlPoints, &QSpinBox::valueChanged, this, [this](int v) { this->options().ControlPoints = v; });
    // The reverse mapping; it must agree with the item order above, so choosing "Vertical" (1)
    // stores false.
    connect(RG_InitialPosition, &RadioGroup::itemIndexChanged, this,
            [this](int i) { this->options().CurveHorizontal = i == 0; });
}
