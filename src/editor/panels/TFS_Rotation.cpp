/*
 * Sets the rotation angle in the tool options and turns the work image of a borrowed image list by
 * it. The preset buttons go through the spin box, whose change signal stores the angle that Rotate
 * later reads. Listeners hear of a turn through rotated(), which is sent only on success.
 */
#include "editor/panels/TFS_Rotation.h"

#include "drawing/model/ImageList.h"
#include "editor/ToolOptions.h"
#include "platform/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TFS_Rotation::TFS_Rotation(ToolOptions& options, QWidget* parent)
    : OptionPanel("TFS_Rotation", options, parent)
{
    auto* presets = new QHBoxLayout;
    presets->setSpacing(1);
    for (int i = 0; i < int(PresetButtons.size()); ++i) {
        // Counting starts one step up, so button 0 gives 45 degrees and button 6 gives 315; there
        // is no button for 0. The handler reads SE_Angle when clicked, so the box may be created
        // after this loop.
        const int angle = 45 * (i + 1);
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SBUT_Angle%1").arg(angle));
        b->setText(QStringLiteral("%1\u00B0").arg(angle));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, angle] { SE_Angle->setValue(angle); });
        PresetButtons[size_t(i)] = b;
        presets->addWidget(b);
    }
    SE_Angle = new ArrowSpinBox("SE_Angle", 0, 360, options.RotationAngle, this);
    BitBtn1 = new QPushButton(QStringLiteral("Rotate"), this);
    BitBtn1->setObjectName("BitBtn1");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    grid->addLayout(presets, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Rotation Angle"), this), 1, 0);
    grid->addWidget(SE_Angle, 1, 1);
    grid->addWidget(BitBtn1, 1, 2);
    grid->setColumnStretch(3, 1);

    connect(SE_Angle, &QSpinBox::valueChanged, this, [this](int v) { this->options().RotationAngle = v; });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Rotate(); });
}

bool TFS_Rotation::Rotate()
{
    if (!images_ || !images_->HasWorkImage())
        return false;
    bool turned = false;
    {
        // The inner block ends the busy cursor before a message can be shown.
        BusyCursor busy;
        turned = images_->RotateWorkImage(options().RotationAngle);
    }
    if (!turned) {
        Ui::current().message(QStringLiteral("The rotated image would be too large."), MsgIcon::Warning,
                              MsgButtons::Ok, this);
        return false;
    }
    emit rotated();
    return true;
}
