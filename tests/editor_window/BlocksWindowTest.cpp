// The Insert menu's blocks and the label list dialog with the real window.
#include "EditorWindowSupport.h"

#include "drawing/items/Text.h"
#include "drawing/model/BlockFiles.h"
#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/ui/TF_PlantList.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Looks through the leaves of the item, so a text nested inside a block is found too. The whole
// text has to match: "K1" is not met by a leaf reading "K10".
bool shows(OL_DrawItem& item, const QString& text)
{
    for (OL_DrawItem* leaf : LeavesOf(item))
        if (auto* t = dynamic_cast<OL_Alpha*>(leaf); t && t->Text == text)
            return true;
    return false;
}

// The row must already exist in the table, so callers set the row count first. The table takes
// ownership of both new items.
void setRow(TF_PlantList& w, int row, const QString& label, const QString& description)
{
    w.SG_PlantList->setItem(row, 0, new QTableWidgetItem(label));
    w.SG_PlantList->setItem(row, 1, new QTableWidgetItem(description));
}

TEST_F(EditorWindowTest, EachBlockIsInsertedAtTheMouseAndFollowsTheDrawingsData)
{
    ASSERT_TRUE(blockfiles::WriteMissing(DrawSetup::current().objectFileDir).isEmpty());
    CurrentDrawing& data = CurrentDrawing::instance();
    data.info.title = "Rose Garden";
    data.info.noticeOwner.clear();
    data.labels.count = 20;
    // Entry i gets the code K(i + 1), so entries[9] is K10, the label changed at the end of the
    // test.
    for (int i = 0; i < 20; ++i)
        data.labels.entries[size_t(i)] = {QString("K%1").arg(i + 1), QString("Shrub %1").arg(i + 1)};

    // A null shown means that the block's text is not checked.
    const struct {
        const char* action;
        const char* itemName;
        const char* shown;
    } blocks[] = {
        {"M_TitleBlock", "Title Block", "Rose Garden"},
        {"M_LogoBlock", "Logo Block", nullptr},
        {"M_LabelList1", "Label List", "K1"},
        {"M_LabelList10", "Label List", "K10"},
        {"M_LabelList19", "Label List", "K19"},
        {"M_LabelList29", "Label List", nullptr},  // no labels 29 to 38 in this drawing
        {"M_CopyrightH", "Copyright Block", nullptr},
        {"M_CopyrightV", "Copyright Block", "This Plan Is The Sole Property Of <Name>."},
    };
    int count = 0;
    for (const auto& b : blocks) {
        // A move without a button sets the mouse point at which the next block has to appear.
        moveHeld({10, 10}, Qt::NoButton);
        trigger(b.action);
        ASSERT_EQ(objects().Count(), ++count) << b.action;
        OL_DrawItem& block = *objects().Item(count - 1);
        EXPECT_EQ(block.ItemName, b.itemName);
        EXPECT_EQ(block.Bounds().topLeft(), QPoint(10, 10)) << b.action;
        EXPECT_TRUE(editor->M_Move->isEnabled());
        // The right click ends the move that the insertion began. It must add no object, or the
        // next count would be wrong.
        click({12, 12}, Qt::RightButton);
        if (b.shown) {
            EXPECT_TRUE(shows(block, b.shown)) << b.action;
        }
    }
    EXPECT_TRUE(ui.messages.empty());

    // The title and the labels change: the blocks follow at the next refresh.
    data.info.title = "Herb Garden";
    // Entry 9 was K10, shown by the fourth block inserted, which is why Item(3) is checked after
    // the refresh.
    data.labels.entries[9].code = "HB";
    trigger("M_Refresh");
    EXPECT_TRUE(shows(*objects().Item(0), "Herb Garden"));
    EXPECT_TRUE(shows(*objects().Item(3), "HB"));
}

TEST_F(EditorWindowTest, AMissingBlockFileSaysErrorInIdoFile)
{
    QFile::remove(QDir(DrawSetup::current().objectFileDir).filePath("titleblock.ido"));
    trigger("M_TitleBlock");
    EXPECT_EQ(objects().Count(), 0);
    EXPECT_EQ(ui.messageTexts(), QStringList{"Error in IDO file"});
}

TEST_F(EditorWindowTest, TheLabelListKeepsTheFilledRowsAndStopsAtNinety)
{
    // The handler runs while the dialog is open, so it must be set before the trigger. Its result
    // 1 accepts the dialog.
    ui.onModal([](QWidget& w) {
        auto& list = dynamic_cast<TF_PlantList&>(w);
        list.SG_PlantList->setRowCount(3);
        setRow(list, 0, "A", "Acer");
        setRow(list, 1, "", "");
        setRow(list, 2, "C", "Camellia");
        return 1;
    });
    trigger("M_ShowLabelList");
    const LabelList& labels = CurrentDrawing::instance().labels;
    // The blank middle row is dropped and the rows close up: Camellia moves from row 2 to entry 1.
    ASSERT_EQ(labels.count, 2);
    EXPECT_EQ(labels.entries[0].code, "A");
    EXPECT_EQ(labels.entries[1].description, "Camellia");

    int rows = 0;
    // The row count is captured by reference and read after the dialog has closed.
    ui.onModal([&rows](QWidget& w) {
        auto& list = dynamic_cast<TF_PlantList&>(w);
        while (list.SG_PlantList->rowCount() < LabelList::kCapacity)
            list.BBUT_Insert->click();
        // One click beyond the full list: it must add no row and bring the message instead.
        list.BBUT_Insert->click();
        rows = list.SG_PlantList->rowCount();
        return 1;
    });
    trigger("M_ShowLabelList");
    EXPECT_EQ(rows, 90);
    EXPECT_EQ(ui.messageTexts(), QStringList{"The label list holds at most 90 labels."});
}

} // namespace
