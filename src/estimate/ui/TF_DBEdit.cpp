/*
 * Runs a dialog that edits one price table at a time through a live model. ChooseTable drops the
 * old model, loads the new one and lays out the grid; edits then wait in the model until
 * PostPending writes them. Whatever leaves a changed row or the table goes through PostPending
 * first and stops, or returns to the row, when the post is refused. pendingRow_ remembers the
 * changed row, and moving_ keeps the grid's own row moves from starting another post.
 */
#include "estimate/ui/TF_DBEdit.h"

#include "estimate/EstimateCategories.h"
#include "estimate/EstimateDatabase.h"
#include "estimate/PriceCsv.h"
#include "estimate/PriceTableModel.h"
#include "platform/Captions.h"
#include "platform/Ui.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The company column's editor: an editable drop-down of the companies
// already in the table, so the user picks one or types a new one.
class CompanyPickList : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Refilled by fillPickList; an editor copies the list when it opens, so a refill shows up in
    // the next editor.
    QStringList items;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName("PickList");
        box->setEditable(true);
        // Typed text stays out of the drop-down itself; a new company enters items only when the
        // table is queried again after a post.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // On an editable box this sets the text even when the value is not among the items, so an
        // unlisted company survives opening the editor.
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

namespace {

// The choices of CB_Tables: every category in code order, the summary
// ("Miscellaneous") last.
const std::vector<const CategoryInfo*>& Entries()
{
    // Built once and kept as pointers, so the categories must stay where they are for as long as
    // the program runs. The position in this list is the index in CB_Tables and the value of
    // entry_.
    static const std::vector<const CategoryInfo*> entries = [] {
        std::vector<const CategoryInfo*> out;
        for (const CategoryInfo& c : EstimateCategories())
            if (c.code != kSummaryCode)
                out.push_back(&c);
        out.push_back(FindCategory(kSummaryCode));
        return out;
    }();
    return entries;
}

} // namespace

// The directory is cut to its first 100 characters, and the database gets the cut text: directory_
// is declared before database_ and is therefore ready when database_ is made. The database is
// opened in ChooseTable, so a failure is reported there.
TF_DBEdit::TF_DBEdit(const QString& directory, QWidget* parent)
    : QDialog(parent), directory_(directory.left(100)),
      database_(std::make_unique<EstimateDatabase>(directory_, EstimateDatabase::Mode::ReadWrite))
{
    setObjectName("TF_DBEdit");
    setWindowTitle(ComposeShortCaption("Estimate DataBase Editor"));
    buildWindow();
}

TF_DBEdit::~TF_DBEdit()
{
    // The grid is a child widget and is destroyed by the base class after this class's members, so
    // it must let go of the model before the model is freed.
    DBG_Table->setModel(nullptr);
    model_.reset();
}

void TF_DBEdit::buildWindow()
{
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    QMenu* control = menuBar->addMenu("Control");
    control->setObjectName("Control1");
    Refresh1 = control->addAction("Refresh");
    Refresh1->setObjectName("Refresh1");
    Close1 = control->addAction("Return to VEK Manager");
    Close1->setObjectName("Close1");
    connect(Refresh1, &QAction::triggered, this, [this] {
        // Choosing the same entry again posts a changed row and rebuilds the model from the
        // database. Before the first choice entry_ is -1 and nothing happens.
        if (entry_ >= 0)
            ChooseTable(entry_);
    });
    connect(Close1, &QAction::triggered, this, &QWidget::close);
    QMenu* priceList = menuBar->addMenu("Price List");
    priceList->setObjectName("PriceList1");
    ExportCsv1 = priceList->addAction("Export to CSV...");
    ExportCsv1->setObjectName("ExportCsv1");
    ImportCsv1 = priceList->addAction("Import from CSV...");
    ImportCsv1->setObjectName("ImportCsv1");
    connect(ExportCsv1, &QAction::triggered, this, &TF_DBEdit::ExportCsv);
    connect(ImportCsv1, &QAction::triggered, this, &TF_DBEdit::ImportCsv);
    layout->setMenuBar(menuBar);

    CB_Tables = new QComboBox(this);
    CB_Tables->setObjectName("CB_Tables");
    CB_Tables->setEditable(false);
    for (const CategoryInfo* c : Entries())
        CB_Tables->addItem(QString::fromLatin1(c->name));
    // No table is chosen at the start, in step with entry_ being -1.
    CB_Tables->setCurrentIndex(-1);
    // The activated signal comes from the user's choice alone, also when the same entry is picked
    // again; setting the index from code does not raise it.
    connect(CB_Tables, &QComboBox::activated, this, &TF_DBEdit::ChooseTable);
    layout->addWidget(CB_Tables);

    buildNavigator();
    layout->addWidget(DBNavigator1);

    DBG_Table = new QTableView(this);
    DBG_Table->setObjectName("DBG_Table");
    DBG_Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBG_Table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid owns the delegate as its parent; setting it on a column does not pass ownership.
    // ChooseTable puts it on the company column and takes it off again.
    pickList_ = new CompanyPickList(DBG_Table);
    layout->addWidget(DBG_Table, 1);

    MEM_Info = new QPlainTextEdit(this);
    MEM_Info->setObjectName("MEM_Info");
    MEM_Info->setReadOnly(true);
    MEM_Info->setMaximumHeight(90);
    layout->addWidget(MEM_Info);
}

