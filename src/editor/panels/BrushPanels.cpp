/*
 * Builds the brush panels from track bars and check boxes that edit ToolOptions in place. Each
 * constructor makes a grid, gives its controls their start values from the options and then
 * connects them, so that a change by the user goes straight into the same field. The two local
 * helpers share the grid and track bar work between the panels.
 */
#include "editor/panels/BrushPanels.h"

#include "editor/ToolOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// A captioned track bar that writes its value into one option field.
QSlider* addTrackBar(OptionPanel* panel, QGridLayout* grid, int column, const char* name, const QString& caption,
                     int minimum, int maximum, int& field)
{
    auto* bar = panelcontrols::trackBar(name, minimum, maximum, field, panel);
    // About ten ticks over the range, by integer division: 10 to 100 gives 9, 1 to 50 gives 4. A
    // range shorter than 10 would divide to 0, so the interval is then held at 1.
    bar->setTickInterval((maximum - minimum) / 10 > 0 ? (maximum - minimum) / 10 : 1);
    bar->setMinimumWidth(120);
    grid->addWidget(new QLabel(caption, panel), 0, column);
    grid->addWidget(bar, 1, column);
    // The lambda keeps a reference to the option field itself, so the ToolOptions object must
    // outlive the panel. The panel is the context object: the connection ends when it is
    // destroyed.
    QObject::connect(bar, &QSlider::valueChanged, panel, [&field](int v) { field = v; });
    return bar;
}

QGridLayout* panelGrid(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    return grid;
}

} // namespace

TFS_Spray::TFS_Spray(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Spray", options, parent)
{
    auto* grid = panelGrid(this);
    TB_SpraySize = addTrackBar(this, grid, 0, "TB_SpraySize", QStringLiteral("Spray Size"), 10, 100, options.SpraySize);
    TB_FlowRate = addTrackBar(this, grid, 1, "TB_FlowRate", QStringLiteral("Flow Rate"), 1, 50, options.SprayFlowRate);
    // The empty column after the controls takes the spare width and keeps the bars at the left.
    grid->setColumnStretch(2, 1);
}

TFS_Blend::TFS_Blend(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Blend", options, parent)
{
    using namespace panelcontrols;
    auto* grid = panelGrid(this);
    TB_BlendSize = addTrackBar(this, grid, 0, "TB_BlendSize", QStringLiteral("Blend Size"), 10, 100, options.BlendSize);
    TB_FlowRate =
        addTrackBar(this, grid, 1, "TB_FlowRate", QStringLiteral("Pixels To Scatter"), 1, 50, options.BlendScatter);
    CHB_CurrentColor = checkBox("CHB_CurrentColor", QStringLiteral("Current Color"), options.BlendCurrentColour, this);
    CHB_Black = checkBox("CHB_Black", QStringLiteral("Black"), options.BlendBlack, this);
    CHB_white = checkBox("CHB_white", QStringLiteral("White"), options.BlendWhite, this);
    auto* include = new QVBoxLayout;
    include->setSpacing(0);
    include->addWidget(CHB_CurrentColor);
    include->addWidget(CHB_Black);
    include->addWidget(CHB_white);
    // Label and check boxes both span the two rows that the track bars use for caption and bar.
    grid->addWidget(new QLabel(QStringLiteral("Include :"), this), 0, 2, 2, 1, Qt::AlignTop);
    grid->addLayout(include, 0, 3, 2, 1);
    grid->setColumnStretch(4, 1);

    // The constructor parameter hides the options() method, hence the explicit this->.
    connect(CHB_CurrentColor, &QCheckBox::toggled, this, [this](bool on) { this->options().BlendCurrentColour = on; });
    connect(CHB_Black, &QCheckBox::toggled, this, [this](bool on) { this->options().BlendBlack = on; });
    connect(CHB_white, &QCheckBox::toggled, this, [this](bool on) { this->options().BlendWhite = on; });
}

TFS_Erase::TFS_Erase(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Erase", options, parent)
{
    auto* grid = panelGrid(this);
    TB_EraseSize = addTrackBar(this, grid, 0, "TB_EraseSize", QStringLiteral("Erase Size"), 1, 100, options.EraseSize);
    grid->setColumnStretch(1, 1);
}
