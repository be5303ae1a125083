/*
 * Builds the panels of the two fill tools. Controls are created with the current option values and
 * connected at the end of each constructor, so setting them up writes nothing back; after that
 * each change is stored in ToolOptions at once.
 */
#include "editor/panels/FillPanels.h"

#include "editor/ToolOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>

TFS_Fill::TFS_Fill(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Fill", options, parent)
{
    CHB_ClearArea = panelcontrols::checkBox("CHB_ClearArea", QStringLiteral("Clear Area"), options.ClearArea, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(CHB_ClearArea);
    layout->addStretch();
    connect(CHB_ClearArea, &QCheckBox::toggled, this, [this](bool on) { this->options().ClearArea = on; });
}

TFS_Pattern::TFS_Pattern(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Pattern", options, parent)
{
    using namespace panelcontrols;
    CHB_MapFill = checkBox("CHB_MapFill", QStringLiteral("Map The Current Color To The Pattern"),
                           options.MapColourToPattern, this);
    TB_Size = trackBar("TB_Size", 1, 500, options.PatternSize, this);
    // Counted from the minimum of 1, the ticks fall on 1, 100, 199, 298, 397 and 496, close to the
    // marks below.
    TB_Size->setTickInterval(99);
    TB_Size->setMinimumWidth(200);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Refresh"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    // The scale marks under the track bar.
    auto* marks = new QHBoxLayout;
    marks->setContentsMargins(0, 0, 0, 0);
    const char* texts[] = {"1", "100", "200", "300", "400", "500"};
    for (int i = 0; i < 6; ++i) {
        // Stretch goes between the labels only, not before the first: six labels and five equal
        // gaps put "1" at the left end and "500" at the right end of the bar.
        if (i > 0)
            marks->addStretch();
        marks->addWidget(new QLabel(QString::fromLatin1(texts[i]), this));
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(0);
    grid->addWidget(CHB_MapFill, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Pattern Size (%)"), this), 1, 0);
    grid->addWidget(TB_Size, 1, 1);
    grid->addWidget(BitBtn1, 1, 2);
    // Same column as the track bar, so that the marks keep its width.
    grid->addLayout(marks, 2, 1);
    grid->setColumnStretch(3, 1);

    connect(CHB_MapFill, &QCheckBox::toggled, this, [this](bool on) { this->options().MapColourToPattern = on; });
    connect(TB_Size, &QSlider::valueChanged, this, [this](int v) { this->options().PatternSize = v; });
    // Goes through the track bar and not the option: its valueChanged signal then stores the 100,
    // and bar and option stay equal.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { TB_Size->setValue(100); });
}
