/*
 * Drives the estimate database editor's window against a real database, created in a temporary
 * directory for each test. Edits go into the window's table model and stay pending there until
 * something posts them: choosing another table, moving to another row, the Post button or closing.
 * The tests check both sides of that step, the model through the window and the file through a
 * separate connection. Questions and error messages go to a scripted user interface, so an answer
 * has to be queued before the action that asks for it.
 */
#include "estimate/ui/TF_DBEdit.h"

#include "estimate/EstimateDatabase.h"
#include "ScriptedUi.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test gets its own fixture object and with it a fresh directory, so edits and deletions in
// one test can't reach another.
class DBEdit : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test works on a database
    // that wasn't created.
    void SetUp() override { ASSERT_EQ(CreateEstimateDatabase(dir.path()), DatabaseCreation::Created); }

    // Reads one value straight from the file, past the editor.
    QString stored(const QString& sql)
    {
        // A second connection sees only what has been written to the file, which is how the tests
        // tell a pending edit from a posted one.
        EstimateDatabase db(dir.path());
        EXPECT_TRUE(db.Open());
        QSqlQuery q(db.Connection());
        if (!q.exec(sql) || !q.next())
            return "<none>";
        // Numbers come back in their shortest form: "7.40" typed into a cell reads "7.4" here, and
        // "1.00" reads "1".
        return q.value(0).toString();
    }

    // Finds a row by its text because the tests don't rely on the order of the rows. Returns -1
    // when no row matches.
    int rowOf(QSqlTableModel& m, int column, const QString& value)
    {
        // The model loads rows in blocks and rowCount() counts only those loaded, so everything is
        // fetched before the search.
        while (m.canFetchMore())
            m.fetchMore();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.data(m.index(r, column)).toString() == value)
                return r;
        return -1;
    }

    QTemporaryDir dir;
    ScriptedUi ui;
};

