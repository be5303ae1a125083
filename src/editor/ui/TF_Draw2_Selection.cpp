// The editor window's side of selecting, moving and clipping: the menus that
// follow the model's state, the pop-up on a selected object, paste.
#include "editor/ui/TF_Draw2.h"

#include "clipart/ui/TFS_ClipArt.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/ui/TF_PlantList.h"
#include "editor/Focus.h"
#include "editor/panels/OL_SubFormControl.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/XScroll.h"
#include "platform/Ui.h"
#include "settings/DrawSetup.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolButton>

// Reads the editor's state afresh on each call and keeps no copy, so a caller that has changed the
// selection or the clip only needs to call this afterwards, as InsertObjectFile does. It returns
// early while there is no editor, and the single menu entries may be null. The scroller is used
// untested, so it must exist once the editor does.
void TF_Draw2::syncSelectionMenus()
{
    if (!editor_)
        return;
    if (M_SelectionOptions)
        M_SelectionOptions->setEnabled(editor_->HasSelection());
    // Their keys (Del, the arrows among them) act only while there is
    // something to act on; otherwise the keys go to the focused control.
    for (QAction* a : selectionActions_)
        a->setEnabled(editor_->HasSelection());
    for (QAction* a : moveActions_)
        a->setEnabled(editor_->HasMove());
    for (QAction* a : clipActions_)
        a->setEnabled(editor_->HasClip());
    updateUndoActions();
    if (M_Move)
        M_Move->setEnabled(editor_->HasMove());
    if (M_RestoreLast)
        M_RestoreLast->setEnabled(editor_->CanRestore());
    scroller_->plan().setCursor(editor_->PlanCursor());
    scroller_->plan().setHandles(editor_->Handles());
}

// Fills a menu from one table, so the menu bar and the pop-up offer the same commands in the same
// order. The prefix keeps the object names of the two apart: "PM_" with "LockItem" gives
// "PM_LockItem".
void TF_Draw2::addSelectionCommands(QMenu* menu, const char* prefix)
{
    using C = EditorState::SelectionCommand;
    const struct {
        const char* caption;
        const char* name;
        C command;
        QKeySequence key;
    } commands[] = {
        {"Lock Item", "LockItem", C::Lock, QKeySequence("Ctrl+L")},
        {"Unlock Item", "UnlockItem", C::Unlock, QKeySequence("Ctrl+U")},
        {"Invisible", "Invisible", C::Invisible, QKeySequence("Ctrl+I")},
        {"Move Up", "MoveUp", C::MoveUp, QKeySequence("Ctrl+T")},
        {"Move Down", "MoveDown", C::MoveDown, QKeySequence("Ctrl+G")},
        {"Bring To Top", "BringToTop", C::BringToTop, QKeySequence("Ctrl+J")},
        {"Push To Bottom", "PushToBottom", C::PushToBottom, QKeySequence("Ctrl+M")},
        {"Copy Item", "CopyItem", C::CopyItem, QKeySequence("Ctrl+O")},
        {"Delete", "Delete", C::Delete, QKeySequence(Qt::Key_Delete)},
    };
    // The menu bar's entries own the keys; the pop-up shows the same keys
    // beside its entries without taking them a second time.
    const bool ownsKeys = menu != PM_SelectItem;
    // Only entries that own their keys join selectionActions_, the list syncSelectionMenus
    // switches on and off. The pop-up's entries need no such switching, because selectionPopup
    // opens the menu only when something is selected. Giving two enabled actions the same shortcut
    // would make it ambiguous in Qt, and neither would be triggered.
    for (const auto& c : commands) {
        QAction* a = menu->addAction(QString::fromLatin1(c.caption));
        a->setObjectName(QLatin1String(prefix) + QLatin1String(c.name));
        if (ownsKeys) {
            a->setShortcut(c.key);
            selectionActions_.push_back(a);
        }
        // Copied by value because the lambda runs long after the loop and its local table are
        // gone.
        const C command = c.command;
        connect(a, &QAction::triggered, this, [this, command] { runSelectionCommand(command); });
    }
    // Not a SelectionCommand, so it stands outside the table. It has no key and is not in
    // selectionActions_; SaveSelectedAsIdo does its own test for a selection.
    QAction* save = menu->addAction(QStringLiteral("Save As IDO File"));
    save->setObjectName(QLatin1String(prefix) + QLatin1String("SaveAsIdoFile"));
    connect(save, &QAction::triggered, this, [this] { SaveSelectedAsIdo(); });
}

