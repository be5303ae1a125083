/*
 * Implements the shared parts of the option panels. Constructors and factory functions set the
 * object name, range and start value before a panel connects to the control, so building a panel
 * sends it no change signals. Qt parents own the created widgets; the returned pointers are for
 * access only.
 */
#include "editor/panels/PanelControls.h"

#include "drawing/model/NumberText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

OptionPanel::OptionPanel(const char* name, ToolOptions& options, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , options_(options)
{
    setObjectName(name);
}

ArrowSpinBox::ArrowSpinBox(const char* name, int minimum, int maximum, int value, QWidget* parent)
    : QSpinBox(parent)
{
    setObjectName(name);
    // The range must be set before the value, which is clamped to the range in force: with the
    // spin box's default of 0 to 99, a value of 150 would become 99.
    setRange(minimum, maximum);
    setValue(value);
    // Read-only applies to the text field alone; stepping still works.
    lineEdit()->setReadOnly(true);
}

RadioGroup::RadioGroup(const char* name, const QString& caption, const QStringList& items, int itemIndex,
                       QWidget* parent)
    : QGroupBox(caption, parent)
    , buttons_(new QButtonGroup(this))
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // The button id is the position in the list, which is what makes checkedId() the item
        // index.
        buttons_->addButton(b, i);
        layout->addWidget(b);
    }
    // Chosen before the connection below, so the start value emits no itemIndexChanged.
    SetItemIndex(itemIndex);
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A change from item 0 to 1 toggles two buttons, 0 off and 1 on. Only the one going on is
        // passed on, so listeners hear of it once.
        if (on)
            emit itemIndexChanged(id);
    });
}

// Gives -1 while no button is checked, as when the start index was out of range.
int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index)
{
    // An index without a button is ignored and the present choice stays.
    if (auto* b = buttons_->button(index))
        b->setChecked(true);
}

QRadioButton* RadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

int RadioGroup::Count() const { return int(buttons_->buttons().size()); }

namespace panelcontrols {

QCheckBox* checkBox(const char* name, const QString& caption, bool checked, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setChecked(checked);
    return c;
}

QSlider* trackBar(const char* name, int minimum, int maximum, int value, QWidget* parent)
{
    auto* t = new QSlider(Qt::Horizontal, parent);
    t->setObjectName(name);
    t->setRange(minimum, maximum);
    t->setValue(value);
    t->setTickPosition(QSlider::TicksBelow);
    return t;
}

QLineEdit* edit(const char* name, const QString& text, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

QString KeepLengthNotNegative(QLineEdit& box)
{
    // "-2" becomes "0.1", while "0" is kept because only values below zero are replaced.
    if (ParseReal(box.text()) < 0)
        box.setText(QStringLiteral("0.1"));
    return box.text();
}

} // namespace panelcontrols
