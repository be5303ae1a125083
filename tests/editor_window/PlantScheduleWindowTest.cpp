// The plant schedule window, the price-list item chooser and the schedule
// block, with the real editor and symbols placed from the clip-art browser.
#include "EditorWindowSupport.h"

#include "clipart/StarterClipArt.h"
#include "clipart/ui/TFS_ClipArt.h"
#include "drawing/model/PlantSchedule.h"
#include "editor/ScheduleBlock.h"
#include "editor/dialogs/TF_Groups.h"
#include "editor/dialogs/TF_PlantSchedule.h"
#include "editor/dialogs/TF_PriceItemChoice.h"
#include "editor/ui/XScroll.h"
#include "estimate/EstimateCategories.h"
#include "estimate/EstimateDatabase.h"
#include "settings/PlantPriceMap.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

// place() looks these titles up in the browser by their exact text, and the tests compare them
// with the window's cells, so they must match the starter set's titles.
const QString kTree = QStringLiteral("Deciduous Tree, Small");
const QString kShrub = QStringLiteral("Shrub, Small");

// Each test starts with the starter clip-art set and a small price list in a folder under home.
// Symbols are then placed with mouse events, and the results are read back from the windows'
// widgets and the object list.
class PlantScheduleWindow : public EditorWindowTest {
public:
    // The checks here are EXPECT and not ASSERT, because a fatal googletest assertion returns from
    // the function and cannot be used in a constructor.
    PlantScheduleWindow()
    {
        EXPECT_EQ(WriteClipArtSet(DrawSetup::current().clipArtPrimary, StarterSetName, StarterClipArtCategories()),
                  QString());
        // A price list of its own, with two trees and a shrub.
        priceDir = home.file("prices");
        EXPECT_TRUE(QDir().mkpath(priceDir));
        EstimateDatabase db(priceDir);
        EXPECT_TRUE(db.Open()) << db.LastError().toStdString();
        QSqlQuery q(db.Connection());
        // Both tables are emptied first, so whatever rows a new database starts with, the chooser
        // test can compare the tree list exactly.
        EXPECT_TRUE(q.exec("DELETE FROM Type3"));
        EXPECT_TRUE(q.exec("DELETE FROM Type2"));
        for (const auto& [table, item] : {std::pair("Type3", "Red Maple"), std::pair("Type3", "English Oak"),
                                          std::pair("Type2", "Boxwood")}) {
            // SQL cannot bind a table name as a value, so the name goes into the text with arg()
            // while the item is bound to the placeholder.
            EXPECT_TRUE(q.prepare(QStringLiteral("INSERT INTO %1 (item, quantityA, quantityB, quantityC) "
                                                 "VALUES (?, 10, 9, 8)")
                                      .arg(table)));
            q.addBindValue(QString::fromLatin1(item));
            EXPECT_TRUE(q.exec()) << table;
        }
        db.Close();
        editor->SetPriceDatabaseDir(priceDir);
    }

    // Places the browser's item at each point, each placement ended with a
    // right click as the user does.
    void place(const QString& title, std::initializer_list<QPoint> points)
    {
        trigger("M_ClipArt");
        auto* browser = editor->findChild<TFS_ClipArt*>();
        ASSERT_NE(browser, nullptr);
        // Every title other than kTree is looked for in category 1. A plant from another category
        // needs its own case here.
        const int category = title == kTree ? 0 : 1;
        browser->CB_Category->setCurrentIndex(category);
        // The handler is called explicitly so that the item list belongs to the chosen category
        // before findText searches it.
        browser->CB_CategoryChange();
        const int item = browser->CB_Item->findText(title);
        // findText gives -1 for a title that is not listed. A failed ASSERT leaves only this
        // helper, so the calling test runs on without the symbols.
        ASSERT_GE(item, 0) << title.toStdString();
        browser->CB_Item->setCurrentIndex(item);
        browser->CB_ItemChange();
        for (QPoint p : points) {
            const int before = objects().Count();
            moveHeld(p, Qt::NoButton);
            click(p);
            click(p, Qt::RightButton);
            // The count is checked after each point, so a click that places nothing, or a right
            // click that adds a second symbol, is caught at the point where it happens. Symbols
            // get list indices in the order they are placed, which the tests rely on.
            ASSERT_EQ(objects().Count(), before + 1);
        }
    }

