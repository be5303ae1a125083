#include "estimate/ui/TF_DBEdit.h"

#include "estimate/EstimateDatabase.h"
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

    QStringList items;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName("PickList");
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

namespace {

struct GridColumn {
    const char* column;
    const char* title;
};

// One entry of the table choice: the table, its columns under their grid
// titles, the column widths, the notes and the company pick list query.
struct TableEntry {
    const char* caption;
    const char* table;  // nullptr: the category needs no data
    std::vector<GridColumn> columns;
    std::vector<std::pair<int, int>> widths;  // grid column, pixels
    QStringList notes;
    const char* pickListQuery;
};

const std::vector<GridColumn> kPlantGrid = {
    {"item", "Item"}, {"quantityA", "QuantityA"}, {"quantityB", "QuantityB"}, {"quantityC", "QuantityC"}};
const QStringList kNoData = {"No Data Required"};

const std::vector<TableEntry>& Entries()
{
    static const std::vector<TableEntry> entries = {
        {"Ground Covers / Grasses / Vines / Ferns", "Type1", kPlantGrid, {{0, 300}},
         {"QuantityA ($) = 1 to 25", "QuantityB ($) = 26 to 99", "QuantityC ($) = 100 Plus"}, nullptr},
        {"Deciduous Shrubs / Evergreens / Broadleaf Evergreens / Topiary", "Type2", kPlantGrid, {{0, 300}},
         {"QuantityA ($) = 1 to 9", "QuantityB ($) = 10 to 29", "QuantityC ($) = 30 Plus"}, nullptr},
        {"Deciduous Trees / Conifers", "Type3", kPlantGrid, {{0, 300}},
         {"QuantityA ($) = 1 to 9", "QuantityB ($) = 10 to 29", "QuantityC ($) = 30 Plus"}, nullptr},
        {"Flagstones Dimentional and 5-Point Random", "Type4",
         {{"item", "Item"}, {"Cost", "Cost"}, {"DeliveryCost", "DelieveryCost"}}, {{0, 300}}, {}, nullptr},
        {"Stock / Inventory / Specimen Plants", nullptr, {}, {}, kNoData, nullptr},
        {"Pavers (Dual Component)", "Type6",
         {{"company", "Company"}, {"item", "Item"}, {"cost", "Cost"}, {"deliverycost", "DeliveryCost"},
          {"Bundles", "Bundles"}, {"Sections", "Sections"}},
         {{0, 150}, {1, 150}}, {"Areas in Square Feet"}, "Select Distinct Company as Company from type6"},
        {"Pavers (Multi Component)", "Type7",
         {{"company", "Company"}, {"item", "Item"}, {"cost", "Cost"}, {"deliverycost", "DeliveryCost"},
          {"SquareBundles", "SquareBun"}, {"SquareSections", "SquareSec"}, {"RectangleBundles", "RectangleBun"},
          {"RectangleSections", "RectangleSec"}, {"TwinkiBundles", "LargeBun"}, {"TwinkiSections", "LargeSec"},
          {"CircleBundles", "CircleBun"}},
         {{0, 150}, {1, 150}}, {"Areas in Square Feet", "- Bun - Bundles", "- Sec - Sections"},
         "Select Distinct Company as Company from type7"},
        {"Decorative Slabs", "Type8",
         {{"item", "Item"}, {"cost", "Cost"}, {"deliverycost", "DeliveryCost"}, {"AreaPer", "Area"}},
         {{0, 300}}, {"Areas in Square Feet"}, nullptr},
        {"Sod / Seed", "Type9",
         {{"item", "Item"}, {"ItemType", "Type"}, {"cost", "Cost"}, {"deliverycost", "DeliveryCost"}},
         {{0, 300}}, {"Type :", "  1 = sod", "  2 = seed"}, nullptr},
        {"General", nullptr, {}, {}, kNoData, nullptr},
        {"Site Preparation", nullptr, {}, {}, kNoData, nullptr},
        {"Perennials / Fruits / Water Plants / Roses", "Type12",
         {{"item", "Item"}, {"cost", "Cost"}, {"Colour", "Colour"}, {"Bloom", "Bloom"}, {"SunShade", "SunShade"},
          {"Hgt", "Height"}, {"info", "Description"}},
         {{0, 300}, {2, 80}, {3, 80}, {4, 80}, {5, 80}}, {}, nullptr},
        {"Precast", "Type13",
         {{"company", "Company"}, {"item", "Item"}, {"cost", "Cost"}, {"deliverycost", "DeliveryCost"},
          {"StraightBundles", "StraightBun"}, {"Straightdbl", "StraightDbl"}, {"TaperBundles", "TaperBun"},
          {"TaperDbl", "TaperDbl"}, {"CornerSingle", "CornerDbl"}, {"Caps4Dbl", "Caps4Dbl"}},
         {{0, 150}, {1, 150}}, {"Areas in Square Feet", "- Bun - Bundles", "- Dbl - Doubles"},
         "Select Distinct Company as Company from type13"},
        {"Miscellaneous", nullptr, {}, {}, kNoData, nullptr},
    };
    return entries;
}

} // namespace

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
        if (entry_ >= 0)
            ChooseTable(entry_);
    });
    connect(Close1, &QAction::triggered, this, &QWidget::close);
    layout->setMenuBar(menuBar);

    CB_Tables = new QComboBox(this);
    CB_Tables->setObjectName("CB_Tables");
    CB_Tables->setEditable(false);
    for (const TableEntry& e : Entries())
        CB_Tables->addItem(QString::fromLatin1(e.caption));
    CB_Tables->setCurrentIndex(-1);
    connect(CB_Tables, &QComboBox::activated, this, &TF_DBEdit::ChooseTable);
    layout->addWidget(CB_Tables);

    buildNavigator();
    layout->addWidget(DBNavigator1);

    DBG_Table = new QTableView(this);
    DBG_Table->setObjectName("DBG_Table");
    DBG_Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBG_Table->setSelectionMode(QAbstractItemView::SingleSelection);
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

    const auto current = [this] { return DBG_Table->currentIndex().isValid() ? DBG_Table->currentIndex().row() : -1; };
    connect(navButton(NavButton::First), &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(navButton(NavButton::Prior), &QToolButton::clicked, this,
            [this, current] { moveTo(std::max(0, current() - 1)); });
    connect(navButton(NavButton::Next), &QToolButton::clicked, this, [this, current] { moveTo(current() + 1); });
    connect(navButton(NavButton::Last), &QToolButton::clicked, this, [this] {
        if (!model_)
            return;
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
    if (entry_ < 0 || !Entries()[size_t(entry_)].table)
        return {};
    return QString::fromLatin1(Entries()[size_t(entry_)].table);
}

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
    return gridColumn >= 0 && size_t(gridColumn) < gridColumns_.size() ? gridColumns_[size_t(gridColumn)] : -1;
}

QStringList TF_DBEdit::PickList() const { return pickList_->items; }

void TF_DBEdit::ChooseTable(int entry)
{
    if (entry < 0 || size_t(entry) >= Entries().size())
        return;
    // A changed row of the table shown is posted first; when the table
    // refuses it, the user stays on it to mend or cancel it.
    if (!PostPending()) {
        const QSignalBlocker block(CB_Tables);
        CB_Tables->setCurrentIndex(entry_);
        return;
    }
    entry_ = entry;
    {
        const QSignalBlocker block(CB_Tables);
        CB_Tables->setCurrentIndex(entry);
    }

    if (model_ && ModelColumn(0) >= 0)
        DBG_Table->setItemDelegateForColumn(ModelColumn(0), nullptr);
    DBG_Table->setModel(nullptr);
    model_.reset();
    gridColumns_.clear();
    pickList_->items.clear();
    pendingRow_ = -1;
    MEM_Info->clear();

    const TableEntry& e = Entries()[size_t(entry)];
    if (e.table) {
        if (!database_->Open()) {
            Ui::current().message(QStringLiteral("The estimate database table \"%1\" cannot be opened.\n%2")
                                      .arg(QLatin1String(e.table), database_->LastError()),
                                  MsgIcon::Error, MsgButtons::Ok, this);
        } else {
            auto model = std::make_unique<QSqlTableModel>(nullptr, database_->Connection());
            model->setEditStrategy(QSqlTableModel::OnManualSubmit);
            model->setTable(QLatin1String(e.table));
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
        for (int c = 0; c < record.count(); ++c)
            DBG_Table->setColumnHidden(c, true);
        for (const GridColumn& g : e.columns) {
            const int c = record.indexOf(QLatin1String(g.column));  // not case-sensitive
            if (c < 0)
                continue;
            DBG_Table->setColumnHidden(c, false);
            model_->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(g.title));
            header->moveSection(header->visualIndex(c), int(gridColumns_.size()));
            gridColumns_.push_back(c);
        }
        for (const auto& [column, width] : e.widths)
            if (ModelColumn(column) >= 0)
                DBG_Table->setColumnWidth(ModelColumn(column), width);

        connect(model_.get(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft) { pendingRow_ = topLeft.row(); });
        connect(DBG_Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TF_DBEdit::onCurrentRowChanged);
        if (e.pickListQuery && ModelColumn(0) >= 0) {
            fillPickList(e.pickListQuery);
            DBG_Table->setItemDelegateForColumn(ModelColumn(0), pickList_);
        }
    }
    MEM_Info->setPlainText(e.notes.join('\n'));
}

void TF_DBEdit::fillPickList(const char* query)
{
    pickList_->items.clear();
    QSqlQuery q(database_->Connection());
    if (!q.exec(QLatin1String(query)))
        return;  // the grid still works; the user types the company
    while (q.next())
        pickList_->items << q.value(0).toString();
}

// Drops every unposted change, row by row from the last: the model's own
// revertAll trips over an inserted row in this Qt version.
static void RevertRows(QSqlTableModel& model)
{
    for (int r = model.rowCount() - 1; r >= 0; --r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            if (model.isDirty(model.index(r, c))) {
                model.revertRow(r);
                break;
            }
        }
    }
}