void TF_DBEdit::buildNavigator()
{
    DBNavigator1 = new QWidget(this);
    DBNavigator1->setObjectName("DBNavigator1");
    auto* row = new QHBoxLayout(DBNavigator1);
    row->setContentsMargins(0, 0, 0, 0);
    struct Button {
        const char* name;
        const char* text;
        const char* hint;
    };
    // The order must match NavButton, because navButton uses the enum value as an index into nav_:
    // Delete is 5 and finds the sixth button, NB_Delete.
    static const Button buttons[] = {
        {"NB_First", "|<", "First record"},   {"NB_Prior", "<", "Prior record"},
        {"NB_Next", ">", "Next record"},      {"NB_Last", ">|", "Last record"},
        {"NB_Insert", "+", "Insert record"},  {"NB_Delete", "-", "Delete record"},
        {"NB_Post", "\u2713", "Post edit"},   {"NB_Cancel", "x", "Cancel edit"},
    };
    for (const Button& b : buttons) {
        auto* button = new QToolButton(DBNavigator1);
        button->setObjectName(b.name);
        button->setText(QString::fromUtf8(b.text));
        button->setToolTip(b.hint);
        row->addWidget(button);
        nav_.push_back(button);
    }
    row->addStretch(1);

    // Gives -1 when the grid has no current cell. Next then asks for row 0, and Prior for max(0,
    // -2), which is row 0 too.
    const auto current = [this] { return DBG_Table->currentIndex().isValid() ? DBG_Table->currentIndex().row() : -1; };
    connect(navButton(NavButton::First), &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(navButton(NavButton::Prior), &QToolButton::clicked, this,
            [this, current] { moveTo(std::max(0, current() - 1)); });
    // May ask for one row past the end; moveTo clamps it, so with 5 rows Next on row 4 stays on
    // row 4.
    connect(navButton(NavButton::Next), &QToolButton::clicked, this, [this, current] { moveTo(current() + 1); });
    connect(navButton(NavButton::Last), &QToolButton::clicked, this, [this] {
        if (!model_)
            return;
        // The model may load its rows in batches, and rowCount counts the loaded ones. Without
        // fetching the rest, "last" could be the end of the first batch.
        while (model_->canFetchMore())
            model_->fetchMore();
        moveTo(model_->rowCount() - 1);
    });
    connect(navButton(NavButton::Insert), &QToolButton::clicked, this, &TF_DBEdit::insertRow);
    connect(navButton(NavButton::Delete), &QToolButton::clicked, this, &TF_DBEdit::deleteRow);
    connect(navButton(NavButton::Post), &QToolButton::clicked, this, [this] { PostPending(); });
    connect(navButton(NavButton::Cancel), &QToolButton::clicked, this, &TF_DBEdit::CancelPending);
}

QString TF_DBEdit::tableName() const
{
    // An entry is chosen even when its table failed to open, so a name here does not mean that
    // there is a model.
    if (entry_ < 0)
        return {};
    return QString::fromLatin1(Entries()[size_t(entry_)]->table);
}

QSqlTableModel* TF_DBEdit::QU_EstimateData() const { return model_.get(); }

QStringList TF_DBEdit::GridTitles() const
{
    QStringList titles;
    if (!model_)
        return titles;
    for (int c : gridColumns_)
        titles << model_->headerData(c, Qt::Horizontal).toString();
    return titles;
}

int TF_DBEdit::ModelColumn(int gridColumn) const
{
    // Gives -1 for a column the grid does not have, also while no table is loaded; callers test
    // for it or raise it to 0.
    return gridColumn >= 0 && size_t(gridColumn) < gridColumns_.size() ? gridColumns_[size_t(gridColumn)] : -1;
}

QStringList TF_DBEdit::PickList() const { return pickList_->items; }

// Switches the grid to another entry, or reloads the same one. model_ is left null when the entry
// has no table or the table cannot be read, and the other methods take that as nothing to edit.
void TF_DBEdit::ChooseTable(int entry)
{
    if (entry < 0 || size_t(entry) >= Entries().size())
        return;
    // A changed row of the table shown is posted first; when the table
    // refuses it, the user stays on it to mend or cancel it.
    if (!PostPending()) {
        // The box already shows the user's new choice, so it is set back to the table that stays
        // open.
        const QSignalBlocker block(CB_Tables);
        CB_Tables->setCurrentIndex(entry_);
        return;
    }
    entry_ = entry;
    {
        const QSignalBlocker block(CB_Tables);
        // Refresh and the import call this method directly, so the box is brought in step here as
        // well.
        CB_Tables->setCurrentIndex(entry);
    }

    // The view keeps column delegates by number across models, so a company list left behind would
    // open on an unrelated column of the next table. This must come before gridColumns_ is
    // cleared, since ModelColumn reads it.
    if (model_ && ModelColumn(0) >= 0)
        DBG_Table->setItemDelegateForColumn(ModelColumn(0), nullptr);
    // The view is detached before the model it shows is destroyed.
    DBG_Table->setModel(nullptr);
    model_.reset();
    gridColumns_.clear();
    pickList_->items.clear();
    pendingRow_ = -1;
    MEM_Info->clear();

    const CategoryInfo& e = *Entries()[size_t(entry)];
    if (e.hasTable()) {
        if (!database_->Open()) {
            Ui::current().message(QStringLiteral("The estimate database table \"%1\" cannot be opened.\n%2")
                                      .arg(QLatin1String(e.table), database_->LastError()),
                                  MsgIcon::Error, MsgButtons::Ok, this);
        } else {
            // The model stays in a local until select succeeds, so model_ never holds a table that
            // failed to load. The entry's table must be known to FindPriceTable, whose result is
            // dereferenced unchecked.
            auto model = std::make_unique<PriceTableModel>(*database_, *FindPriceTable(QLatin1String(e.table)));
            if (!model->select()) {
                Ui::current().message(QStringLiteral("The estimate database table \"%1\" cannot be opened.\n%2")
                                          .arg(QLatin1String(e.table), model->lastError().text()),
                                      MsgIcon::Error, MsgButtons::Ok, this);
            } else {
                model_ = std::move(model);
            }
        }
    }

    if (model_) {
        DBG_Table->setModel(model_.get());
        QHeaderView* header = DBG_Table->horizontalHeader();
        const QSqlRecord record = model_->record();
        // Every column starts hidden, and the loop below reveals those listed for the category;
        // columns left out, or listed but absent from the table, do not appear.
        for (int c = 0; c < record.count(); ++c)
            DBG_Table->setColumnHidden(c, true);
        for (const PriceColumn& g : e.priceColumns) {
            const int c = record.indexOf(QLatin1String(g.name));  // not case-sensitive
            if (c < 0)
                continue;
            DBG_Table->setColumnHidden(c, false);
            model_->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(g.title));
            // Moves the column to the next free place from the left. If the listed columns are 3
            // and then 1 of four, the order goes from 0,1,2,3 to 3,0,1,2 and then 3,1,0,2;
            // gridColumns_ becomes {3, 1}, so ModelColumn(0) is 3. Model column numbers themselves
            // do not change.
            header->moveSection(header->visualIndex(c), int(gridColumns_.size()));
            gridColumns_.push_back(c);
            if (g.width > 0)
                DBG_Table->setColumnWidth(c, g.width);
        }

        // Connected after the headers are set and the rows are loaded, so it records later edits.
        // The connection goes away with the model, which is why a switch of table disconnects
        // nothing.
        connect(model_.get(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft) { pendingRow_ = topLeft.row(); });
        // The view makes a new selection model in setModel, so this has to be connected again for
        // each table and only after that call.
        connect(DBG_Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TF_DBEdit::onCurrentRowChanged);
        // The pick list applies to the first grid column only, and only for categories that have a
        // company query.
        if (!CompanyPickListQuery(e).isEmpty() && ModelColumn(0) >= 0) {
            fillPickList(CompanyPickListQuery(e));
            DBG_Table->setItemDelegateForColumn(ModelColumn(0), pickList_);
        }
    }
    // The notes belong to the category, not to its rows, and are shown even when there is no table
    // or it could not be opened.
    QStringList notes;
    for (const char* note : e.notes)
        notes << QString::fromLatin1(note);
    MEM_Info->setPlainText(notes.join('\n'));
}

