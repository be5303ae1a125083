/*
 * Shows a drawing's objects and groups as two check lists and turns clicks and buttons into
 * changes of the bound list. Bind hands that list two CheckList adapters, through which its
 * refreshes fill the boxes; the adapters hold back the boxes' signals meanwhile, so that
 * itemChanged stands for the user's own clicks. A typical command runs prepare(), then a change
 * inside edit() that reads selected(), alters the list, refreshes the boxes and restores the
 * choice with select(). Rows count from 0, while GroupNo and the last argument of RefreshListBoxes
 * count from 1.
 */
#include "editor/dialogs/TF_Groups.h"

#include "editor/dialogs/DialogButtons.h"

#include "drawing/model/DrawItem.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/Scale.h"
#include "drawing/model/TakeOff.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TF_Description::TF_Description(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_Description");
    setWindowTitle(QString());
    ED_Description = new QLineEdit(text, this);
    ED_Description->setObjectName("ED_Description");
    const auto [ok, cancel] = MakeOkCancel(*this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Description :", this), 0, 0);
    layout->addWidget(ED_Description, 0, 1, 1, 2);
    layout->addWidget(ok, 1, 1);
    layout->addWidget(cancel, 1, 2);
}

QString TF_Description::Text() const { return ED_Description->text(); }

