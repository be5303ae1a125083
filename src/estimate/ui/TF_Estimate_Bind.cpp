// The estimate window's copying between the current record and its page,
// the answers to edits, the proposals, the lookup lists and the
// measurements list.
#include "estimate/ui/TF_Estimate.h"

#include "drawing/model/NumberText.h"
#include "estimate/EstimateMeasurements.h"
#include "platform/Ui.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>

namespace {

// Sets a flag while the window writes into its controls, so that their
// change signals are not taken for the user's edits.
class Updating {
public:
    // The old value is saved before the flag is set and put back at the end, so a guard inside
    // another one does not switch the flag off too early.
    explicit Updating(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Updating() { flag_ = was_; }
    Updating(const Updating&) = delete;
    Updating& operator=(const Updating&) = delete;

private:
    bool& flag_;
    bool was_;
};

// A set of radio buttons is found through its container widget, whose "buttonGroup" property holds
// the group. Without that property, or without a control, the result is null.
QButtonGroup* groupOf(QWidget* control)
{
    return control ? qobject_cast<QButtonGroup*>(control->property("buttonGroup").value<QObject*>()) : nullptr;
}

} // namespace

// Null when there is no current record, which is why the callers test the page before using it.
const EditorPage* TF_Estimate::currentPage() const
{
    return state_.Current() ? EditorPageOf(state_.CurrentCode()) : nullptr;
}

// Every kind of control is reduced to one text: a check box gives "1" or "0", a radio group the id
// of its checked button, or "-1" when none is checked. An unknown control gives an empty text.
QString TF_Estimate::fieldText(const EditorField& field) const
{
    QWidget* control = Control(field.control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (QButtonGroup* group = groupOf(control))
        return QString::number(group->checkedId());
    return {};
}

void TF_Estimate::setFieldText(const EditorField& field, const QString& text)
{
    QWidget* control = Control(field.control);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Equal text is not set again, because setText moves the cursor to the end and drops the
        // selection and undo history, which would disturb a user typing in the field.
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->currentText() != text)
            combo->setEditText(text);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        check->setChecked(text == "1");
    } else if (QButtonGroup* group = groupOf(control)) {
        // Text that is not a number converts to 0 and so selects the button with id 0 if there is
        // one. An id without a button leaves the choice unchanged.
        if (QAbstractButton* b = group->button(text.toInt()))
            b->setChecked(true);
    }
}

void TF_Estimate::recordToForm()
{
    const EditorPage* page = currentPage();
    O_EDataType* record = state_.Current();
    if (!page || !record)
        return;
    Updating guard(updating_);
    // The item list of a vendor page belongs to the company of the record
    // shown before: it is filled again for this record's company.
    if (!page->keyCombo2.isEmpty())
        if (auto* items = qobject_cast<QComboBox*>(Control(page->keyCombo2)))
            items->clear();
    // Database fields are filled from the record here only when its prices are typed by hand;
    // otherwise showDatabaseValues fills them after checking the price row.
    const bool byHand = state_.PricesByHand(page->code);
    for (const EditorField& field : page->fields)
        if (field.role == FieldRole::Input || (field.role == FieldRole::Database && byHand))
            setFieldText(field, field.read(*record));
}

void TF_Estimate::formToRecord()
{
    const EditorPage* page = currentPage();
    O_EDataType* record = state_.Current();
    if (!page || !record)
        return;
    const bool byHand = state_.PricesByHand(page->code);
    for (const EditorField& field : page->fields) {
        if (!field.write || !(field.role == FieldRole::Input || (field.role == FieldRole::Database && byHand)))
            continue;
        // A field showing the stored value as it is shown is not taken back:
        // the value keeps its full precision (an actual total read back from
        // its two decimals would change the estimate by a cent).
        const QString text = fieldText(field);
        if (text != field.read(*record) && FieldEntryProblem(field, text).isEmpty())
            field.write(*record, text);
    }
    if (page->code != kSummaryCode)
        O_EstimateData::SetRecordKey(*record);
}

void TF_Estimate::showDatabaseValues()
{
    const EditorPage* page = currentPage();
    O_EDataType* record = state_.Current();
    if (!page || !record)
        return;
    {
        Updating guard(updating_);
        // The keys come from the combos because the record may not hold the new choice yet:
        // inputChanged calls this before the form is read back. A page without a second combo
        // passes an empty text for it.
        const auto keyText = [this](const QString& combo) {
            auto* c = qobject_cast<QComboBox*>(Control(combo));
            return c ? c->currentText() : QString();
        };
        // The refresh can change whether this page is priced by hand, so the state is compared
        // before and after, and the fields are locked or unlocked only on a change.
        const bool byHandBefore = state_.PricesByHand(page->code);
        report(state_.RefreshRowIfChanged(keyText(page->keyCombo1), keyText(page->keyCombo2)));
        if (state_.PricesByHand(page->code) != byHandBefore)
            setDatabaseFieldsEditable();
        // Prices typed by hand stay as typed.
        if (!state_.PricesByHand(page->code))
            for (const EditorField& field : page->fields)
                if (field.role == FieldRole::Database)
                    setFieldText(field, field.read(*record));
    }
    showResults();
}