void TF_DBEdit::fillPickList(const QString& query)
{
    // Cleared before the query runs, so a failed query leaves an empty list and not the companies
    // of an earlier table.
    pickList_->items.clear();
    QSqlQuery q(database_->Connection());
    if (!q.exec(query))
        return;  // the grid still works; the user types the company
    while (q.next())
        pickList_->items << q.value(0).toString();
}

// Drops every unposted change, row by row from the last: the model's own
// revertAll trips over an inserted row in this Qt version.
static void RevertRows(QSqlTableModel& model)
{
    // Reverting an inserted row removes it and moves the later rows up by one. Going backwards
    // keeps the numbers of the rows still to be visited valid.
    for (int r = model.rowCount() - 1; r >= 0; --r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            if (model.isDirty(model.index(r, c))) {
                model.revertRow(r);
                // One revert covers the whole row, and r may name a different row afterwards, so
                // the column scan must end here.
                break;
            }
        }
    }
}

bool TF_DBEdit::rowIsEmpty(int row) const
{
    // A field counts as empty when it is null or its text is empty; a numeric 0 has the text "0"
    // and makes the row count as filled.
    const QSqlRecord r = model_->record(row);
    for (int c = 0; c < r.count(); ++c)
        if (!r.isNull(c) && !r.value(c).toString().isEmpty())
            return false;
    return true;
}

