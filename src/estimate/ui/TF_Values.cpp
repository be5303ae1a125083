/*
 * Edits a set of estimate constants through a tabbed window built from tables of rows. Each
 * control is stored at the index of its constant in ConstantFields(), and that shared index ties
 * together the boxes, the shown texts and the values. ShowConstants copies values to controls and
 * TakeConstants copies them back, while LoadConstants and SaveConstants work between the constants
 * and the file and never touch the controls. So a load is visible only after ShowConstants, and a
 * save writes typed values only after TakeConstants.
 */
#include "estimate/ui/TF_Values.h"

#include "drawing/model/NumberText.h"
#include "estimate/EstimateCategories.h"
#include "platform/Ui.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The distance from the table's start is the index, which requires FindConstantField to point into
// ConstantFields() itself. An unknown name gives -1.
int fieldIndex(const QString& control)
{
    const ConstantField* f = FindConstantField(control);
    return f ? int(f - ConstantFields().data()) : -1;
}

} // namespace

TF_Values::TF_Values(QWidget* parent, EstimateConstants& constants)
    : QDialog(parent), constants_(constants)
{
    setObjectName("TF_Values");
    setWindowTitle("Estimation Constants and Defaults");

    auto* layout = new QVBoxLayout(this);
    PC_Values = new QTabWidget(this);
    PC_Values->setObjectName("PC_Values");
    layout->addWidget(PC_Values);
    buildTabs();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BBUT_Ok = new QPushButton("Ok", this);
    BBUT_Ok->setObjectName("BBUT_Ok");
    BBUT_Ok->setDefault(true);
    BBUT_Save = new QPushButton("Save", this);
    BBUT_Save->setObjectName("BBUT_Save");
    buttons->addWidget(BBUT_Ok);
    buttons->addWidget(BBUT_Save);
    layout->addLayout(buttons);

    connect(BBUT_Ok, &QPushButton::clicked, this, &TF_Values::onOk);
    connect(BBUT_Save, &QPushButton::clicked, this, &TF_Values::onSave);
}

// The rows of all tabs together must name every constant, because ShowConstants and TakeConstants
// use the control of each one without a null check.
void TF_Values::buildTabs()
{
    // "Taxes and Markup", then one tab per category that has constants, in
    // the category table's order and under the category's caption.
    addTab(kRatesTabCaption, RateConstantRows());
    for (const CategoryInfo& c : EstimateCategories())
        if (!c.constants.empty())
            addTab(c.name, c.constants);
}

void TF_Values::addTab(const char* tabCaption, std::span<const ConstantRow> rows)
{
    auto* page = new QWidget(PC_Values);
    auto* form = new QFormLayout(page);
    for (const auto& [control, caption] : rows) {
        const int i = fieldIndex(control);
        Q_ASSERT(i >= 0);
        auto* label = new QLabel(caption, page);
        QWidget* box = nullptr;
        // Just one of the two arrays gets an entry at i; the other stays null there.
        if (ConstantFields()[i].isFlag()) {
            checks_[i] = new QCheckBox(page);
            box = checks_[i];
        } else {
            edits_[i] = new QLineEdit(page);
            box = edits_[i];
        }
        box->setObjectName(control);
        label->setBuddy(box);
        form->addRow(label, box);
    }
    PC_Values->addTab(page, QString::fromLatin1(tabCaption));
}

// Also nullptr for the name of a flag, whose box is found through check().
QLineEdit* TF_Values::edit(const QString& control) const
{
    const int i = fieldIndex(control);
    return i >= 0 ? edits_[i] : nullptr;
}

QCheckBox* TF_Values::check(const QString& control) const
{
    const int i = fieldIndex(control);
    return i >= 0 ? checks_[i] : nullptr;
}

bool TF_Values::LoadConstants()
{
    const ConstantsFileResult r = LoadConstantsFile(fileName_, constants_);
    if (r.ok)
        return true;
    // The wording depends on the values: constants equal to a freshly built set are called
    // built-in, others are said to be kept.
    const QString kept = constants_ == EstimateConstants()
                             ? QString(" The built-in estimate constants are in force.")
                             : QString(" The estimate constants in force are kept.");
    // The message belongs to the parent, as loading does not need this window to be on screen;
    // SaveConstants uses the window itself.
    Ui::current().message(r.message + kept, MsgIcon::Error, MsgButtons::Ok, parentWidget());
    return false;
}

bool TF_Values::SaveConstants()
{
    const ConstantsFileResult r = SaveConstantsFile(fileName_, constants_);
    if (!r.ok)
        Ui::current().message(r.message, MsgIcon::Error, MsgButtons::Ok, this);
    return r.ok;
}

void TF_Values::ShowConstants()
{
    const auto& fields = ConstantFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].isFlag()) {
            checks_[i]->setChecked(fields[i].flag(constants_));
        } else {
            // The exact text put in the box is remembered, so TakeConstants can tell an untouched
            // box from a changed one.
            shownTexts_[i] = FormatReal(fields[i].real(constants_)).trimmed();
            edits_[i]->setText(shownTexts_[i]);
        }
    }
}

void TF_Values::TakeConstants()
{
    const auto& fields = ConstantFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].isFlag()) {
            fields[i].flag(constants_) = checks_[i]->isChecked();
        } else {
            // Only the final text counts: if the user types something else and then restores the
            // shown text, the exact value is kept too.
            const QString text = edits_[i]->text();
            // The box shows two decimals: only a text the user changed is
            // read back, so 0.085 stays 0.085 when its box was not touched.
            if (text != shownTexts_[i])
                fields[i].real(constants_) = ParseReal(text);
        }
    }
    // Until the next ShowConstants the boxes show what is now in force.
    for (size_t i = 0; i < fields.size(); ++i)
        if (!fields[i].isFlag())
            shownTexts_[i] = edits_[i]->text();
}

int TF_Values::EditConstants()
{
    // Replaces whatever was left in the boxes when the window was last closed without taking it.
    ShowConstants();
    PC_Values->setCurrentIndex(0);
    return Ui::current().runModal(*this);
}

// Puts the values in force for this run without writing the file.
void TF_Values::onOk()
{
    TakeConstants();
    accept();
}

void TF_Values::onSave()
{
    // After a failed save the boxes count as shown, so a second try reads again only what has been
    // changed since.
    TakeConstants();
    // The values taken are in force for this run even when the file cannot be
    // written; the window then stays open so the user can try again.
    if (SaveConstants())
        accept();
}
