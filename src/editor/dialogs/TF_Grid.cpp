/*
 * Collects the interval text and the scaling choice for a grid, leaving the caller to read both
 * afterwards. Each edit of the interval is passed through GridIntervalAfterEdit; what that returns
 * is put back into the field and decides whether OK can be pressed.
 */
#include "editor/dialogs/TF_Grid.h"

#include "editor/dialogs/DialogButtons.h"

#include "editor/GridCommand.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TF_Grid::TF_Grid(uint8_t units, QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_Grid");
    setWindowTitle("Plot Grid");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    ED_Interval = new QLineEdit("1", this);
    ED_Interval->setObjectName("ED_Interval");
    LAB_Units = new QLabel(GridUnitsText(units), this);
    LAB_Units->setObjectName("LAB_Units");
    CB_Dynamic = new QCheckBox("Scale Dynamicaly", this);
    CB_Dynamic->setObjectName("CB_Dynamic");
    CB_Dynamic->setChecked(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Interval", this), 0, 0);
    fields->addWidget(ED_Interval, 0, 1);
    fields->addWidget(LAB_Units, 0, 2);
    fields->addWidget(CB_Dynamic, 1, 0, 1, 3);

    const DialogButtons pair = MakeOkCancel(*this);
    BBUT_OK = pair.ok;
    BBUT_Cancel = pair.cancel;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BBUT_OK);
    buttons->addWidget(BBUT_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Connected last, since the slot uses BBUT_OK, which must exist by then. The starting text "1"
    // is therefore not passed through the filter.
    connect(ED_Interval, &QLineEdit::textChanged, this, [this] { intervalChanged(); });
}

QString TF_Grid::Interval() const { return ED_Interval->text(); }

bool TF_Grid::Dynamic() const { return CB_Dynamic->isChecked(); }

void TF_Grid::intervalChanged()
{
    const QString kept = GridIntervalAfterEdit(ED_Interval->text());
    if (kept != ED_Interval->text()) {
        // Without the blocker setText would emit textChanged and enter this method again. Note
        // that setText also moves the cursor to the end of the field.
        const QSignalBlocker quiet(ED_Interval);
        ED_Interval->setText(kept);
    }
    // An interval with nothing left in it cannot be accepted.
    BBUT_OK->setEnabled(!kept.isEmpty());
}