// Returns true when nothing is left unposted: there was no change, an empty row was dropped, or
// the post succeeded. On false the caller must give up what it was about to do.
bool TF_DBEdit::PostPending()
{
    if (!model_ || !model_->isDirty())
        return true;
    // Posting and reverting move the grid's current row; that move must not
    // post again while the model is busy.
    const QScopedValueRollback<bool> busy(moving_, true);
    // An inserted row the user left empty is dropped, not posted.
    if (pendingRow_ < 0 && model_->rowCount() > 0) {
        // No row was recorded although the model has changes, so the first one changed in column 0
        // is looked up; the test for an empty row needs its number.
        for (int r = 0; r < model_->rowCount(); ++r)
            if (model_->isDirty(model_->index(r, 0))) {
                pendingRow_ = r;
                break;
            }
    }
    // The range is checked because the row count may have changed since the number was recorded.
    if (pendingRow_ >= 0 && pendingRow_ < model_->rowCount() && rowIsEmpty(pendingRow_)) {
        RevertRows(*model_);
        pendingRow_ = -1;
        return true;
    }
    switch (model_->Post()) {
    case PriceTableModel::PostResult::Posted:
        break;
    case PriceTableModel::PostResult::Conflict:
        // Nothing is pending any more: the rows now show the other change.
        pendingRow_ = -1;
        Ui::current().message(model_->PostError(), MsgIcon::Warning, MsgButtons::Ok, this);
        return false;
    // pendingRow_ is kept here, unlike after a conflict, so onCurrentRowChanged can bring the user
    // back to the refused row.
    case PriceTableModel::PostResult::Failed:
        Ui::current().message(
            QStringLiteral("The row cannot be saved in table \"%1\".\n%2").arg(tableName(), model_->PostError()),
            MsgIcon::Error, MsgButtons::Ok, this);
        return false;
    }
    pendingRow_ = -1;
    // The companies typed so far join the pick list.
    const QString pickList = CompanyPickListQuery(*Entries()[size_t(entry_)]);
    if (!pickList.isEmpty())
        fillPickList(pickList);
    return true;
}