    // Opens the window through its menu command. The tests may call it again after closing the
    // window and get the same object back, so earlier references stay usable.
    TF_PlantSchedule& window()
    {
        trigger("M_PlantSchedule");
        TF_PlantSchedule* w = editor->PlantScheduleWindow();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    // A missing cell reads as an empty string, so a wrong row shows up as a failed comparison and
    // not as a null pointer.
    static QString cell(TF_PlantSchedule& w, int row, int column)
    {
        const QTableWidgetItem* item = w.SG_Schedule->item(row, column);
        return item ? item->text() : QString();
    }

    // One text per row from the top down, so comparing the list also checks the number of rows.
    static QStringList column(TF_PlantSchedule& w, int column)
    {
        QStringList texts;
        for (int r = 0; r < w.SG_Schedule->rowCount(); ++r)
            texts << cell(w, r, column);
        return texts;
    }

    // The plan's schedule blocks.
    std::vector<OL_DrawItem*> blocks()
    {
        // The pointers are collected anew on each call. The tests call this again after an undo,
        // redo or update and do not hold on to an old result.
        std::vector<OL_DrawItem*> found;
        for (int i : scheduleblock::BlocksOf(objects()))
            found.push_back(objects().Item(i));
        return found;
    }

    QString priceDir;
};

TEST_F(PlantScheduleWindow, ListsEachPlantsCountAndFollowsTheDrawingWhileOpen)
{
    // The seven trees get indices 0 to 6 and the three shrubs 7 to 9, which decides what the
    // commands below act on.
    place(kTree, {{40, 40}, {100, 40}, {160, 40}, {40, 120}, {100, 120}, {160, 120}, {220, 120}});
    place(kShrub, {{40, 220}, {100, 220}, {160, 220}});

    TF_PlantSchedule& w = window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(column(w, TF_PlantSchedule::TitleColumn), QStringList({kTree, kShrub}));
    EXPECT_EQ(column(w, TF_PlantSchedule::CountColumn), QStringList({"7", "3"}));
    EXPECT_EQ(column(w, TF_PlantSchedule::GroupsColumn), QStringList({"Default Group", "Default Group"}));
    EXPECT_EQ(column(w, TF_PlantSchedule::PricedAsColumn), QStringList({"(not priced)", "(not priced)"}));
    EXPECT_EQ(w.LAB_Total->text(), "2 plants, 10 symbols");

    // The last tree goes and comes back; the open window follows.
    trigger("M_RemoveTop");
    // The topmost object is the shrub placed last, so the shrub row falls from 3 to 2 and the
    // trees stay at 7.
    EXPECT_EQ(column(w, TF_PlantSchedule::CountColumn), QStringList({"7", "2"}));
    trigger("M_Undo");
    EXPECT_EQ(column(w, TF_PlantSchedule::CountColumn), QStringList({"7", "3"}));

    // A symbol hidden on the plan still counts, and the window says so.
    editor->Editor().ChangeDrawing("Invisible", [&] { objects().Item(0)->Visible = 0; });
    EXPECT_EQ(cell(w, 0, TF_PlantSchedule::CountColumn), "7 (1 hidden)");

    // Closed, it is not counted for; opened again it shows the plan as it is.
    w.BBUT_Close->click();
    EXPECT_FALSE(w.isVisible());
    place(kShrub, {{220, 220}});
    TF_PlantSchedule& again = window();
    EXPECT_EQ(&again, &w);
    // The fourth shrub was placed while the window was closed, so 3 has become 4 only through the
    // reopening. The hidden tree is still noted.
    EXPECT_EQ(column(w, TF_PlantSchedule::CountColumn), QStringList({"7 (1 hidden)", "4"}));
}

TEST_F(PlantScheduleWindow, EachDoubleClickSelectsTheNextSymbolAndScrollsTheViewToIt)
{
    // The two trees lie near opposite corners, so once zoomed in the view has to scroll to show
    // the other one. They have indices 0 and 1, and the shrub has 2.
    place(kTree, {{30, 30}, {370, 270}});
    place(kShrub, {{200, 150}});
    TF_PlantSchedule& w = window();
    // Zoomed in, the plan no longer fits in the view.
    trigger("M_ZoomIn");
    trigger("M_ZoomIn");
    trigger("M_ZoomIn");
    O_XScroll& scroller = editor->Scroller();

    // The third double click comes back to the first tree: after the last symbol of a row the turn
    // starts over.
    const std::vector<int> expected = {0, 1, 0};
    for (int shown : expected) {
        // The table's signal is emitted directly, with row and column as arguments, so the test
        // does not depend on where the cell lies on the screen.
        emit w.SG_Schedule->cellDoubleClicked(0, 0);
        EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::SelectObject);
        EXPECT_TRUE(editor->Editor().HasSelection());
        EXPECT_EQ(editor->Editor().SelectedIndex, shown);
        EXPECT_TRUE(editor->M_SelectionOptions->isEnabled());
        const QPoint centre = objects().Item(shown)->Bounds().center();
        EXPECT_TRUE(scroller.VisiblePlanRect().contains(centre))
            << shown << " not in view " << scroller.VisiblePlanRect().x() << "," << scroller.VisiblePlanRect().y();
    }
    // The shrub's line has its own turn.
    emit w.SG_Schedule->cellDoubleClicked(1, 0);
    EXPECT_EQ(editor->Editor().SelectedIndex, 2);
    // The selection works as a click on the plan would: Delete takes it.
    trigger("M_Delete");
    EXPECT_EQ(objects().Count(), 2);
    EXPECT_EQ(column(w, TF_PlantSchedule::TitleColumn), QStringList({kTree}));
}