void TF_Estimate::showResults()
{
    const EditorPage* page = currentPage();
    O_EDataType* record = state_.Current();
    if (!page || !record)
        return;
    {
        Updating guard(updating_);
        for (const EditorField& field : page->fields)
            if (field.role == FieldRole::Result || field.reaction == FieldReaction::ActualTotal)
                setFieldText(field, field.read(*record));
    }
    updatePriceNotice();
}

// The form is read first so that the calculation uses what is on screen, and the results are shown
// last. The summary is calculated by the document, other records by themselves with the document's
// sales tax.
void TF_Estimate::recalculateCurrent()
{
    O_EDataType* record = state_.Current();
    if (!record)
        return;
    formToRecord();
    if (state_.CurrentCode() != kSummaryCode)
        record->Calculate(state_.Document().SalesTaxPercent);
    else
        state_.Document().CalculateSummary();
    showResults();
}

void TF_Estimate::inputChanged(bool reread, bool follow)
{
    O_EDataType* record = state_.Current();
    // Writes made under an Updating guard also raise change signals; stopping here keeps them from
    // starting edit mode or another recalculation.
    if (updating_ || !record)
        return;
    EnterEditMode();
    record->FollowComputed = follow;
    // The price row is read before the recalculation, so a newly chosen item is priced at once and
    // not with the previous item's prices.
    if (reread)
        showDatabaseValues();
    // The whole estimate is recalculated (the current record with it), so the
    // cost and sell price below always match what the page shows.
    RecalculateAllAndShow();
}

void TF_Estimate::fieldEdited(const QString& control)
{
    const EditorPage* page = currentPage();
    if (updating_ || !page)
        return;
    const EditorField* field = page->find(control);
    if (!field)
        return;
    // A hand-typed price counts as an ordinary input, and the price row is not read again for it.
    if (field->role == FieldRole::Database) {
        inputChanged(false, true);
        return;
    }
    switch (field->reaction) {
    case FieldReaction::None:
        break;
    case FieldReaction::Edit:
        inputChanged(false, true);
        break;
    case FieldReaction::ItemChoice:
        inputChanged(true, true);
        if (control == "CB_T6Item")
            proposeQuantities();
        break;
    case FieldReaction::CompanyChoice:
        // The old item is cleared first; otherwise the lookup in inputChanged would pair the new
        // company with an item of the previous one.
        companyChanged(page->keyCombo2);
        inputChanged(true, true);
        proposeQuantities();
        break;
    case FieldReaction::Area:
        // The proposals are written into the form silently, so they come before inputChanged,
        // whose recalculation then counts the area and the proposed quantities together.
        proposeQuantities();
        inputChanged(true, true);
        break;
    case FieldReaction::ActualTotal:
        // A typed total stays in force: the record does not follow its
        // computed total until an input changes again.
        EnterEditMode();
        RecalculateAllAndShow();
        break;
    }
}

void TF_Estimate::fieldLeft(const QString& control)
{
    // The field shows the value actually priced: a text that is not a number
    // shows the 0 it counts as.
    const EditorPage* page = currentPage();
    O_EDataType* record = state_.Current();
    if (updating_ || !page || !record)
        return;
    const EditorField* field = page->find(control);
    if (!field || !field->read || (field->kind != FieldKind::Real && field->kind != FieldKind::Integer))
        return;
    if (field->role == FieldRole::Database && !state_.PricesByHand(page->code))
        return;
    const QString problem = FieldEntryProblem(*field, fieldText(*field));
    {
        Updating guard(updating_);
        setFieldText(*field, field->read(*record));
    }
    // Said after the field shows the kept value again, so that the message
    // taking the focus finds nothing more to take.
    if (!problem.isEmpty())
        Ui::current().message(problem, MsgIcon::Warning, MsgButtons::Ok, this);
}

void TF_Estimate::companyChanged(const QString& itemCombo)
{
    auto* combo = qobject_cast<QComboBox*>(Control(itemCombo));
    if (!combo)
        return;
    Updating guard(updating_);
    // The empty list also makes LoadLookupList fetch the items of the new company the next time
    // the combo gets the focus.
    combo->clear();
    combo->setEditText(QString());
}

