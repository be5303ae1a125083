// Keys, menus and the text label in the real window: Del on a selection,
// the arrow keys on a move, the selection keys shown in the menu, and the
// floating label of a text being placed.
#include "EditorWindowSupport.h"

#include "editor/panels/OL_SubFormControl.h"
#include "editor/panels/TFS_Alpha.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

class KeysWindowTest : public EditorWindowTest {
public:
    void rectangle(QPoint from, QPoint to)
    {
        tool("SpeedButton7");
        drag(from, to);
        click(to, Qt::RightButton);
    }
    QAction* action(const char* name) { return editor->findChild<QAction*>(name); }
    // A key as the user types it into the window, whatever has the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        editor->activateWindow();
        QApplication::processEvents();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : editor.get();
        QTest::keyClick(target, k, mods);
        QApplication::processEvents();
    }
};

TEST_F(KeysWindowTest, DelDeletesTheSelectedObjectAndNothingWithoutASelection)
{
    rectangle({20, 20}, {80, 80});
    rectangle({120, 120}, {180, 180});
    key(Qt::Key_Delete);
    EXPECT_EQ(objects().Count(), 2);
    tool("SpeedButton23");
    click({150, 150});
    ASSERT_TRUE(editor->Editor().HasSelection());
    key(Qt::Key_Delete);
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_EQ(objects().Item(0)->Bounds().center(), QRect(QPoint(20, 20), QPoint(80, 80)).center());
    EXPECT_FALSE(editor->Editor().HasSelection());
    // The selection went with the object: a second Del deletes nothing.
    key(Qt::Key_Delete);
    EXPECT_EQ(objects().Count(), 1);
}

TEST_F(KeysWindowTest, ArrowKeysNudgeAMoveOnePixelAtATime)
{
    rectangle({20, 20}, {80, 80});
    const QRect before = objects().Item(0)->Bounds();
    tool("SBUT_Move");
    press({50, 50});
    release({50, 50});
    ASSERT_TRUE(editor->Editor().HasMove());
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    key(Qt::Key_Up);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    trigger("M_MoveEnd");
    EXPECT_EQ(objects().Item(0)->Bounds(), before.translated(2, 2));
}

TEST_F(KeysWindowTest, TheSelectionMenuShowsItsKeys)
{
    const struct {
        const char* name;
        QKeySequence key;
    } entries[] = {
        {"M_LockItem", QKeySequence("Ctrl+L")},    {"M_UnlockItem", QKeySequence("Ctrl+U")},
        {"M_Invisible", QKeySequence("Ctrl+I")},   {"M_MoveUp", QKeySequence("Ctrl+T")},
        {"M_MoveDown", QKeySequence("Ctrl+G")},    {"M_BringToTop", QKeySequence("Ctrl+J")},
        {"M_PushToBottom", QKeySequence("Ctrl+M")}, {"M_CopyItem", QKeySequence("Ctrl+O")},
        {"M_Delete", QKeySequence(Qt::Key_Delete)}, {"M_MoveUpStep", QKeySequence("Ctrl+Y")},
        {"M_MoveLeftStep", QKeySequence("Ctrl+F")}, {"M_Refresh", QKeySequence(Qt::Key_F5)},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        QAction* a = action(e.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), e.key);
    }
    // Every key a menu entry answers to is unique to it.
    QHash<QString, QString> owner;
    for (QAction* a : editor->findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) {
            const QString text = k.toString();
            EXPECT_FALSE(owner.contains(text)) << text.toStdString() << " on " << a->objectName().toStdString()
                                               << " and " << owner.value(text).toStdString();
            owner.insert(text, a->objectName());
        }
}

TEST_F(KeysWindowTest, ARightPressOnTheTextsLabelFinishesTheText)
{
    tool("SpeedButton11");
    auto* field = editor->Panels().TextPanel()->ED_Text;
    // The text is typed at once.
    editor->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(field->hasFocus());
    field->setText("Pond");
    click({100, 100});
    QLabel* label = nullptr;
    for (QLabel* l : view().findChildren<QLabel*>("TextLabel"))
        if (l->isVisible())
            label = l;
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor->Editor().InProgress);
    ASSERT_EQ(objects().Count(), 1);
    EXPECT_EQ(objects().Item(0)->ClassName(), "OL_Alpha");
    for (QLabel* l : view().findChildren<QLabel*>("TextLabel"))
        EXPECT_FALSE(l->isVisible());

    // The next text is placed and finished as ever.
    click({200, 150});
    EXPECT_TRUE(editor->Editor().InProgress);
    click({260, 220}, Qt::RightButton);
    EXPECT_FALSE(editor->Editor().InProgress);
    EXPECT_EQ(objects().Count(), 2);
}

} // namespace
