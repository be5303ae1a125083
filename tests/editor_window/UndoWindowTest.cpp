// Undo and redo in the editor window, driven by mouse and key events: the
// Edit menu's entries and shortcuts, twenty objects taken back and made
// again, and the object list window's commands as steps of the same history.
#include "EditorWindowSupport.h"

#include "editor/dialogs/TF_Groups.h"
#include "platform/Stream.h"

#include <QListWidget>
#include <QMenu>
#include <QTest>

namespace {

// These tests draw lines with mouse events, step back and forth through the history by shortcut
// and menu command, and compare the outcome with states captured earlier. The history is watched
// from outside through the texts and enabled states of Undo and Redo, the serialised object list,
// the plan's picture and the changed flag. Commands from the object list window go into the same
// history as drawing, and that window has to follow when a step is undone.
class UndoWindowTest : public EditorWindowTest {
public:
    UndoWindowTest()
    {
        // Qt delivers window shortcuts only to the active window, so without this the key presses
        // below could pass unnoticed. Processing events lets the activation take effect before a
        // test starts.
        QApplication::setActiveWindow(editor.get());
        editor->activateWindow();
        QApplication::processEvents();
    }
    QAction* action(const char* name) { return editor->findChild<QAction*>(name); }
    // The list as it would be written out. Comparing these bytes checks order and stored values at
    // once, where a count would miss both.
    QByteArray listBytes() { return objects().WriteStream()->bytes(); }
    // A line dragged with QTest's mouse events on the plan.
    void line(QPoint from, QPoint to)
    {
        PlanView& v = view();
        // Taking off the scroll offset turns plan points into view points. That holds only at 1 :
        // 1, as no zoom factor is applied.
        QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, from - v.offset());
        QTest::mouseMove(&v, (from + to) / 2 - v.offset());
        QTest::mouseMove(&v, to - v.offset());
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, to - v.offset());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods)
    {
        QTest::keyClick(editor.get(), k, mods);
        QApplication::processEvents();
    }
    // Two lines drawn, then the object list window shown.
    TF_Groups* twoLinesInTheObjectList()
    {
        tool("SpeedButton3");
        line({20, 20}, {200, 60});
        line({20, 100}, {200, 140});
        trigger("M_ObjectList");
        // The result can be null. The check is left to the callers, because ASSERT macros work
        // only in functions returning void.
        return editor->ObjectListWindow();
    }
};

TEST_F(UndoWindowTest, TwentyObjectsGoWithCtrlZAndComeBackWithCtrlShiftZ)
{
    // Taken before the first line, as the picture that twenty undos must bring back exactly.
    const QImage blank = editor->PlanBitmap().toImage32();
    tool("SpeedButton3");  // line
    // Each line starts 12 pixels below the one before; the last runs from y 238 to 248.
    for (int i = 0; i < 20; ++i)
        line({20, 10 + i * 12}, {300, 20 + i * 12});
    ASSERT_EQ(objects().Count(), 20);
    const QByteArray drawn = listBytes();
    const QImage drawnPlan = editor->PlanBitmap().toImage32();
    EXPECT_TRUE(editor->DrawingChanged());

    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(objects().Count(), 0);
    EXPECT_EQ(editor->PlanBitmap().toImage32(), blank);
    // The flag follows the place in the history: back at the start the drawing counts as
    // unchanged, though forty key presses' worth of history was never needed to save it.
    EXPECT_FALSE(editor->DrawingChanged()) << "the drawing as it was loaded";
    EXPECT_FALSE(action("M_Undo")->isEnabled());

    for (int i = 0; i < 20; ++i)
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(listBytes(), drawn);
    EXPECT_EQ(editor->PlanBitmap().toImage32(), drawnPlan);
    EXPECT_FALSE(action("M_Redo")->isEnabled());
}