// A check list of the window, as the object list fills it.
class TF_Groups::CheckList : public CheckListView {
public:
    explicit CheckList(QListWidget& w) : w_(w) {}
    // Run when an entry's text was set again (its object may have changed).
    std::function<void(int index)> entryChanged;
    int Count() const override { return w_.count(); }
    void Clear() override
    {
        // Clearing also drops the current row, so without the blocker currentRowChanged would run
        // showMeasure in the middle of a refill. The box's model is a separate object and still
        // tells the view to redraw.
        QSignalBlocker quiet(&w_);
        w_.clear();
    }
    void Append(const QString& text, bool checked) override
    {
        QSignalBlocker quiet(&w_);
        // Giving the box as parent already inserts the item, so the flags and check state set next
        // are changes to a listed item and would reach objectChecked or groupChecked as clicks if
        // the box were not blocked.
        auto* item = new QListWidgetItem(text, &w_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    void SetEntry(int index, const QString& text, bool checked) override
    {
        // groupChecked refreshes object rows from inside its loop; unblocked, setCheckState would
        // start objectChecked for each of them.
        QSignalBlocker quiet(&w_);
        if (QListWidgetItem* item = w_.item(index)) {
            item->setText(text);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
        // This is a plain callback and not a signal, so it gets through although the box is
        // blocked. It also runs when the index has no entry.
        if (entryChanged)
            entryChanged(index);
    }
    QStringList Entries() const override
    {
        QStringList out;
        for (int i = 0; i < w_.count(); ++i)
            out << w_.item(i)->text();
        return out;
    }
    void ScrollToLast() override { w_.scrollToBottom(); }

private:
    // Borrowed: the window creates the box before the adapter and owns it as a child widget.
    QListWidget& w_;
};

TF_Groups::TF_Groups(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_Groups");
    setWindowTitle("Object List");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(false);

    LB_Objects = new QListWidget(this);
    LB_Objects->setObjectName("LB_Objects");
    LB_Groups = new QListWidget(this);
    LB_Groups->setObjectName("LB_Groups");
    objects_ = std::make_unique<CheckList>(*LB_Objects);
    groups_ = std::make_unique<CheckList>(*LB_Groups);
    connect(LB_Objects, &QListWidget::itemChanged, this, &TF_Groups::objectChecked);
    connect(LB_Groups, &QListWidget::itemChanged, this, &TF_Groups::groupChecked);
    LAB_Measure = new QLabel(this);
    LAB_Measure->setObjectName("LAB_Measure");
    connect(LB_Objects, &QListWidget::currentRowChanged, this, &TF_Groups::showMeasure);
    // A blocked box reports nothing when a row is rewritten, so this callback renews the measure.
    // Rows other than the current one do not show in the label and are passed over.
    objects_->entryChanged = [this](int index) {
        if (index == LB_Objects->currentRow())
            showMeasure();
    };

    auto* arrows = new QVBoxLayout;
    auto arrow = [&](const char* name, Qt::ArrowType type, const QString& hint, void (TF_Groups::*slot)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setArrowType(type);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, slot);
        arrows->addWidget(b);
    };
    arrow("SBUT_ToStart", Qt::UpArrow, "Move Item To Start", &TF_Groups::MoveToStart);
    arrow("SBUT_MoveUp", Qt::UpArrow, "Move Item Up", &TF_Groups::MoveUp);
    arrow("SBUT_MoveDown", Qt::DownArrow, "Move Item Down", &TF_Groups::MoveDown);
    arrow("SBUT_ToEnd", Qt::DownArrow, "Move Item To End", &TF_Groups::MoveToEnd);
    arrows->addStretch();

    auto* buttons = new QGridLayout;
    int n = 0;
    auto button = [&](const char* caption, const char* name, void (TF_Groups::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of these
        // commands, "Delete Item" among them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b, n / 4, n % 4);
        ++n;
    };
    button("Delete Item", "BBUT_DeleteItem", &TF_Groups::DeleteItem);
    button("Modify Item", "BBUT_ModifyItem", &TF_Groups::ModifyItem);
    button("Change Group", "BBUT_ChangeGroup", &TF_Groups::ChangeGroup);
    button("Lock / Unlock Item", "BBUT_LockItem", &TF_Groups::LockItem);
    button("Combine Items", "BBUT_CombineItems", &TF_Groups::CombineItems);
    button("Uncombine Items", "BBUT_UncombineItems", &TF_Groups::UncombineItems);
    button("New Group", "BBUT_NewGroup", &TF_Groups::NewGroup);
    button("Modify Group", "BBUT_ModifyGroup", &TF_Groups::ModifyGroup);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("BBUT_Close");
    connect(close, &QPushButton::clicked, this, &QWidget::hide);

    auto* lists = new QHBoxLayout;
    lists->addWidget(LB_Objects, 3);
    lists->addLayout(arrows);
    lists->addWidget(LB_Groups, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(LAB_Measure);
    layout->addLayout(buttons);
    layout->addWidget(close, 0, Qt::AlignRight);
}

TF_Groups::~TF_Groups()
{
    // The lists go after this window's own parts: nothing of theirs may reach it then.
    disconnect(LB_Objects, nullptr, this, nullptr);
    objects_->entryChanged = nullptr;
    // The list was given raw pointers to the two adapters, which are destroyed with this window,
    // so it has to let go of them first. This calls into the list: a bound list must outlive the
    // window or be unbound with Bind(nullptr) before it goes.
    if (list_)
        list_->SetListViews(nullptr, nullptr);
}

void TF_Groups::Bind(OL_DrawItemList* list)
{
    // The former list is called once more here, so it must still exist when another one is bound.
    if (list_)
        list_->SetListViews(nullptr, nullptr);
    list_ = list;
    objects_->Clear();
    groups_->Clear();
    // The label is emptied by hand because Clear() keeps the box from signalling that its current
    // row is gone.
    LAB_Measure->clear();
    if (!list_)
        return;
    // The views are set before the refresh, which fills them. Its two flags ask for the objects
    // and the groups, and -1, -1 singles out no entry, so both boxes are filled whole.
    list_->SetListViews(objects_.get(), groups_.get());
    list_->RefreshListBoxes(true, true, -1, -1);
    objects_->ScrollToLast();
    groups_->ScrollToLast();
}

void TF_Groups::SelectEntry(int index) { select(index); }

void TF_Groups::showMeasure()
{
    const int index = selected();
    const O_Scale* scale = list_ ? list_->Scale() : nullptr;
    std::optional<AreaMeasure> measure;
    // The measure stays unset without a chosen object or a scale. Hence a set measure implies a
    // scale, and the line below may read its units.
    if (index >= 0 && scale)
        measure = TakeOff::ObjectMeasure(*list_, *scale, index);
    LAB_Measure->setText(measure ? TakeOff::MeasureText(*measure, scale->units() == O_Scale::Imperial) : QString());
}

void TF_Groups::prepare()
{
    if (prepare_)
        prepare_();
}

// Runs change through the editor's edit function, or directly when none is set. The commands pass
// lambdas that capture their locals by reference, so an edit function must run change before it
// returns and must not keep it for later.
void TF_Groups::edit(const QString& what, const std::function<void()>& change)
{
    if (edit_)
        edit_(what, change);
    else
        change();
}

void TF_Groups::changed()
{
    if (changed_)
        changed_();
}

// The row is checked against the list as well as the box, and -1 is returned when no list is
// bound. Callers rely on this: an index of 0 or more means that list_ is set and holds that
// object.
int TF_Groups::selected() const
{
    const int row = LB_Objects->currentRow();
    return list_ && row >= 0 && row < list_->Count() ? row : -1;
}

// An index outside the box, such as the -1 left by an emptied list, is ignored. Moving to another
// row signals currentRowChanged, which brings the measure up to date.
void TF_Groups::select(int index)
{
    if (index >= 0 && index < LB_Objects->count()) {
        LB_Objects->setCurrentRow(index);
        LB_Objects->scrollToItem(LB_Objects->item(index));
    }
}

// Returns nothing when the prompt is cancelled, which differs from an empty name confirmed with
// OK. Names of objects and groups alike are cut to NameChars.
std::optional<QString> TF_Groups::askName(const QString& start)
{
    TF_Description prompt(start, this);
    if (Ui::current().runModal(prompt) != 1)
        return std::nullopt;
    return prompt.Text().left(OL_Group::NameChars);
}

void TF_Groups::objectChecked(QListWidgetItem* item)
{
    if (!list_)
        return;
    prepare();
    edit(QStringLiteral("Visible"), [&] {
        const int index = LB_Objects->row(item);
        OL_DrawItem* object = list_->Item(index);
        if (!object)
            return;
        object->Visible = item->checkState() == Qt::Checked ? 1 : 0;
        // Without a plan, or with an empty bitmap, the flag still changes but there is nothing to
        // paint. Otherwise just the object's own rectangle is repainted.
        if (list_->Plan() && !list_->Plan()->PlanBitmap().isEmpty())
            list_->Repaint(list_->Plan()->PlanBitmap(), object->Bounds());
        changed();
    });
}

void TF_Groups::groupChecked(QListWidgetItem* item)
{
    if (!list_)
        return;
    prepare();
    edit(QStringLiteral("Group Visible"), [&] {
        const int index = LB_Groups->row(item);
        if (index < 0 || index >= int(list_->Groups().size()))
            return;
        const bool visible = item->checkState() == Qt::Checked;
        list_->Group(index).Visible = visible ? 1 : 0;
        QRect dirty;
        for (int i = 0; i < list_->Count(); ++i) {
            OL_DrawItem* object = list_->Item(i);
            // GroupNo is the group's row plus 1, so row 2 matches the objects with GroupNo 3.
            // Objects that already have the wanted state are left out, which keeps them out of the
            // repaint.
            if (object->GroupNo == index + 1 && bool(object->Visible) != visible) {
                object->Visible = visible ? 1 : 0;
                // The bounds add up to one rectangle, so the plan is painted once after the loop
                // and not once per object.
                dirty |= object->Bounds();
                list_->RefreshListBoxes(true, false, -1, i + 1);
            }
        }
        if (!dirty.isEmpty() && list_->Plan())
            list_->Repaint(list_->Plan()->PlanBitmap(), dirty);
        changed();
    });
}

void TF_Groups::MoveToStart()
{
    prepare();
    edit(QStringLiteral("Move To Start"), [&] {
        // The selection is read inside the change, after prepare() has run, so that the index fits
        // the list as it stands by then. The other commands that prepare do the same.
        const int i = selected();
        if (i < 0 || !list_->Plan())
            return;
        const int to = list_->PushToBottom(list_->Plan()->PlanBitmap(), i);
        list_->RefreshListBoxes(true, false, -1, -1);
        // The object has a new index after the move; selecting it there lets a repeated click go
        // on with the same object.
        select(to);
        changed();
    });
}

void TF_Groups::MoveToEnd()
{
    prepare();
    edit(QStringLiteral("Move To End"), [&] {
        const int i = selected();
        if (i < 0 || !list_->Plan())
            return;
        const int to = list_->BringToTop(list_->Plan()->PlanBitmap(), i);
        list_->RefreshListBoxes(true, false, -1, -1);
        select(to);
        changed();
    });
}

void TF_Groups::MoveUp()
{
    prepare();
    edit(QStringLiteral("Move Up"), [&] {
        const int i = selected();
        if (i < 0 || !list_->Plan())
            return;
        const int to = list_->MoveOne(list_->Plan()->PlanBitmap(), i, 2);
        list_->RefreshListBoxes(true, false, -1, -1);
        select(to);
        changed();
    });
}

void TF_Groups::MoveDown()
{
    prepare();
    edit(QStringLiteral("Move Down"), [&] {
        const int i = selected();
        if (i < 0 || !list_->Plan())
            return;
        const int to = list_->MoveOne(list_->Plan()->PlanBitmap(), i, 1);
        list_->RefreshListBoxes(true, false, -1, -1);
        select(to);
        changed();
    });
}

void TF_Groups::DeleteItem()
{
    prepare();
    edit(QStringLiteral("Delete"), [&] {
        const int i = selected();
        if (i < 0 || !list_->Plan())
            return;
        // The scroll position is read before the refill and put back after select(), which scrolls
        // by itself. The box thus stays where the user had it.
        const int scroll = LB_Objects->verticalScrollBar()->value();
        list_->RemoveToUndelete(list_->Plan()->PlanBitmap(), i);
        list_->RefreshListBoxes(true, false, -1, -1);
        // The object that moved up into the gap is chosen next. Deleting row 4 of 5 leaves 4 rows
        // and gives min(4, 3) = 3; deleting the sole object gives -1, which select() ignores.
        select(std::min(i, LB_Objects->count() - 1));
        LB_Objects->verticalScrollBar()->setValue(scroll);
        changed();
    });
}

void TF_Groups::ModifyItem()
{
    const int i = selected();
    if (i < 0)
        return;
    // The name is asked for before edit() starts, so a cancelled prompt never reaches the editor's
    // history. NewGroup and ModifyGroup keep the same order.
    const auto name = askName(list_->Item(i)->ItemName);
    if (!name)
        return;
    edit(QStringLiteral("Modify Object"), [&] {
        list_->Item(i)->ItemName = *name;
        list_->RefreshListBoxes(true, false, -1, i + 1);
        select(i);
    });
}

void TF_Groups::ChangeGroup()
{
    edit(QStringLiteral("Change Group"), [&] {
        const int i = selected();
        const int group = LB_Groups->currentRow();
        if (i < 0 || group < 0 || group >= int(list_->Groups().size()))
            return;
        // The stored number is one above the row: the first group in the box is GroupNo 1.
        list_->Item(i)->GroupNo = group + 1;
        list_->RefreshListBoxes(true, false, -1, i + 1);
        select(i);
    });
}

void TF_Groups::LockItem()
{
    edit(QStringLiteral("Lock"), [&] {
        const int i = selected();
        if (i < 0)
            return;
        list_->ToggleLock(i);
        // Locking leaves the order alone, so refreshing the one entry is enough, named by its
        // number from 1.
        list_->RefreshListBoxes(true, false, -1, i + 1);
        select(i);
    });
}

void TF_Groups::CombineItems()
{
    prepare();
    edit(QStringLiteral("Combine"), [&] {
        const int i = selected();
        // An object is combined with the one after it, so the last has no partner: with three
        // objects, index 2 is turned away.
        if (i < 0 || i + 1 >= list_->Count())
            return;
        if (list_->CombineWithNext(i)) {
            list_->RefreshListBoxes(true, false, -1, -1);
            select(i);
            changed();
        }
    });
}

void TF_Groups::UncombineItems()
{
    prepare();
    edit(QStringLiteral("Uncombine"), [&] {
        const int i = selected();
        if (i < 0)
            return;
        // A false result means that nothing was taken apart, so the boxes and the plan are left as
        // they are.
        if (list_->Uncombine(i)) {
            list_->RefreshListBoxes(true, false, -1, -1);
            select(i);
            changed();
        }
    });
}

void TF_Groups::NewGroup()
{
    if (!list_)
        return;
    const auto name = askName(QString());
    if (!name)
        return;
    edit(QStringLiteral("New Group"), [&] {
        OL_Group group;
        group.Name = *name;
        group.Visible = 1;
        list_->AddGroup(group);
        list_->RefreshListBoxes(false, true, -1, -1);
        // The new group is expected at the end of the refilled box and becomes the current one,
        // ready for "Change Group".
        LB_Groups->setCurrentRow(LB_Groups->count() - 1);
        LB_Groups->scrollToBottom();
    });
}

void TF_Groups::ModifyGroup()
{
    const int g = LB_Groups->currentRow();
    // Besides -1 for no choice, this refuses row 0, so the first group cannot be renamed here.
    if (!list_ || g <= 0 || g >= int(list_->Groups().size()))
        return;
    const auto name = askName(list_->Groups()[size_t(g)].Name);
    if (!name)
        return;
    edit(QStringLiteral("Modify Group"), [&] {
        list_->Group(g).Name = *name;
        list_->RefreshListBoxes(false, true, -1, -1);
        LB_Groups->setCurrentRow(g);
    });
}