void TF_Draw2::buildSelectionPopup()
{
    // The member must be set before addSelectionCommands runs, since that method recognises the
    // pop-up by comparing its argument with PM_SelectItem. Passing a menu not yet stored there
    // would give its entries the menu bar's keys.
    PM_SelectItem = new QMenu(this);
    PM_SelectItem->setObjectName(QStringLiteral("PM_SelectItem"));
    addSelectionCommands(PM_SelectItem, "PM_");
}

// Returns true only if the menu was opened, so the caller can tell whether the press has been
// used. The point arrives in plan pixels and goes through the view's transform to widget and then
// screen coordinates, which puts the menu under the cursor at any zoom or scroll position.
bool TF_Draw2::selectionPopup(Qt::MouseButton button, QPoint planPoint)
{
    if (button != Qt::RightButton || !editor_->HasSelection() || !PM_SelectItem)
        return false;
    const QPoint inView = scroller_->plan().transform().ToView(planPoint);
    // Not modal: the press that opened it has been handled already.
    PM_SelectItem->popup(scroller_->plan().mapToGlobal(inView));
    return true;
}

// Both paths apply the command and show its result in the same way; deleting and the four changes
// of order also hold a busy cursor, which lasts until showResult has returned.
void TF_Draw2::runSelectionCommand(EditorState::SelectionCommand command)
{
    using C = EditorState::SelectionCommand;
    if (command == C::Delete || command == C::MoveUp || command == C::MoveDown || command == C::BringToTop ||
        command == C::PushToBottom) {
        BusyCursor busy;
        showResult(editor_->ApplyToSelected(command));
        return;
    }
    showResult(editor_->ApplyToSelected(command));
}

// The tool buttons and the side panel are reset before the paste, so that whatever showResult then
// brings up is not undone by them.
void TF_Draw2::Paste()
{
    raiseToolButtons();
    showPanel(OL_SubFormControl::NoPanel);
    showResult(editor_->Paste());
}

void TF_Draw2::RefreshFocus()
{
    if (!editor_->Focus())
        return;
    BusyCursor busy;
    showResult(editor_->RefreshFocus());
}

// Object files.

namespace {

// Shared by export and insert, so both start in the object file directory of the settings as they
// are at that moment. The save flag only decides whether the dialog asks before overwriting.
FileDialogRequest idoDialog(QWidget* parent, const QString& title, const QString& filter, bool save)
{
    return {.parent = parent,
            .title = title,
            .defaultSuffix = QStringLiteral("ido"),
            .filter = filter,
            .directory = DrawSetup::current().objectFileDir,
            .promptOverwrite = save};
}

} // namespace

// A cancelled dialog gives no file and ends the command silently. Success is silent too; only a
// failed write brings up a message.
void TF_Draw2::SaveSelectedAsIdo()
{
    if (!editor_->HasSelection())
        return;
    const auto file = Ui::current().saveFile(idoDialog(this, QStringLiteral("Export As Draw File"),
                                                       QStringLiteral("Ido files (*.ido);;All Files (*.*)"), true));
    if (!file)
        return;
    BusyCursor busy;
    const EditorResult result = editor_->SaveSelectedObject(*file);
    if (!result.Ok)
        Ui::current().message(result.Error, MsgIcon::Error, MsgButtons::Ok, this);
}

void TF_Draw2::InsertIdoFile()
{
    const auto file = Ui::current().openFile(
        idoDialog(this, QStringLiteral("Insert IDO File"), QStringLiteral("IDO Files (*.ido)"), false));
    if (!file)
        return;
    InsertObjectFile(*file, 0, QStringLiteral("IDO"));
}

