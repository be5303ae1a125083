/*
 * Edits the distance and side of a parallel line directly in the shared tool options. The controls
 * are filled from the options first and connected afterwards, so building the panel writes nothing
 * back. Later edits, including those made by ResetForSystem, reach the options through the change
 * signals.
 */
#include "editor/panels/TFS_ParallelLine.h"

#include "drawing/model/Scale.h"
#include "editor/ToolOptions.h"
#include "editor/panels/UnitsText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFS_ParallelLine::TFS_ParallelLine(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_ParallelLine", options, parent)
{
    using namespace panelcontrols;
    ED_FixedLength = edit("ED_FixedLength", options.ParallelDistance, this);
    ED_FixedLength->setMaximumWidth(80);
    ED_FixedUnits = edit("ED_FixedUnits", LengthUnitsText(O_Scale::Metric), this);
    ED_FixedUnits->setReadOnly(true);
    ED_FixedUnits->setFocusPolicy(Qt::NoFocus);
    ED_FixedUnits->setMaximumWidth(60);
    // Index 0 is the positive side and 1 the negative, and the handler below relies on this order.
    RG_Direction = new RadioGroup("RG_Direction", QString(), {QStringLiteral("Positive"), QStringLiteral("Negative")},
                                  options.ParallelNegative ? 1 : 0, this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("Distance"), this), 0, 0);
    grid->addWidget(ED_FixedLength, 0, 1);
    grid->addWidget(ED_FixedUnits, 0, 2);
    grid->addWidget(RG_Direction, 0, 3, 2, 1);
    grid->setColumnStretch(4, 1);

    connect(ED_FixedLength, &QLineEdit::textChanged, this,
            [this] { this->options().ParallelDistance = KeepLengthNotNegative(*ED_FixedLength); });
    connect(RG_Direction, &RadioGroup::itemIndexChanged, this,
            [this](int i) { this->options().ParallelNegative = i == 1; });
}

void TFS_ParallelLine::ResetForSystem(int units)
{
    // Setting the text runs the textChanged handler when it differs, so a distance of "25" becomes
    // "1" in the options too.
    ED_FixedLength->setText(QStringLiteral("1"));
    ED_FixedUnits->setText(LengthUnitsText(units));
}
