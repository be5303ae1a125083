/*
 * Shows plant lines in a table and passes the user's choices on through two callbacks. SetRows
 * replaces the lines, which stay in rows_ in the same order as the table, so that a table row is
 * also an index into rows_. Set and item together identify a plant across such refills: SetRows
 * finds the selected line again by them, and ShowNextSymbol remembers by them which object it
 * showed last. The drawing and the prices are not touched here; that is left to the callbacks.
 */
#include "editor/dialogs/TF_PlantSchedule.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TF_PlantSchedule::TF_PlantSchedule(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_PlantSchedule");
    setWindowTitle(QStringLiteral("Plant Schedule"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(640, 360);

    auto* layout = new QVBoxLayout(this);
    SG_Schedule = new QTableWidget(0, ColumnCount, this);
    SG_Schedule->setObjectName("SG_Schedule");
    SG_Schedule->setHorizontalHeaderLabels({QStringLiteral("Plant"), QStringLiteral("Count"),
                                            QStringLiteral("Groups"), QStringLiteral("Priced As")});
    SG_Schedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Schedule->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One line at a time, because "Priced As" and CurrentRow work on a single plant.
    SG_Schedule->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Schedule->verticalHeader()->hide();
    SG_Schedule->setColumnWidth(TitleColumn, 200);
    SG_Schedule->setColumnWidth(CountColumn, 90);
    SG_Schedule->setColumnWidth(GroupsColumn, 150);
    SG_Schedule->horizontalHeader()->setStretchLastSection(true);
    SG_Schedule->setToolTip(QStringLiteral("Double click on a plant to show its symbols on the plan in turn."));
    layout->addWidget(SG_Schedule, 1);
    connect(SG_Schedule, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowNextSymbol(row); });

    LAB_Problem = new QLabel(this);
    LAB_Problem->setObjectName("LAB_Problem");
    LAB_Problem->setWordWrap(true);
    LAB_Problem->hide();
    layout->addWidget(LAB_Problem);

    auto* buttons = new QHBoxLayout;
    LAB_Total = new QLabel(this);
    LAB_Total->setObjectName("LAB_Total");
    buttons->addWidget(LAB_Total, 1);
    BBUT_PriceAs = new QPushButton(QStringLiteral("Priced As..."), this);
    BBUT_PriceAs->setObjectName("BBUT_PriceAs");
    BBUT_PriceAs->setToolTip(QStringLiteral("The price-list item the selected plant is priced as, for every project"));
    buttons->addWidget(BBUT_PriceAs);
    BBUT_Close = new QPushButton(QStringLiteral("&Close"), this);
    BBUT_Close->setObjectName("BBUT_Close");
    buttons->addWidget(BBUT_Close);
    layout->addLayout(buttons);
    connect(BBUT_PriceAs, &QPushButton::clicked, this, &TF_PlantSchedule::ChoosePrice);
    connect(BBUT_Close, &QPushButton::clicked, this, &QDialog::hide);
    // The button follows the selection, so it cannot be pressed without a line to price.
    connect(SG_Schedule, &QTableWidget::itemSelectionChanged, this,
            [this] { BBUT_PriceAs->setEnabled(CurrentRow() >= 0); });
    BBUT_PriceAs->setEnabled(false);
}

int TF_PlantSchedule::CurrentRow() const
{
    // Selecting a line selects its cells, which share one row, so the first of them is enough.
    const QList<QTableWidgetItem*> selected = SG_Schedule->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void TF_PlantSchedule::SetRows(std::vector<Row> rows, const QString& problem)
{
    const int current = CurrentRow();
    std::pair<QString, QString> keep;
    // The key is copied before rows_ is replaced, since the row number may belong to another plant
    // afterwards.
    if (current >= 0 && current < int(rows_.size()))
        keep = {rows_[size_t(current)].set, rows_[size_t(current)].item};
    rows_ = std::move(rows);

    SG_Schedule->setRowCount(int(rows_.size()));
    int total = 0, again = -1;
    for (int r = 0; r < int(rows_.size()); ++r) {
        const Row& row = rows_[size_t(r)];
        auto cell = [&](int column, const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(align);
            SG_Schedule->setItem(r, column, item);
        };
        cell(TitleColumn, row.title);
        // The count includes the hidden symbols: 7 symbols of which 2 are hidden read "7 (2
        // hidden)" and add 7 to the total.
        cell(CountColumn,
             row.hidden > 0 ? QStringLiteral("%1 (%2 hidden)").arg(row.count).arg(row.hidden)
                            : QString::number(row.count),
             Qt::AlignRight | Qt::AlignVCenter);
        cell(GroupsColumn, row.groups.join(QStringLiteral(", ")));
        cell(PricedAsColumn, row.pricedAs.isEmpty() ? QStringLiteral("(not priced)") : row.pricedAs);
        // The cells of this line were set just above, so item() finds them. The set and item tell
        // apart plants that share a title.
        SG_Schedule->item(r, TitleColumn)->setToolTip(row.set + QStringLiteral(" / ") + row.item);
        SG_Schedule->item(r, PricedAsColumn)->setToolTip(row.pricedAs);
        total += row.count;
        if (std::pair(row.set, row.item) == keep)
            again = r;
    }
    // The table's selection sticks to a row number and not to a plant. A plant that went from row
    // 3 to row 1 is selected there; one that is gone leaves nothing selected, as its old row may
    // now show another plant.
    if (again >= 0)
        SG_Schedule->selectRow(again);
    else
        SG_Schedule->clearSelection();
    // Set here as well, so that the button fits the final selection whether or not the table
    // signalled a change.
    BBUT_PriceAs->setEnabled(CurrentRow() >= 0);
    LAB_Problem->setText(problem);
    LAB_Problem->setVisible(!problem.isEmpty());
    LAB_Total->setText(rows_.empty() ? QStringLiteral("No plant symbols on the plan.")
                                     : QStringLiteral("%1 plants, %2 symbols").arg(rows_.size()).arg(total));
}

void TF_PlantSchedule::ShowNextSymbol(int row)
{
    // The check for an empty object list also keeps the remainder below from dividing by zero.
    if (row < 0 || row >= int(rows_.size()) || rows_[size_t(row)].objects.empty())
        return;
    const Row& r = rows_[size_t(row)];
    // Each double click goes on to the next symbol; after a change that
    // removed symbols the turn starts again from the first.
    auto [at, fresh] = next_.try_emplace({r.set, r.item}, 0);
    // A plant not shown before is entered with 0 and shows its first object. With three objects
    // the following calls give 1, 2 and then 0 again. The entries outlast SetRows, so a refill or
    // a new order of lines does not lose the turn.
    if (!fresh)
        at->second = (at->second + 1) % r.objects.size();
    if (at->second >= r.objects.size())
        at->second = 0;
    if (showObject_)
        showObject_(r.objects[at->second]);
}

void TF_PlantSchedule::ChoosePrice()
{
    const int row = CurrentRow();
    if (row < 0 || !choosePrice_)
        return;
    // The callback gets a reference into rows_, which holds only until SetRows replaces the lines;
    // a callback that refills the window must copy what it needs first.
    choosePrice_(rows_[size_t(row)]);
}