void TF_Estimate::proposeQuantities()
{
    const EditorPage* page = currentPage();
    O_EDataType* record = state_.Current();
    if (updating_ || !page || !record)
        return;
    FieldTexts texts;
    for (const EditorField& field : page->fields)
        texts[field.control] = fieldText(field);
    const FieldTexts proposed = ProposeQuantities(page->code, *record, texts);
    Updating guard(updating_);
    for (const auto& [control, text] : proposed)
        if (const EditorField* field = page->find(control))
            setFieldText(*field, text);
}

void TF_Estimate::setDatabaseFieldsEditable()
{
    const EditorPage* page = currentPage();
    if (!page)
        return;
    const bool byHand = state_.PricesByHand(page->code);
    for (const EditorField& field : page->fields)
        if (field.role == FieldRole::Database)
            if (auto* edit = qobject_cast<QLineEdit*>(Control(field.control)))
                edit->setReadOnly(!byHand);
}

void TF_Estimate::LoadLookupList(QComboBox* combo)
{
    const EditorPage* page = currentPage();
    // A filled list is kept as it is, so clearing the combo is the way to have it loaded again.
    if (!combo || combo->count() > 0 || !page)
        return;
    const EditorField* field = page->find(combo->objectName());
    if (!field || (field->kind != FieldKind::Item && field->kind != FieldKind::Company))
        return;
    QString company;
    // On a page with two key combos the first holds the company and the second the item, so items
    // are limited to that company. With one combo the company stays empty.
    if (field->kind == FieldKind::Item && !page->keyCombo2.isEmpty())
        if (auto* c = qobject_cast<QComboBox*>(Control(page->keyCombo1)))
            company = c->currentText();
    QStringList list;
    report(state_.LookupList(page->code, field->kind == FieldKind::Company, company, &list));
    Updating guard(updating_);
    // Saved before the fill, because Qt makes the first entry current when items are added to an
    // empty combo, which would replace the user's text.
    const QString text = combo->currentText();
    combo->addItems(list);
    // No entry is chosen by filling the list: the text typed stays.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// The row numbers are used directly as positions in the trace by the callers, so the list must
// keep the order of the trace's measurements.
std::vector<int> TF_Estimate::selectedMeasurements() const
{
    std::vector<int> rows;
    for (int i = 0; i < LB_Calc->count(); ++i)
        if (LB_Calc->item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

void TF_Estimate::measurementSelectionChanged()
{
    const MeasurementSum sum = SumMeasurements(state_.Measurements(), selectedMeasurements());
    ED_Perimiter->setText(FormatReal(sum.perimeter));
    ED_PerimiterUnits->setText(sum.perimeterUnit);
    ED_Area->setText(FormatReal(sum.area));
    ED_AreaUnits->setText(sum.areaUnit);
}

void TF_Estimate::DropMeasurements(const QString& control)
{
    const EditorPage* page = currentPage();
    const EditorField* field = page ? page->find(control) : nullptr;
    if (!field || !field->dropTarget)
        return;
    EnterEditMode();
    const bool length = control == QLatin1String("ED_T13TraceArea");
    const long double value = DroppedMeasure(state_.Measurements(), selectedMeasurements(), length);
    {
        Updating guard(updating_);
        setFieldText(*field, FormatReal(value));
    }
    proposeQuantities();
    inputChanged(true, true);
    // A metric drawing's measure became the page's feet: say what it was.
    const QString note = DroppedMeasureNote(state_.Measurements(), selectedMeasurements(), length);
    if (note.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(note);
}

void TF_Estimate::UseMeasurements()
{
    const EditorPage* page = currentPage();
    // The measured area the user was last in on this page, else its first.
    const EditorField* target = page ? page->find(lastDropTarget_) : nullptr;
    if (target && !target->dropTarget)
        target = nullptr;
    if (page)
        for (const EditorField& field : page->fields)
            if (field.dropTarget && !target)
                target = &field;
    if (!target) {
        Ui::current().message("Show a record whose page takes a measured area or length, then use the measurement.",
                              MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    if (LB_Calc->selectedItems().isEmpty()) {
        Ui::current().message("Select the measurements to use in the list first.", MsgIcon::Information,
                              MsgButtons::Ok, this);
        return;
    }
    DropMeasurements(target->control);
}

bool TF_Estimate::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
        // The list is filled before the combo sees the event; returning false then lets the combo
        // handle it normally, so a click opens a list that is already loaded.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            LoadLookupList(combo);
        return false;
    }
    // Only the measurements list may be dropped on a trace-area edit.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so this cast holds for both event types.
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (e->source() == LB_Calc)
            e->acceptProposedAction();
        else
            e->ignore();
        // Returning true keeps the event from the edit, which would otherwise accept dragged text
        // itself, for example from another program.
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (e->source() == LB_Calc && widget) {
            e->acceptProposedAction();
            DropMeasurements(widget->objectName());
        } else {
            e->ignore();
        }
        return true;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}
