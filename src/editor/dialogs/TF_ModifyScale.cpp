/*
 * Wraps one spin box that starts at the current N and is read back through ScaleN.
 */
#include "editor/dialogs/TF_ModifyScale.h"

#include "editor/dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TF_ModifyScale::TF_ModifyScale(int current, QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_ModifyScale");
    setWindowTitle("Modify Scale");

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("1", this));
    row->addWidget(new QLabel(":", this));
    SE_ScaleB = new QSpinBox(this);
    SE_ScaleB->setObjectName("SE_ScaleB");
    // The range must come before the value: a spin box starts with 0 to 99 and clamps, so 250
    // would become 99. With this range a current value of 0 shows as 1.
    SE_ScaleB->setRange(1, MaxN);
    SE_ScaleB->setValue(current);
    row->addWidget(SE_ScaleB);

    const auto [ok, cancel] = MakeOkCancel(*this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

int TF_ModifyScale::ScaleN() const { return SE_ScaleB->value(); }