void TF_DBEdit::CancelPending()
{
    // Reverting can move the current row, and that move must not post the very changes being
    // dropped.
    const QScopedValueRollback<bool> busy(moving_, true);
    if (model_)
        RevertRows(*model_);
    pendingRow_ = -1;
}

// Sets the grid's current cell and so sets off onCurrentRowChanged, which posts a changed row
// before the move stands. The column is kept; without a current cell the first grid column is
// used.
void TF_DBEdit::moveTo(int row)
{
    if (!model_ || model_->rowCount() == 0)
        return;
    row = std::clamp(row, 0, model_->rowCount() - 1);
    const int column = DBG_Table->currentIndex().isValid() ? DBG_Table->currentIndex().column() : ModelColumn(0);
    DBG_Table->setCurrentIndex(model_->index(row, std::max(column, 0)));
}

void TF_DBEdit::onCurrentRowChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Leaves at once for moves the editor makes itself, for a move within the row, and when there
    // is nothing to post.
    if (moving_ || !model_ || !previous.isValid() || current.row() == previous.row() || !model_->isDirty())
        return;
    // Taken as plain numbers because the reload after a post can invalidate the indexes.
    const int target = current.row();
    const int column = current.column();
    const bool posted = PostPending();
    // PostPending has restored moving_ by now, so it is set again for the move made below.
    const QScopedValueRollback<bool> busy(moving_, true);
    if (posted) {
        // Posting reloads the rows; the user lands on the row chosen.
        if (model_->rowCount() > 0)
            DBG_Table->setCurrentIndex(model_->index(std::clamp(target, 0, model_->rowCount() - 1), column));
    } else if (pendingRow_ >= 0 && pendingRow_ < model_->rowCount()) {
        // Reached when the table refused the row. After a conflict pendingRow_ is -1, and the grid
        // is left where it stands.
        DBG_Table->setCurrentIndex(model_->index(pendingRow_, previous.column()));
    }
}

void TF_DBEdit::insertRow()
{
    // Posting first means the new row does not join another unposted one, and the row number below
    // is read after any reload.
    if (!model_ || !PostPending())
        return;
    const int row = DBG_Table->currentIndex().isValid() ? DBG_Table->currentIndex().row() : 0;
    if (!model_->insertRow(row))
        return;
    pendingRow_ = row;
    // Without this, moving to the new row would count as leaving a changed one, and PostPending
    // would drop the row because it is still empty.
    const QScopedValueRollback<bool> busy(moving_, true);
    DBG_Table->setCurrentIndex(model_->index(row, std::max(ModelColumn(0), 0)));
}