TEST_F(PlantScheduleWindow, ChoosingAPriceListItemWritesThePracticesPlantPrices)
{
    place(kTree, {{40, 40}});
    place(kShrub, {{120, 40}});
    TF_PlantSchedule& w = window();
    w.SG_Schedule->selectRow(0);
    ASSERT_TRUE(w.BBUT_PriceAs->isEnabled());

    // Stays -1 if the chooser never opens, so the check for 1 further down also proves that the
    // handler ran.
    int listed = -1;
    QStringList trees;
    // The handler must be in place before the button is clicked, because it is what answers the
    // modal chooser. It returns 1 to accept and 0 to cancel.
    ui.onModal([&](QWidget& dialog) {
        auto& chooser = dynamic_cast<TF_PriceItemChoice&>(dialog);
        chooser.CB_Category->setCurrentIndex(chooser.CB_Category->findData(int(kTreesCode)));
        for (int i = 0; i < chooser.LB_PriceItems->count(); ++i)
            trees << chooser.LB_PriceItems->item(i)->text();
        // The filter narrows the list as it is typed; one left is the one meant.
        chooser.ED_Filter->setText("OAK");
        listed = chooser.LB_PriceItems->count();
        // No row is selected here by the test: OK has to be enabled by the filter leaving a single
        // item. "OAK" finds "English Oak", so case does not matter.
        return chooser.BBUT_OK->isEnabled() ? 1 : 0;
    });
    w.BBUT_PriceAs->click();
    // Red Maple was inserted first, so this order shows that the chooser sorts the items by name.
    EXPECT_EQ(trees, QStringList({"English Oak", "Red Maple"}));
    EXPECT_EQ(listed, 1);

    O_PlantPriceMap prices;
    // The prices are loaded from the file, not taken from the window, which proves that the choice
    // was written to disk.
    ASSERT_TRUE(prices.Load(O_PlantPriceMap::DefaultPath()).ok);
    ASSERT_EQ(prices.Count(), 1);
    const std::optional<PlantPrice> tree = prices.Find(StarterSetName, "TreeDeciduousSmall");
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(*tree, (PlantPrice{kTreesCode, "English Oak"}));
    const QString treeCategory = QString::fromLatin1(FindCategory(kTreesCode)->name);
    EXPECT_EQ(cell(w, 0, TF_PlantSchedule::PricedAsColumn), treeCategory + ": English Oak");
    EXPECT_EQ(cell(w, 1, TF_PlantSchedule::PricedAsColumn), "(not priced)");

    // Chosen again, the chooser starts on the choice; cancelled, nothing changes.
    QString startedOn;
    ui.onModal([&](QWidget& dialog) {
        auto& chooser = dynamic_cast<TF_PriceItemChoice&>(dialog);
        startedOn = chooser.CB_Category->currentText() + ": " + chooser.ChosenItem();
        // With both trees listed, row 1 is Red Maple and not the current choice, so a cancelled
        // chooser that still wrote its selection would make the two loaded maps differ.
        chooser.LB_PriceItems->setCurrentRow(1);
        return 0;
    });
    w.BBUT_PriceAs->click();
    EXPECT_EQ(startedOn, treeCategory + ": English Oak");
    O_PlantPriceMap after;
    ASSERT_TRUE(after.Load(O_PlantPriceMap::DefaultPath()).ok);
    EXPECT_EQ(after, prices);
}

