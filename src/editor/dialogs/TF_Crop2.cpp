/*
 * Builds a small window of four resize buttons and applies their steps to a bitmap it only
 * borrows. Each button hands a direction of -1, 0 or 1 per side to one shared method, which
 * multiplies it by the spin box value, checks the result and then resizes the bitmap or shows a
 * message. The bitmap changes at once, so OK merely closes the window and takes nothing back.
 */
#include "editor/dialogs/TF_Crop2.h"

#include "platform/Bitmap.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_Crop2::TF_Crop2(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_Crop2");
    setWindowTitle("Croping");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Adjust Size Of Paper:", this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Pixel Increment : ", this));
    SE_Pix = new QSpinBox(this);
    SE_Pix->setObjectName("SE_Pix");
    SE_Pix->setRange(1, 99);
    SE_Pix->setValue(5);
    row->addWidget(SE_Pix);
    layout->addLayout(row);

    auto* grid = new QGridLayout;
    auto button = [&](const char* caption, const char* name, int r, int c, void (TF_Crop2::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default, so without this Enter in the spin box could
        // press a resize button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        grid->addWidget(b, r, c);
    };
    button("Width Decrease", "BUT_WidthDecrease", 0, 0, &TF_Crop2::WidthDecrease);
    button("Width Increase", "BUT_WidthIncrease", 0, 1, &TF_Crop2::WidthIncrease);
    button("Height Decrease", "BUT_HeightDecrease", 1, 0, &TF_Crop2::HeightDecrease);
    button("Height Increase", "BUT_HeightIncrease", 1, 1, &TF_Crop2::HeightIncrease);
    layout->addLayout(grid);

    LAB_Message = new QLabel(this);
    LAB_Message->setObjectName("LAB_Message");
    LAB_Message->setWordWrap(true);
    layout->addWidget(LAB_Message);

    BBUT_OK = new QPushButton("OK", this);
    BBUT_OK->setObjectName("BBUT_OK");
    connect(BBUT_OK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(BBUT_OK, 0, Qt::AlignHCenter);
}

void TF_Crop2::change(int dw, int dh)
{
    if (!plan_)
        return;
    const int step = SE_Pix->value();
    // Worked out in 64 bits so that the sum cannot overflow before it is checked. A plan 3 pixels
    // wide with a step of 5 gives 3 - 5 = -2 and is refused.
    const qint64 w = qint64(plan_->width()) + qint64(dw) * step;
    const qint64 h = qint64(plan_->height()) + qint64(dh) * step;
    if (w < 1 || h < 1) {
        LAB_Message->setText(QStringLiteral("The plan cannot be smaller than 1 pixel."));
        return;
    }
    // A larger plan would be saved and then refused when the drawing is read.
    if (!planlimit::PlanAccepted(w, h)) {
        LAB_Message->setText(QStringLiteral("A plan may have at most %1 pixels a side.").arg(planlimit::MaxPlanSide));
        return;
    }
    // Removes the message of an earlier refused step. The casts to int below rely on both checks
    // having passed.
    LAB_Message->clear();
    plan_->setSize(int(w), int(h));
    if (changed_)
        changed_();
}
