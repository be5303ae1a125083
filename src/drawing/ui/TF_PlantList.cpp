/*
 * Shows a label list as a two-column table and turns the table back into a list. Between
 * SetEntries and GetEntries the edits live only in the grid, so the caller has to read them back
 * itself. The row methods keep at least one row in the table, which leaves the user a place to
 * type.
 */
#include "drawing/ui/TF_PlantList.h"

#include "platform/Ui.h"

#include "drawing/ui/LabelListRows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TF_PlantList::TF_PlantList(QWidget* parent) : QDialog(parent)
{
    setObjectName("TF_PlantList");
    setWindowTitle("Label List");
    // Stays on top of the editor it serves; closed only by "Close List".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    SG_PlantList = new QTableWidget(1, 2, this);
    SG_PlantList->setObjectName("SG_PlantList");
    SG_PlantList->setHorizontalHeaderLabels({"Label", "Description"});
    SG_PlantList->setColumnWidth(0, 79);
    SG_PlantList->setColumnWidth(1, 384);
    SG_PlantList->setSelectionMode(QAbstractItemView::SingleSelection);

    BBUT_Insert = new QPushButton("Insert", this);
    BBUT_Insert->setObjectName("BBUT_Insert");
    BBUT_Delete = new QPushButton("Delete", this);
    BBUT_Delete->setObjectName("BBUT_Delete");
    BBUT_Close = new QPushButton("Close List", this);
    BBUT_Close->setObjectName("BBUT_Close");
    connect(BBUT_Insert, &QPushButton::clicked, this, &TF_PlantList::InsertRow);
    connect(BBUT_Delete, &QPushButton::clicked, this, &TF_PlantList::DeleteRow);
    // Accepting hides the dialog but leaves the grid filled, so GetEntries can still be called
    // afterwards.
    connect(BBUT_Close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BBUT_Insert);
    buttons->addWidget(BBUT_Delete);
    buttons->addStretch();
    buttons->addWidget(BBUT_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SG_PlantList);
    layout->addLayout(buttons);
    // The two columns plus 60 pixels for what surrounds them, 523 in all.
    resize(79 + 384 + 60, 320);
}

void TF_PlantList::SetEntries(const LabelList& list)
{
    const std::vector<LabelRow> rows = LabelRowsOf(list);
    // setRowCount keeps the cells of rows that remain, so without this an empty list would still
    // show the old text in row 0.
    SG_PlantList->clearContents();
    SG_PlantList->setRowCount(std::max<int>(1, int(rows.size())));
    for (int r = 0; r < int(rows.size()); ++r) {
        // The table takes ownership of each item it is given.
        SG_PlantList->setItem(r, 0, new QTableWidgetItem(rows[size_t(r)].label));
        SG_PlantList->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].description));
    }
}

LabelList TF_PlantList::GetEntries() const
{
    std::vector<LabelRow> rows;
    for (int r = 0; r < SG_PlantList->rowCount(); ++r) {
        const QTableWidgetItem* label = SG_PlantList->item(r, 0);
        const QTableWidgetItem* description = SG_PlantList->item(r, 1);
        // A cell that was never filled has no item, as in a row fresh from InsertRow, so a null
        // pointer is read as empty text.
        rows.push_back({label ? label->text() : QString(), description ? description->text() : QString()});
    }
    return LabelListOf(rows);
}

void TF_PlantList::InsertRow()
{
    // More rows than the drawing's label list holds would be lost on closing.
    if (SG_PlantList->rowCount() >= LabelList::kCapacity) {
        Ui::current().message(QStringLiteral("The label list holds at most %1 labels.").arg(LabelList::kCapacity),
                              MsgIcon::Information, MsgButtons::Ok, this);
        return;
    }
    // Only the row count grows; the new cells have no items until something is entered.
    SG_PlantList->setRowCount(SG_PlantList->rowCount() + 1);
    SG_PlantList->scrollToBottom();
}

void TF_PlantList::DeleteRow()
{
    // currentRow() is -1 when no cell is current, and then nothing is deleted.
    const int row = SG_PlantList->currentRow();
    if (row < 0)
        return;
    if (SG_PlantList->rowCount() > 1) {
        SG_PlantList->removeRow(row);
    } else {
        // setItem deletes the item it replaces, so the old text goes while the row count stays 1.
        SG_PlantList->setItem(row, 0, new QTableWidgetItem);
        SG_PlantList->setItem(row, 1, new QTableWidgetItem);
    }
}