TEST_F(PlantScheduleWindow, ADamagedPlantPriceListIsToldAndLeftAsItIs)
{
    place(kTree, {{40, 40}});
    const QString path = O_PlantPriceMap::DefaultPath();
    {
        // The inner scope closes the file, so the text is on disk before the window reads it. The
        // JSON breaks off after a key and cannot be parsed.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"version\": 1, \"prices\": [{\"set\": ");
    }
    TF_PlantSchedule& w = window();
    EXPECT_TRUE(w.LAB_Problem->isVisible());
    EXPECT_TRUE(w.LAB_Problem->text().contains("damaged")) << w.LAB_Problem->text().toStdString();
    w.SG_Schedule->selectRow(0);
    w.BBUT_PriceAs->click();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Error);
    // The button gives an error message and the chooser is not opened at all, so no choice can
    // overwrite the damaged file.
    EXPECT_TRUE(ui.modalWindows.empty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\"version\": 1, \"prices\": [{\"set\": "));
}

TEST_F(PlantScheduleWindow, APriceListThatCannotBeReadIsToldInTheChooser)
{
    place(kTree, {{40, 40}});
    editor->SetPriceDatabaseDir(home.file("no-such-prices"));
    TF_PlantSchedule& w = window();
    w.SG_Schedule->selectRow(0);
    QString problem;
    int listed = -1;
    // Starts as true, and listed as -1, so that both checks below fail if the chooser never opens.
    bool canChoose = true;
    ui.onModal([&](QWidget& dialog) {
        auto& chooser = dynamic_cast<TF_PriceItemChoice&>(dialog);
        problem = chooser.LAB_Problem->isVisible() ? chooser.LAB_Problem->text() : QString();
        listed = chooser.LB_PriceItems->count();
        canChoose = chooser.BBUT_OK->isEnabled();
        // The dialog is answered as accepted although nothing can be chosen, so the checks after
        // it cover an acceptance without an item.
        return 1;
    });
    w.BBUT_PriceAs->click();
    EXPECT_TRUE(problem.contains("does not exist")) << problem.toStdString();
    EXPECT_EQ(listed, 0);
    EXPECT_FALSE(canChoose);
    // Nothing chosen, nothing written.
    EXPECT_FALSE(QFile::exists(O_PlantPriceMap::DefaultPath()));
    EXPECT_EQ(cell(w, 0, TF_PlantSchedule::PricedAsColumn), "(not priced)");
}