bool TF_DBEdit::rowIsEmpty(int row) const
{
    const QSqlRecord r = model_->record(row);
    for (int c = 0; c < r.count(); ++c)
        if (!r.isNull(c) && !r.value(c).toString().isEmpty())
            return false;
    return true;
}

bool TF_DBEdit::PostPending()
{
    if (!model_ || !model_->isDirty())
        return true;
    // Posting and reverting move the grid's current row; that move must not
    // post again while the model is busy.
    const QScopedValueRollback<bool> busy(moving_, true);
    // An inserted row the user left empty is dropped, not posted.
    if (pendingRow_ < 0 && model_->rowCount() > 0) {
        for (int r = 0; r < model_->rowCount(); ++r)
            if (model_->isDirty(model_->index(r, 0))) {
                pendingRow_ = r;
                break;
            }
    }
    if (pendingRow_ >= 0 && pendingRow_ < model_->rowCount() && rowIsEmpty(pendingRow_)) {
        RevertRows(*model_);
        pendingRow_ = -1;
        return true;
    }
    if (!model_->submitAll()) {
        Ui::current().message(QStringLiteral("The row cannot be saved in table \"%1\".\n%2")
                                  .arg(tableName(), model_->lastError().text()),
                              MsgIcon::Error, MsgButtons::Ok, this);
        return false;
    }
    pendingRow_ = -1;
    // The companies typed so far join the pick list.
    const TableEntry& e = Entries()[size_t(entry_)];
    if (e.pickListQuery)
        fillPickList(e.pickListQuery);
    return true;
}

