/*
 * Edits the fixed length and angle of a line directly in the shared tool options. The angle
 * buttons only set the spin box, and its change signal is the one place where the angle is stored.
 * The signals are connected after the controls have their first values, so building the panel
 * leaves the options as they were.
 */
#include "editor/panels/TFS_Plot.h"

#include "drawing/model/Scale.h"
#include "editor/ToolOptions.h"
#include "editor/panels/UnitsText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TFS_Plot::TFS_Plot(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Plot", options, parent)
{
    using namespace panelcontrols;
    ED_FixedLength = edit("ED_FixedLength", options.FixedLength, this);
    SE_FixedAngle = new ArrowSpinBox("SE_FixedAngle", 0, 360, options.FixedAngle, this);
    ED_FixedUnits = edit("ED_FixedUnits", LengthUnitsText(O_Scale::Metric), this);
    ED_FixedUnits->setReadOnly(true);
    ED_FixedUnits->setFocusPolicy(Qt::NoFocus);
    ED_FixedUnits->setMaximumWidth(60);
    ED_FixedLength->setMaximumWidth(80);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("Length "), this), 0, 0);
    grid->addWidget(ED_FixedLength, 0, 1);
    grid->addWidget(ED_FixedUnits, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Angle "), this), 1, 0);
    grid->addWidget(SE_FixedAngle, 1, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    for (int i = 0; i < int(AngleButtons.size()); ++i) {
        // Steps of 45 from zero: button 0 gives 0 degrees, button 3 gives 135 and button 7 gives
        // 315.
        const int angle = 45 * i;
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SBUT_Angle%1").arg(angle));
        b->setText(QStringLiteral("%1\u00B0").arg(angle));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, angle] { SE_FixedAngle->setValue(angle); });
        AngleButtons[size_t(i)] = b;
        row->addWidget(b);
    }
    grid->addLayout(row, 1, 2, 1, 2);
    grid->setColumnStretch(4, 1);

    connect(ED_FixedLength, &QLineEdit::textChanged, this,
            [this] { this->options().FixedLength = KeepLengthNotNegative(*ED_FixedLength); });
    connect(SE_FixedAngle, &QSpinBox::valueChanged, this, [this](int v) { this->options().FixedAngle = v; });
}

void TFS_Plot::ResetForSystem(int units)
{
    // Length and angle go through their controls, so the change handlers bring the options along;
    // a control that already holds the value sends no signal, and none is needed.
    ED_FixedLength->setText(QStringLiteral("1"));
    SE_FixedAngle->setValue(0);
    ED_FixedUnits->setText(LengthUnitsText(units));
}