TEST_F(PlantScheduleWindow, TheBlockShowsTheCountsAndIsBroughtInLineByUpdateScheduleAsOneStep)
{
    place(kTree, {{40, 40}, {100, 40}, {160, 40}});
    place(kShrub, {{40, 120}, {100, 120}});
    // Five symbols take indices 0 to 4, so this count is also the index the block gets when it is
    // inserted.
    const int symbols = objects().Count();
    // Without a block there is nothing to bring in line, and the user is told how to place one.
    trigger("M_UpdateSchedule");
    EXPECT_EQ(objects().Count(), symbols);
    EXPECT_TRUE(editor->ED_ToolInfo->text().contains("Insert > Plant Schedule"));

    // The block is placed at the last pointer position, so the pointer has to be moved before the
    // command is triggered.
    moveHeld({200, 180}, Qt::NoButton);
    trigger("M_InsertPlantSchedule");
    ASSERT_EQ(objects().Count(), symbols + 1);
    OL_DrawItem* block = objects().Item(symbols);
    EXPECT_EQ(block->ItemName, "Plant Schedule");
    EXPECT_EQ(block->Bounds().topLeft(), QPoint(200, 180));
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::MoveResize);
    // The texts come column by column: the headings "Symbol" and "Plant", the plant names, then
    // "Count" and the counts. With two plants the tree count is at index 5, which the checks below
    // read.
    EXPECT_EQ(scheduleblock::Texts(*block),
              QStringList({"Symbol", "Plant", kTree, kShrub, "Count", "3", "2"}));
    EXPECT_EQ(scheduleblock::Pictures(*block).size(), 2u);
    // The right click ends the move that the insertion started, so the block stays where it is and
    // the next commands do not act during a move.
    click({210, 190}, Qt::RightButton);
    // The legend's own pictures are no plants.
    TF_PlantSchedule& w = window();
    EXPECT_EQ(column(w, TF_PlantSchedule::CountColumn), QStringList({"3", "2"}));

    // Taken apart, the legend's pictures are still no plants.
    trigger("M_ObjectList");
    editor->ObjectListWindow()->SelectEntry(symbols);
    editor->ObjectListWindow()->UncombineItems();
    EXPECT_GT(objects().Count(), symbols + 1);
    EXPECT_EQ(column(w, TF_PlantSchedule::CountColumn), QStringList({"3", "2"}));
    trigger("M_Undo");
    ASSERT_EQ(objects().Count(), symbols + 1);

    // One undo takes the block away whole, the redo puts it back.
    trigger("M_Undo");
    EXPECT_EQ(objects().Count(), symbols);
    EXPECT_TRUE(blocks().empty());
    trigger("M_Redo");
    ASSERT_EQ(blocks().size(), 1u);

    // Another tree: the block waits for "Update Schedule".
    place(kTree, {{300, 40}});
    // The drawing now holds four trees, but the block still says 3: placing a symbol does not
    // change it.
    EXPECT_EQ(scheduleblock::Texts(*blocks()[0]).at(5), "3");
    const QString before = editor->Editor().UndoName();
    trigger("M_UpdateSchedule");
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_EQ(scheduleblock::Texts(*blocks()[0]), QStringList({"Symbol", "Plant", kTree, kShrub, "Count", "4", "2"}));
    EXPECT_EQ(blocks()[0]->Bounds().topLeft(), QPoint(200, 180));
    EXPECT_EQ(editor->Editor().UndoName(), "Update Schedule");
    // Nothing to bring in line: no step.
    trigger("M_UpdateSchedule");
    EXPECT_EQ(editor->Editor().UndoName(), "Update Schedule");
    // One undo puts the old counts back, and only those.
    trigger("M_Undo");
    // This also proves that the second update added no step. Had it done so, one undo would only
    // have taken that step back, and the count would still be 4.
    EXPECT_EQ(scheduleblock::Texts(*blocks()[0]).at(5), "3");
    EXPECT_EQ(editor->Editor().UndoName(), before);
    // The five symbols, the block and the fourth tree: the undo took back the update but not the
    // tree placed before it.
    EXPECT_EQ(objects().Count(), symbols + 2);
}

TEST_F(PlantScheduleWindow, ExportingADrawFileBringsTheBlocksInLineFirst)
{
    place(kTree, {{40, 40}});
    moveHeld({200, 180}, Qt::NoButton);
    trigger("M_InsertPlantSchedule");
    click({210, 190}, Qt::RightButton);
    place(kTree, {{100, 40}});
    const QString file = home.file("garden.drw");
    ui.chooseFile(file);
    trigger("M_ExportDrawFile");
    ASSERT_TRUE(QFile::exists(file));
    // With a single plant the texts are "Symbol", "Plant", the title, "Count" and the count, so
    // the count is at index 4 here and not at 5.
    EXPECT_EQ(scheduleblock::Texts(*blocks()[0]).at(4), "2");
    EXPECT_EQ(editor->Editor().UndoName(), "Update Schedule");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlantScheduleWindow, LeavingTheEditorBringsTheBlocksInLine)
{
    place(kTree, {{40, 40}});
    moveHeld({200, 180}, Qt::NoButton);
    trigger("M_InsertPlantSchedule");
    click({210, 190}, Qt::RightButton);
    place(kTree, {{100, 40}});
    place(kShrub, {{160, 40}});
    // Marked as saved after the last placement, so that the change reported at the end can come
    // only from closing the editor.
    editor->MarkDrawingSaved();

    editor->AskOnClose = false;
    editor->close();
    ASSERT_EQ(blocks().size(), 1u);
    // The block was inserted when the plan held one tree and no shrub, so the update has to add a
    // row as well as raise a count.
    EXPECT_EQ(scheduleblock::Texts(*blocks()[0]), QStringList({"Symbol", "Plant", kTree, kShrub, "Count", "2", "1"}));
    // The manager sees a drawing to save.
    EXPECT_TRUE(editor->DrawingChanged());
}

} // namespace
