/*
 * Builds a small dialog with one text box for a number and offers two functions that run it. Both
 * create the dialog on the stack, put the unit into the label, run it through Ui and read the text
 * box only after OK. AskScaleBarLength also installs the Refusal callback, which confirm()
 * consults before it lets the dialog close.
 */
#include "drawing/ui/TF_DrawScale.h"

#include "drawing/model/NumberText.h"
#include "platform/Ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr QSize kUsualSize(194, 99);
}

TF_DrawScale::TF_DrawScale(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TF_DrawScale");
    setWindowTitle("Draw Scale");
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button; Escape still rejects the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    LAB_Units = new QLabel("----------------", this);
    LAB_Units->setObjectName("LAB_Units");
    ED_Length = new QLineEdit(this);
    ED_Length->setObjectName("ED_Length");
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtn2");

    auto* prompt = new QHBoxLayout;
    prompt->addWidget(new QLabel("Enter Length of Scale in ", this));
    prompt->addWidget(LAB_Units);
    prompt->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(cancel);
    auto* top = new QVBoxLayout(this);
    // Tight enough for the three rows to fit the dialog's usual size.
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(4);
    top->addLayout(prompt);
    top->addWidget(ED_Length);
    top->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_DrawScale::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Never smaller than its controls need, whatever the fonts: the unit
    // label, the box and the buttons each keep a place of their own.
    top->setSizeConstraint(QLayout::SetMinimumSize);
    resize(kUsualSize);
    // The position is worked out after resize() because it uses half the current width and height.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TF_DrawScale::confirm()
{
    // The callback is optional, and calling an empty std::function would throw. An empty answer
    // from it means the text is accepted.
    if (Refusal) {
        const QString why = Refusal(ED_Length->text());
        if (!why.isEmpty()) {
            Ui::current().message(why, MsgIcon::Error, MsgButtons::Ok, this);
            ED_Length->setFocus();
            ED_Length->selectAll();
            return;
        }
    }
    accept();
}

int TF_DrawScale::length() const { return ParseInteger(ED_Length->text()); }

void TF_DrawScale::showEvent(QShowEvent* event)
{
    // The unit is known now: the usual size, or larger where its text needs it.
    layout()->activate();
    // expandedTo takes the larger value in each direction: a hint of 230 x 90 gives 230 x 99.
    resize(kUsualSize.expandedTo(minimumSizeHint()));
    QDialog::showEvent(event);
    ED_Length->setFocus();
}

int RunDrawScaleDialog(const QString& unitText, QWidget* parent)
{
    TF_DrawScale dialog(parent);
    dialog.LAB_Units->setText(unitText);
    // A caller cannot tell a cancelled dialog from a typed 0 here.
    if (Ui::current().runModal(dialog) != QDialog::Accepted)
        return 0;
    return dialog.length();
}

std::optional<int> AskScaleBarLength(const ScaleBarQuestion& question, QWidget* parent)
{
    TF_DrawScale dialog(parent);
    dialog.LAB_Units->setText(question.unitName);
    dialog.Refusal = question.refusal;
    if (Ui::current().runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    bool ok = false;
    // " 25 " gives 25, while "12.5" or a number beyond int clears ok and ends as if the dialog had
    // been cancelled. A typed 0 is returned as 0.
    const int length = dialog.ED_Length->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(length) : std::nullopt;
}
