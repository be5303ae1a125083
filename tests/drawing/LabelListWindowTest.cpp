// The label list window both editors show: rows from the entries,
// inserting, deleting, and the entries read back.
#include "drawing/ui/LabelListRows.h"
#include "drawing/ui/TF_PlantList.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fills the entries from the front and counts them as it goes. The caller must not pass more than
// the array holds, as nothing is checked here.
LabelList listOf(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    LabelList l;
    for (const auto& [code, description] : entries)
        l.entries[size_t(l.count++)] = {code, description};
    return l;
}

// Puts the texts straight into the cells, past SetEntries, as if they had been typed. The row must
// exist already, and the table takes over the new items.
void setRow(TF_PlantList& w, int row, const QString& label, const QString& description)
{
    w.SG_PlantList->setItem(row, 0, new QTableWidgetItem(label));
    w.SG_PlantList->setItem(row, 1, new QTableWidgetItem(description));
}

TEST(LabelListWindow, TheGridShowsTheEntries)
{
    TF_PlantList w;
    EXPECT_EQ(w.windowTitle(), QString("Label List"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.SG_PlantList->horizontalHeaderItem(0)->text(), QString("Label"));
    EXPECT_EQ(w.SG_PlantList->horizontalHeaderItem(1)->text(), QString("Description"));
    EXPECT_EQ(w.SG_PlantList->columnWidth(0), 79);
    EXPECT_EQ(w.SG_PlantList->columnWidth(1), 384);
    EXPECT_EQ(w.BBUT_Close->text(), QString("Close List"));

    w.SetEntries(listOf({{"AB", "Acer"}, {"BX", "Buxus"}}));
    ASSERT_EQ(w.SG_PlantList->rowCount(), 2);
    EXPECT_EQ(w.SG_PlantList->item(1, 0)->text(), QString("BX"));
    // No entries: one empty row. A count out of range counts as none.
    w.SetEntries(LabelList{});
    EXPECT_EQ(w.SG_PlantList->rowCount(), 1);
    LabelList damaged = listOf({{"AB", "Acer"}});
    damaged.count = -5;
    w.SetEntries(damaged);
    EXPECT_EQ(w.SG_PlantList->rowCount(), 1);
    // The one row shown is empty, so reading back gives no entry.
    EXPECT_EQ(w.GetEntries().count, 0);
}

TEST(LabelListWindow, EmptyRowsAreLeftOutAndTextsCut)
{
    TF_PlantList w;
    w.SetEntries(LabelList{});
    w.BBUT_Insert->click();
    // One empty row at the start and two inserted make three.
    w.BBUT_Insert->click();
    ASSERT_EQ(w.SG_PlantList->rowCount(), 3);
    setRow(w, 0, "A", "First");
    // Row 1 stays empty between two filled ones, so this row becomes entry 1. Its label is cut
    // from 12 characters to 10 and its description from 40 to 30.
    setRow(w, 2, "LONGLABEL-12", QString(40, 'd'));
    const LabelList l = w.GetEntries();
    ASSERT_EQ(l.count, 2);
    EXPECT_EQ(l.entries[0], (LabelEntry{"A", "First"}));
    EXPECT_EQ(l.entries[1].code, QString("LONGLABEL-"));
    EXPECT_EQ(l.entries[1].description, QString(30, 'd'));
    EXPECT_EQ(l.entries[2], LabelEntry{});
}

// The deletions run from three rows down to one. The last row is emptied but stays, so the grid
// keeps a row to type in.
TEST(LabelListWindow, DeleteRemovesTheSelectedRowOrEmptiesTheLast)
{
    TF_PlantList w;
    w.SetEntries(listOf({{"A", "a"}, {"B", "b"}, {"C", "c"}}));
    w.SG_PlantList->setCurrentCell(1, 0);
    w.BBUT_Delete->click();
    EXPECT_EQ(w.GetEntries(), listOf({{"A", "a"}, {"C", "c"}}));
    w.SG_PlantList->setCurrentCell(0, 0);
    w.BBUT_Delete->click();
    w.SG_PlantList->setCurrentCell(0, 0);
    w.BBUT_Delete->click();
    EXPECT_EQ(w.SG_PlantList->rowCount(), 1);
    EXPECT_EQ(w.GetEntries().count, 0);
}

// Works on the row functions without a window. Of the 95 rows the first 90 are kept, so the last
// label is "89", and 90 to 94 are dropped.
TEST(LabelListWindow, AtMostNinetyEntries)
{
    std::vector<LabelRow> rows;
    for (int i = 0; i < 95; ++i)
        rows.push_back({QString::number(i), {}});
    const LabelList l = LabelListOf(rows);
    EXPECT_EQ(l.count, 90);
    EXPECT_EQ(l.entries[89].code, QString("89"));
    EXPECT_EQ(LabelRowsOf(l).size(), 90u);
}

} // namespace