void TF_DBEdit::deleteRow()
{
    if (!model_ || !DBG_Table->currentIndex().isValid())
        return;
    if (Ui::current().message("Delete record?", MsgIcon::Confirmation, MsgButtons::OkCancel, this) != MsgResult::Ok)
        return;
    const int row = DBG_Table->currentIndex().row();
    // The question comes first in either case, but the changed row itself is reverted without a
    // post to the table.
    if (model_->isDirty() && row == pendingRow_) {
        CancelPending();  // an unposted row is simply dropped
        return;
    }
    if (!PostPending())
        return;
    const QScopedValueRollback<bool> busy(moving_, true);
    // removeRow marks the deletion in the model and Post writes it. If either fails the mark is
    // reverted, so the row is back in the grid; a conflict needs no revert, as the rows then
    // already show the other change.
    if (!model_->removeRow(row)) {
        RevertRows(*model_);
    } else if (const auto result = model_->Post(); result == PriceTableModel::PostResult::Conflict) {
        Ui::current().message(model_->PostError(), MsgIcon::Warning, MsgButtons::Ok, this);
    } else if (result == PriceTableModel::PostResult::Failed) {
        Ui::current().message(QStringLiteral("The row cannot be deleted from table \"%1\".\n%2")
                                  .arg(tableName(), model_->PostError()),
                              MsgIcon::Error, MsgButtons::Ok, this);
        RevertRows(*model_);
    }
    pendingRow_ = -1;
}

namespace {

FileDialogRequest csvDialog(QWidget* parent, const QString& title, const QString& table)
{
    // Shared by export and import; the suggested file name is the table's name with ".csv" added.
    return {.parent = parent,
            .title = title,
            .defaultSuffix = QStringLiteral("csv"),
            .filter = QStringLiteral("CSV File (*.csv)"),
            .fileName = table + ".csv"};
}

} // namespace

void TF_DBEdit::ExportCsv()
{
    if (!model_) {
        Ui::current().message("Choose a price table first.", MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    // The export is given the database and not the grid's model, so a changed row has to be in the
    // table first.
    if (!PostPending())
        return;
    FileDialogRequest dialog = csvDialog(this, "Export Price Table", tableName());
    dialog.promptOverwrite = true;
    const auto name = Ui::current().saveFile(dialog);
    // The user closed the dialog without a file; nothing is exported or reported.
    if (!name)
        return;
    const PriceCsvResult result = ExportPriceTable(*database_, model_->Table(), *name);
    if (!result) {
        Ui::current().message(result.message, MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    Ui::current().message(QStringLiteral("%1 rows of table \"%2\" were exported.").arg(result.rows).arg(tableName()),
                          MsgIcon::Information, MsgButtons::Ok, this);
}

void TF_DBEdit::ImportCsv()
{
    if (!model_) {
        Ui::current().message("Choose a price table first.", MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    // A pending row is settled before the import, since the grid is rebuilt afterwards and could
    // not keep it.
    if (!PostPending())
        return;
    const auto name = Ui::current().openFile(csvDialog(this, "Import Price Table", tableName()));
    if (!name)
        return;
    const PriceCsvResult result = ImportPriceTable(*database_, model_->Table(), *name, false);
    if (!result) {
        Ui::current().message(result.message, MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    // Replaces model_ with a new model, so no pointer to the old one may be used after this call.
    // A failed import returns earlier and leaves the grid as it is.
    ChooseTable(entry_);  // the grid shows the imported rows
    Ui::current().message(QStringLiteral("Table \"%1\": %2 rows inserted, %3 updated.")
                              .arg(tableName())
                              .arg(result.inserted)
                              .arg(result.updated),
                          MsgIcon::Information, MsgButtons::Ok, this);
}

// Closing the window also ends up here, because QDialog turns a close event into reject. Returning
// without calling the base method keeps the editor open.
void TF_DBEdit::reject()
{
    if (Ui::current().message("Return to VEK Manager?", MsgIcon::Confirmation, MsgButtons::YesNo, this) !=
        MsgResult::Yes)
        return;
    // An open cell editor hands its text to the row as it loses the focus.
    DBG_Table->setFocus();
    // A refused row keeps the editor open, so the user can correct or cancel it.
    if (!PostPending())
        return;
    QDialog::reject();
}

void EditEstimateDatabase(QWidget* manager, const QString& directory)
{
    std::unique_ptr<TF_DBEdit> editor;
    {
        // The hourglass ends with this block, before the modal run starts.
        BusyCursor busy;
        editor = std::make_unique<TF_DBEdit>(directory, manager);
        editor->setWindowState(Qt::WindowMaximized);
    }
    if (manager)
        manager->hide();
    Ui::current().runModal(*editor);
    // Reached once the modal run has ended; the editor itself is freed when the function returns.
    if (manager)
        manager->show();
}