void TF_DBEdit::CancelPending()
{
    const QScopedValueRollback<bool> busy(moving_, true);
    if (model_)
        RevertRows(*model_);
    pendingRow_ = -1;
}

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
    if (moving_ || !model_ || !previous.isValid() || current.row() == previous.row() || !model_->isDirty())
        return;
    const int target = current.row();
    const int column = current.column();
    const bool posted = PostPending();
    const QScopedValueRollback<bool> busy(moving_, true);
    if (posted) {
        // Posting reloads the rows; the user lands on the row chosen.
        if (model_->rowCount() > 0)
            DBG_Table->setCurrentIndex(model_->index(std::clamp(target, 0, model_->rowCount() - 1), column));
    } else if (pendingRow_ >= 0 && pendingRow_ < model_->rowCount()) {
        DBG_Table->setCurrentIndex(model_->index(pendingRow_, previous.column()));
    }
}

void TF_DBEdit::insertRow()
{
    if (!model_ || !PostPending())
        return;
    const int row = DBG_Table->currentIndex().isValid() ? DBG_Table->currentIndex().row() : 0;
    if (!model_->insertRow(row))
        return;
    pendingRow_ = row;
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
    if (model_->isDirty() && row == pendingRow_) {
        CancelPending();  // an unposted row is simply dropped
        return;
    }
    if (!PostPending())
        return;
    const QScopedValueRollback<bool> busy(moving_, true);
    if (!model_->removeRow(row) || !model_->submitAll()) {
        Ui::current().message(QStringLiteral("The row cannot be deleted from table \"%1\".\n%2")
                                  .arg(tableName(), model_->lastError().text()),
                              MsgIcon::Error, MsgButtons::Ok, this);
        RevertRows(*model_);
    }
    pendingRow_ = -1;
}

void TF_DBEdit::reject()
{
    if (Ui::current().message("Return to VEK Manager?", MsgIcon::Confirmation, MsgButtons::YesNo, this) !=
        MsgResult::Yes)
        return;
    // An open cell editor hands its text to the row as it loses the focus.
    DBG_Table->setFocus();
    if (!PostPending())
        return;
    QDialog::reject();
}

void EditEstimateDatabase(QWidget* manager, const QString& directory)
{
    std::unique_ptr<TF_DBEdit> editor;
    {
        BusyCursor busy;
        editor = std::make_unique<TF_DBEdit>(directory, manager);
        editor->setWindowState(Qt::WindowMaximized);
    }
    if (manager)
        manager->hide();
    Ui::current().runModal(*editor);
    if (manager)
        manager->show();
}