TEST_F(DBEdit, TableChoiceSetsColumnsNotesAndPickList)
{
    TF_DBEdit w(dir.path());
    EXPECT_EQ(w.CB_Tables->count(), 14);
    EXPECT_EQ(w.CB_Tables->itemText(3), "Flagstones Dimentional and 5-Point Random");
    // No table is chosen at the start; the tests pick one before they touch the model.
    EXPECT_EQ(w.CB_Tables->currentIndex(), -1);
    EXPECT_EQ(w.Close1->text(), "Return to VEK Manager");
    EXPECT_TRUE(w.windowTitle().endsWith("Estimate DataBase Editor"));

    w.ChooseTable(0);
    ASSERT_NE(w.QU_EstimateData(), nullptr);
    EXPECT_EQ(w.GridTitles(), QStringList({"Item", "QuantityA", "QuantityB", "QuantityC"}));
    // ModelColumn turns a position in the grid's title list into the model's own column number.
    // Widths and cells are addressed through it, as the two orders need not agree.
    EXPECT_EQ(w.DBG_Table->columnWidth(w.ModelColumn(0)), 300);
    EXPECT_EQ(w.MEM_Info->toPlainText(),
              "QuantityA ($) = 1 to 25\nQuantityB ($) = 26 to 99\nQuantityC ($) = 100 Plus");
    EXPECT_TRUE(w.PickList().isEmpty());

    w.ChooseTable(6);
    EXPECT_EQ(w.GridTitles(), QStringList({"Company", "Item", "Cost", "DeliveryCost", "SquareBun", "SquareSec",
                                           "RectangleBun", "RectangleSec", "LargeBun", "LargeSec", "CircleBun"}));
    EXPECT_EQ(w.DBG_Table->columnWidth(w.ModelColumn(1)), 150);
    EXPECT_EQ(w.MEM_Info->toPlainText(), "Areas in Square Feet\n- Bun - Bundles\n- Sec - Sections");
    QStringList companies = w.PickList();
    // Sorted because the test doesn't depend on the order in which the companies are returned.
    companies.sort();
    EXPECT_EQ(companies, QStringList({"Sample Paving Co", "Sample Stoneworks"}));
    // The grid shows the columns in the query's order.
    QHeaderView* h = w.DBG_Table->horizontalHeader();
    for (int g = 0; g < 11; ++g)
        EXPECT_EQ(h->visualIndex(w.ModelColumn(g)), g);

    w.ChooseTable(11);
    EXPECT_EQ(w.GridTitles().last(), "Description");
    EXPECT_EQ(w.DBG_Table->columnWidth(w.ModelColumn(5)), 80);

    // An entry is one less than the number in its table's name, so these would be Type5, Type10,
    // Type11 and Type14, which don't exist. The choice still stands in the box, but there is no
    // model, so callers must expect null.
    for (int entry : {4, 9, 10, 13}) {
        w.ChooseTable(entry);
        EXPECT_EQ(w.QU_EstimateData(), nullptr) << entry;
        EXPECT_EQ(w.MEM_Info->toPlainText(), "No Data Required");
        EXPECT_EQ(w.CB_Tables->currentIndex(), entry);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DBEdit, SwitchingTablesPostsAChangedRow)
{
    TF_DBEdit w(dir.path());
    w.ChooseTable(3);
    QSqlTableModel& m = *w.QU_EstimateData();
    const int row = rowOf(m, w.ModelColumn(0), "Sample Flagstone, 5-Point Random");
    ASSERT_GE(row, 0);
    w.DBG_Table->setCurrentIndex(m.index(row, w.ModelColumn(1)));
    ASSERT_TRUE(m.setData(m.index(row, w.ModelColumn(1)), "7.40"));
    // The edit is still only in the model, so the file keeps the old price until the table is
    // switched.
    EXPECT_EQ(stored("SELECT Cost FROM Type4 WHERE item = 'Sample Flagstone, 5-Point Random'"), "5.25");

    // After the switch the test no longer uses m and asks for the model again, since choosing a
    // table can replace it.
    w.ChooseTable(5);
    EXPECT_EQ(stored("SELECT Cost FROM Type4 WHERE item = 'Sample Flagstone, 5-Point Random'"), "7.4");
    EXPECT_TRUE(ui.messages.empty());

    // Moving to another row posts too; an unchanged row is simply left.
    w.ChooseTable(0);
    QSqlTableModel& plants = *w.QU_EstimateData();
    w.DBG_Table->setCurrentIndex(plants.index(0, w.ModelColumn(1)));
    ASSERT_TRUE(plants.setData(plants.index(0, w.ModelColumn(1)), "99.5"));
    const QString item = plants.data(plants.index(0, w.ModelColumn(0))).toString();
    // Making row 1 current is what posts row 0; no button is pressed.
    w.DBG_Table->setCurrentIndex(plants.index(1, w.ModelColumn(1)));
    EXPECT_EQ(stored("SELECT quantityA FROM Type1 WHERE item = '" + item + "'"), "99.5");
    EXPECT_EQ(w.DBG_Table->currentIndex().row(), 1);
}

// A row that can't be posted must not be lost: the switch is given up, the error is shown and the
// row can be corrected in place.
TEST_F(DBEdit, DuplicateKeyIsRefusedAndTheRowStaysForMending)
{
    TF_DBEdit w(dir.path());
    w.ChooseTable(5);
    QSqlTableModel& m = *w.QU_EstimateData();
    const int before = m.rowCount();

    w.DBG_Table->setCurrentIndex(m.index(0, w.ModelColumn(0)));
    w.navButton(TF_DBEdit::NavButton::Insert)->click();
    ASSERT_EQ(m.rowCount(), before + 1);
    // The new row's number is taken from the grid's current cell, so the test doesn't assume where
    // Insert puts it.
    const int row = w.DBG_Table->currentIndex().row();
    // The company is new to the row, the pair company-item is not.
    m.setData(m.index(row, w.ModelColumn(0)), "Sample Stoneworks");
    m.setData(m.index(row, w.ModelColumn(1)), "Sample Holland Paver");
    m.setData(m.index(row, w.ModelColumn(2)), "1.00");

    w.ChooseTable(0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.contains("Type6"));
    EXPECT_EQ(ui.messages[0].icon, MsgIcon::Error);
    // Still on the pavers, the row still pending.
    EXPECT_EQ(w.CB_Tables->currentIndex(), 5);
    // The same model object as before shows that the table wasn't reloaded, which would have
    // thrown away the pending row.
    ASSERT_EQ(w.QU_EstimateData(), &m);
    EXPECT_TRUE(m.isDirty());
    // The one match is the row that was there already; a second would mean that the duplicate had
    // been written.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Type6 WHERE company = 'Sample Stoneworks' AND item = 'Sample Holland Paver'"),
              "1");

    // Mended, the same row posts.
    m.setData(m.index(row, w.ModelColumn(1)), "Sample Herringbone Paver");
    w.navButton(TF_DBEdit::NavButton::Post)->click();
    EXPECT_FALSE(m.isDirty());
    EXPECT_EQ(stored("SELECT cost FROM Type6 WHERE item = 'Sample Herringbone Paver'"), "1");
    // The count is still 1 from the refused attempt, so the corrected row was posted without
    // another message.
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(DBEdit, InsertedRowLeftEmptyIsDroppedAndDeleteAsks)
{
    TF_DBEdit w(dir.path());
    w.ChooseTable(7);
    QSqlTableModel& m = *w.QU_EstimateData();
    const int before = m.rowCount();
    w.navButton(TF_DBEdit::NavButton::Insert)->click();
    // A row with nothing typed counts as successfully handled: it is removed without a message,
    // and the row count returns to its earlier value.
    EXPECT_TRUE(w.PostPending());
    EXPECT_EQ(m.rowCount(), before);
    EXPECT_TRUE(ui.messages.empty());

    const QString item = m.data(m.index(0, w.ModelColumn(0))).toString();
    w.DBG_Table->setCurrentIndex(m.index(0, w.ModelColumn(0)));
    // Delete acts on the current row and asks first. Cancel leaves the record in the file, and the
    // same click answered with Ok removes it.
    ui.answer(MsgResult::Cancel);
    w.navButton(TF_DBEdit::NavButton::Delete)->click();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Type8 WHERE item = '" + item + "'"), "1");
    ui.answer(MsgResult::Ok);
    w.navButton(TF_DBEdit::NavButton::Delete)->click();
    EXPECT_EQ(ui.messageTexts(), QStringList({"Delete record?", "Delete record?"}));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM Type8 WHERE item = '" + item + "'"), "0");
}

TEST_F(DBEdit, ClosingAsksAndPostsThePendingRow)
{
    TF_DBEdit w(dir.path());
    // The window has to be shown first, otherwise isVisible() would be false whether or not
    // closing was refused.
    w.show();
    w.ChooseTable(8);
    QSqlTableModel& m = *w.QU_EstimateData();
    m.setData(m.index(0, w.ModelColumn(2)), "5.5");
    const QString item = m.data(m.index(0, w.ModelColumn(0))).toString();

    // Both ways of closing ask the same question. No keeps the window open with its edit pending;
    // Yes, through the Close1 action, posts the edit before the window goes.
    ui.answer(MsgResult::No);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(m.isDirty());

    ui.answer(MsgResult::Yes);
    w.Close1->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ui.messageTexts(), QStringList({"Return to VEK Manager?", "Return to VEK Manager?"}));
    EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(stored("SELECT cost FROM Type9 WHERE item = '" + item + "'"), "5.5");
}

TEST_F(DBEdit, ManagerCommandHidesTheManagerWhileTheEditorRuns)
{
    QWidget manager;
    manager.show();
    // The manager is visible before and after the call, so its hidden state can only be recorded
    // from inside the modal handler.
    bool managerHidden = false;
    ui.onModal([&](QWidget& w) {
        managerHidden = !manager.isVisible();
        EXPECT_EQ(w.objectName(), "TF_DBEdit");
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        return 0;
    });
    EditEstimateDatabase(&manager, dir.path());
    EXPECT_TRUE(managerHidden);
    EXPECT_TRUE(manager.isVisible());
    EXPECT_EQ(ui.busyDepth, 0);
    // A highest depth of 1 with 0 at the end means that the busy state was entered, never nested
    // and properly left.
    EXPECT_EQ(ui.maxBusyDepth, 1);
}

} // namespace