TEST_F(UndoWindowTest, TheEditMenuNamesTheStepsAndTheShortcutsStayApart)
{
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(action("M_Undo")->isEnabled());
    EXPECT_EQ(action("M_Redo")->text(), QStringLiteral("Redo"));
    EXPECT_EQ(action("M_Undo")->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(action("M_Redo")->shortcut(), QKeySequence("Ctrl+Shift+Z"));
    // Ctrl+Y belongs to a move step here, not to Redo. Qt runs neither action when two enabled
    // ones share a key, so the three Z combinations must stay distinct.
    EXPECT_EQ(action("M_RemoveTop")->shortcut(), QKeySequence("Ctrl+Alt+Z"));
    EXPECT_EQ(action("M_MoveUpStep")->shortcut(), QKeySequence("Ctrl+Y"));
    // Undo and Redo lead the Edit menu, and it is there without a clip.
    ASSERT_GE(editor->M_FocusEdit->actions().size(), 2);
    EXPECT_EQ(editor->M_FocusEdit->actions()[0], action("M_Undo"));
    EXPECT_EQ(editor->M_FocusEdit->actions()[1], action("M_Redo"));
    EXPECT_TRUE(editor->M_FocusEdit->isEnabled());

    tool("SpeedButton3");
    line({20, 20}, {200, 60});
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo Line"));
    EXPECT_TRUE(action("M_Undo")->isEnabled());
    // The step's name passes from Undo to Redo, and with nothing left to undo the first entry
    // falls back to its bare text.
    trigger("M_Undo");
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo"));
    EXPECT_EQ(action("M_Redo")->text(), QStringLiteral("Redo Line"));
    EXPECT_TRUE(action("M_Redo")->isEnabled());
    trigger("M_Redo");
    EXPECT_EQ(objects().Count(), 1);

    // Remove Top Object is a step of its own; Undelete Last Object brings
    // it back as before.
    key(Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(objects().Count(), 0);
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo Remove Top Object"));
    // Undelete does not step back in the history: it adds a step, which the Undo text then names.
    trigger("M_Undelete");
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo Undelete Last Object"));
}

TEST_F(UndoWindowTest, TheObjectListWindowsCommandsAreStepsOfTheHistory)
{
    TF_Groups* window = twoLinesInTheObjectList();
    ASSERT_NE(window, nullptr);
    const QByteArray drawn = listBytes();
    window->LB_Objects->setCurrentRow(1);
    window->MoveToStart();
    ASSERT_NE(listBytes(), drawn);
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo Move To Start"));
    // Rows match list indexes, so the object just moved to the start is now row 0. Choosing it
    // again keeps the test from depending on what the window selects after a move.
    window->LB_Objects->setCurrentRow(0);
    window->LockItem();
    EXPECT_EQ(objects().Item(0)->Locked, 1);
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo Lock"));
    // The steps come off in reverse: first the lock, then the move, after which the bytes equal
    // those from before both.
    trigger("M_Undo");
    EXPECT_EQ(action("M_Undo")->text(), QStringLiteral("Undo Move To Start"));
    trigger("M_Undo");
    EXPECT_EQ(listBytes(), drawn);
    // The window shows the list as it is again.
    ASSERT_EQ(window->LB_Objects->count(), 2);
    EXPECT_EQ(window->LB_Objects->item(0)->text(), objects().ObjectEntryText(0));
    EXPECT_EQ(window->LB_Objects->item(1)->text(), objects().ObjectEntryText(1));
    window->close();
}

TEST_F(UndoWindowTest, CtrlZAndCtrlShiftZWorkWhileTheObjectListWindowHasTheFocus)
{
    TF_Groups* window = twoLinesInTheObjectList();
    ASSERT_NE(window, nullptr);
    const QByteArray drawn = listBytes();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    window->LB_Objects->setFocus();
    QApplication::processEvents();
    // Were the editor still active, the keys would prove nothing about this window.
    ASSERT_EQ(QApplication::activeWindow(), window);

    // The key goes to the list widget itself. One undo removes one line, so opening the window did
    // not count as a step.
    QTest::keyClick(window->LB_Objects, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(objects().Count(), 1);
    EXPECT_EQ(window->LB_Objects->count(), 1) << "the window shows the list undone";
    QTest::keyClick(window->LB_Objects, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(listBytes(), drawn);
    EXPECT_EQ(window->LB_Objects->count(), 2);
    window->close();
}

TEST_F(UndoWindowTest, TheHandedBackDrawingIsTheSavedState)
{
    tool("SpeedButton3");
    line({20, 20}, {200, 60});
    ASSERT_TRUE(editor->DrawingChanged());
    // From here the state with one line is the saved one. Undoing leads away from it and sets the
    // changed flag, even though the drawing is then as empty as when it was loaded; redoing clears
    // the flag.
    editor->MarkDrawingSaved();
    EXPECT_FALSE(editor->DrawingChanged());
    trigger("M_Undo");
    EXPECT_TRUE(editor->DrawingChanged());
    trigger("M_Redo");
    EXPECT_FALSE(editor->DrawingChanged());
}

} // namespace
