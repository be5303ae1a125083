/*
 * Offers a single check box that starts from MarkEndPoints in the tool options and writes each
 * toggle straight back there, so the options hold the choice without an apply step.
 */
#include "editor/panels/TFS_Measure.h"

#include "editor/ToolOptions.h"

#include <QCheckBox>
#include <QHBoxLayout>

TFS_Measure::TFS_Measure(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Measure", options, parent)
{
    CHB_Mark = panelcontrols::checkBox("CHB_Mark", QStringLiteral("Mark End Points"), options.MarkEndPoints, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(CHB_Mark);
    layout->addStretch();
    connect(CHB_Mark, &QCheckBox::toggled, this, [this](bool on) { this->options().MarkEndPoints = on; });
}