// Common end of "Insert IDO File" and the block commands. The repaint and the menu update come
// before the test of Ok, so they happen on failure as well and the message appears over a view
// that matches the model.
void TF_Draw2::InsertObjectFile(const QString& file, int labelOffset, const QString& itemName)
{
    const EditorResult result = editor_->InsertObjectFile(file, labelOffset, itemName);
    scroller_->plan().updatePlanRect(result.Dirty);
    syncSelectionMenus();
    if (!result.Ok)
        Ui::current().message(result.Error, MsgIcon::Error, MsgButtons::Ok, this);
}

// Gives the editor two callbacks: one asks whether the final size is held down, the other hands
// back the rectangle. Both test for the clip art panel when they are called, not when they are
// connected, so changing panels needs no reconnecting. They hold this window's pointer, so the
// editor must not call them after the window is gone.
void TF_Draw2::connectInsertFollow()
{
    auto browsing = [this] { return clipArt_ && panels_->CurrentNumber() == OL_SubFormControl::ClipArt; };
    editor_->SetInsertFollow([this, browsing] { return browsing() && clipArt_->FinalSizeDown(); },
                             [this, browsing](const QRect& r) {
                                 // QRect's right and bottom are the last pixels inside it: a
                                 // rectangle at 10, 20 of size 5 by 5 is passed on as 10, 20, 14,
                                 // 24.
                                 if (browsing())
                                     clipArt_->RememberRect(DestEdges{r.left(), r.top(), r.right(), r.bottom()});
                             });
}

// Blocks and the label list.

void TF_Draw2::addBlockCommands(QMenu* insert)
{
    // The label list entries share one file and differ only in the offset, which goes on to
    // InsertObjectFile as labelOffset.
    const struct {
        const char* caption;
        const char* name;
        const char* file;
        int offset;
        const char* itemName;
    } blocks[] = {
        {"Title Block", "M_TitleBlock", "titleblock.ido", 0, "Title Block"},
        {"Logo Block", "M_LogoBlock", "LogoBlock.ido", 0, "Logo Block"},
        {"Label List (1-9)", "M_LabelList1", "LabelList.ido", 0, "Label List"},
        {"Label List (10-18)", "M_LabelList10", "LabelList.ido", 9, "Label List"},
        {"Label List (19-28)", "M_LabelList19", "LabelList.ido", 18, "Label List"},
        {"Label List (29-38)", "M_LabelList29", "LabelList.ido", 27, "Label List"},
        {"Copyright Block (Horizontal)", "M_CopyrightH", "CopyRightH.ido", 0, "Copyright Block"},
        {"Copyright Block (Vertical)", "M_CopyrightV", "CopyRightV.ido", 0, "Copyright Block"},
    };
    for (const auto& b : blocks) {
        QAction* a = insert->addAction(QString::fromLatin1(b.caption));
        a->setObjectName(QLatin1String(b.name));
        // The lambda takes these copies, since b refers into a table that ends with this method.
        const QString file = QString::fromLatin1(b.file), itemName = QString::fromLatin1(b.itemName);
        const int offset = b.offset;
        connect(a, &QAction::triggered, this, [this, file, offset, itemName] { InsertBlock(file, offset, itemName); });
    }
}

// The directory is read when the command runs, so a changed setting applies to the next insertion
// without rebuilding the menu.
void TF_Draw2::InsertBlock(const QString& fileName, int labelOffset, const QString& itemName)
{
    InsertObjectFile(QDir(DrawSetup::current().objectFileDir).filePath(fileName), labelOffset, itemName);
}

void TF_Draw2::EditLabelList()
{
    // Whatever is being drawn is finished first, so the dialog starts from a settled drawing.
    showResult(editor_->FinishCurrent(true, false));
    TF_PlantList dialog(this);
    LabelList& labels = CurrentDrawing::instance().labels;
    dialog.SetEntries(labels);
    dialog.hide();
    Ui::current().runModal(dialog);
    // labels is a reference into the current drawing, so this assignment changes the drawing
    // itself. It must come before the refresh, which would otherwise draw the old texts.
    labels = dialog.GetEntries();
    // Linked label texts show the new list.
    Refresh(true);
}
