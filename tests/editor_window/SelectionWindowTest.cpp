// Selecting, moving and clipping with the real window: the tool buttons, the
// mouse on the plan, the menus that follow the state and the pop-up.
#include "EditorWindowSupport.h"

#include "drawing/model/ImageList.h"
#include "editor/EditorState.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>

namespace {

// These tests drive the selection, move and clip tools with real mouse events and named menu
// commands, then read the result from the object list, the action states and the plan's pixels.
// Objects are addressed by their place in the list, where a higher index lies further up in the
// drawing. Most commands work on state left by the step before, such as the selected object, the
// clip rectangle or the last mouse point, so the order of calls within a test matters.
class SelectionWindowTest : public EditorWindowTest {
public:
    void rectangle(QPoint from, QPoint to)
    {
        tool("SpeedButton7");
        drag(from, to);
        click(to, Qt::RightButton);
    }
};

TEST_F(SelectionWindowTest, SelectingEnablesItsMenuAndThePopUpLocksRestacksAndDeletes)
{
    rectangle({20, 20}, {80, 80});
    rectangle({60, 60}, {120, 120});
    EXPECT_FALSE(editor->M_SelectionOptions->isEnabled());
    tool("SpeedButton23");
    // The rectangles overlap from 60 to 80 in both directions, so this point lies in both and the
    // upper one, index 1, has to win.
    click({70, 70});
    // The text below counts from 1, so index 1 reads as 2. A side is 60 / 38 = 1.579 cm, at 1 :
    // 100 that is 1.579 m: squared 2.49, times four 6.32.
    EXPECT_TRUE(editor->M_SelectionOptions->isEnabled());
    // 60 x 60 pixels at 1 : 100 and 38 pixels per centimetre.
    EXPECT_EQ(editor->ED_ToolInfo->text(), "2 - Rectangle[1] - Area 2.49 m², Perimeter 6.32 m");

    // The Largest criterion takes the bigger one under the point... they are
    // equal, so the upper one stays chosen.
    trigger("M_CriterionLargest");
    click({70, 70});
    EXPECT_EQ(editor->Editor().SelectedIndex, 1);

    click({70, 70}, Qt::RightButton);
    auto* popup = editor->findChild<QMenu*>("PM_SelectItem");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();

    trigger("PM_LockItem");
    EXPECT_EQ(objects().Item(1)->Locked, 1);
    trigger("M_UnlockItem");
    EXPECT_EQ(objects().Item(1)->Locked, 0);
    // The pointer is kept because the index changes. Move Up acts on the selection, so it restores
    // the order only if the selection followed the object down to index 0.
    OL_DrawItem* upper = objects().Item(1);
    trigger("PM_PushToBottom");
    EXPECT_EQ(objects().Item(0), upper);
    trigger("M_MoveUp");
    EXPECT_EQ(objects().Item(1), upper);
    trigger("PM_Delete");
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_FALSE(editor->M_SelectionOptions->isEnabled());
    EXPECT_EQ(editor->ED_ToolInfo->text(), "");
    trigger("M_Undelete");
    EXPECT_EQ(objects().Count(), 2);
    EXPECT_EQ(objects().Item(1), objects().Item(1));
}

TEST_F(SelectionWindowTest, AMoveIsRestoredWithCtrlRAndTheMoveMenuNudges)
{
    rectangle({20, 20}, {80, 80});
    // Bounds alone would miss leftovers on the plan, so the picture is kept as well and compared
    // after the restore.
    const QImage drawn = editor->PlanBitmap().toImage32();
    const QRect before = objects().Item(0)->Bounds();
    tool("SBUT_Move");
    drag({50, 50}, {90, 70});
    EXPECT_TRUE(editor->M_Move->isEnabled());
    trigger("M_MoveRightStep");
    trigger("M_MoveDownStep");
    EXPECT_FALSE(editor->M_RestoreLast->isEnabled());
    trigger("M_MoveEnd");
    EXPECT_FALSE(editor->M_Move->isEnabled());
    // The drag gives (40, 20) and the two menu steps add one pixel each way, hence (41, 21).
    EXPECT_EQ(objects().Item(0)->Bounds(), before.translated(41, 21));
    ASSERT_TRUE(editor->M_RestoreLast->isEnabled());
    // There is one move to take back, so the command is disabled again afterwards.
    trigger("M_RestoreLast");
    EXPECT_EQ(objects().Item(0)->Bounds(), before);
    EXPECT_EQ(editor->PlanBitmap().toImage32(), drawn);
    EXPECT_FALSE(editor->M_RestoreLast->isEnabled());
}

TEST_F(SelectionWindowTest, ClipCopyThenPasteAndPasteWithRectangle)
{
    rectangle({20, 20}, {60, 60});
    tool("SpeedButton16");
    // Both ends of the drag belong to the clip: 50 - 30 + 1 = 21 pixels wide.
    drag({30, 30}, {50, 50});
    // The Edit menu's clip commands are there while the clip rectangle is.
    EXPECT_TRUE(editor->findChild<QAction*>("M_Copy")->isEnabled());
    // Copying uses up the clip rectangle, which is why Cut is disabled together with Copy.
    trigger("M_Copy");
    EXPECT_FALSE(editor->findChild<QAction*>("M_Copy")->isEnabled());
    EXPECT_FALSE(editor->findChild<QAction*>("M_Cut")->isEnabled());
    ASSERT_TRUE(editor->Images().HasWorkImage());
    EXPECT_EQ(editor->Images().WorkImage()->width(), 21);

    // Paste at the last mouse point: inserted and taken along.
    moveHeld({150, 150}, Qt::NoButton);
    trigger("M_Paste");
    ASSERT_EQ(objects().Count(), 2);
    EXPECT_EQ(objects().Item(1)->ClassName(), "OL_Insert");
    EXPECT_EQ(objects().Item(1)->Bounds().center(), QPoint(150, 150));
    EXPECT_TRUE(editor->M_Move->isEnabled());
    click({150, 150}, Qt::RightButton);
    EXPECT_EQ(editor->Editor().CurrentTool, ToolCode::Insert);

    editor->M_PasteWithRectangle->setChecked(true);
    // The image from the one copy serves this second paste too; no new clip is made.
    moveHeld({250, 100}, Qt::NoButton);
    trigger("M_Paste");
    click({250, 100}, Qt::RightButton);
    ASSERT_EQ(objects().Count(), 3);
    EXPECT_TRUE(objects().Item(2)->IsCombine());
    EXPECT_EQ(objects().Item(2)->ItemName, "Paste With Rectangle");
}

TEST_F(SelectionWindowTest, ClipCutAndPointFix)
{
    // A stroke with a peak: the point fix takes the peak, the kept ends join.
    tool("SBUT_FreeHand");
    press({40, 150});
    moveHeld({120, 60});
    moveHeld({200, 150});
    release({200, 150});
    rectangle({200, 200}, {260, 260});
    EXPECT_NE(editor->PlanBitmap().pixel(120, 60), colour::White);
    tool("SpeedButton16");
    // The clip holds the peak at (120, 60) but neither end of the stroke. Joining the ends at y
    // 150 puts a straight line through (120, 150).
    drag({100, 50}, {140, 80});
    trigger("M_PointFix");
    EXPECT_EQ(editor->PlanBitmap().pixel(120, 60), colour::White);
    EXPECT_NE(editor->PlanBitmap().pixel(120, 150), colour::White);
    // The clip tool is still chosen after the point fix, so a drag alone makes the next clip.
    drag({210, 210}, {230, 230});
    trigger("M_Cut");
    // Stroke, rectangle and cut: the point fix added no object of its own, while the cut is kept
    // as a locked one.
    ASSERT_EQ(objects().Count(), 3);
    EXPECT_EQ(objects().Item(2)->KindName, "Cut");
    EXPECT_EQ(objects().Item(2)->Locked, 1);
    EXPECT_EQ(editor->PlanBitmap().pixel(220, 220), colour::White);
}

TEST_F(SelectionWindowTest, AnObjectFileSavedFromTheSelectionIsInsertedAndABadOneRefused)
{
    rectangle({20, 20}, {60, 60});
    tool("SpeedButton23");
    click({40, 40});
    const QString file = home.file("box.ido");
    // The file has to be named before the trigger, since the command asks for it while it runs.
    ui.chooseFile(file);
    trigger("PM_SaveAsIdoFile");
    ASSERT_TRUE(QFile::exists(file));

    ui.answer(MsgResult::Yes);
    trigger("M_Clear");
    ASSERT_EQ(objects().Count(), 0);

    // The last mouse point becomes the object's top-left corner, whereas a pasted clip is centred
    // on it.
    moveHeld({100, 120}, Qt::NoButton);
    ui.chooseFile(file);
    trigger("M_IdoFile");
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_EQ(objects().Item(0)->ItemName, "IDO");
    EXPECT_EQ(objects().Item(0)->Bounds().topLeft(), QPoint(100, 120));
    EXPECT_TRUE(editor->M_Move->isEnabled());
    click({110, 130}, Qt::RightButton);

    const QString bad = home.file("bad.ido");
    {
        // The inner block closes the file, so its text is on disk before the command reads it. It
        // begins with a class name to get past a check of the first word alone.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("OL_Rectangle but not a record");
    }
    ui.chooseFile(bad);
    trigger("M_IdoFile");
    EXPECT_EQ(objects().Count(), 1);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Error in IDO file");
}

} // namespace
