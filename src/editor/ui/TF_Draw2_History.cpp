// The editor's undo and redo: the Edit menu's entries, and the changes the
// window's own dialogs make, each one step of the editor's history.
#include "editor/ui/TF_Draw2.h"

#include "drawing/model/DrawItemList.h"
#include "editor/ui/XScroll.h"
#include "platform/Ui.h"

#include <QAction>
#include <QComboBox>

void TF_Draw2::Undo()
{
    BusyCursor busy;
    showResult(editor_->Undo());
}

void TF_Draw2::Redo()
{
    BusyCursor busy;
    showResult(editor_->Redo());
}

void TF_Draw2::historyChanged()
{
    updateUndoActions();
    refreshScheduleWindow();
}

void TF_Draw2::updateUndoActions()
{
    if (!editor_ || !M_Undo || !M_Redo)
        return;
    const QString undo = editor_->UndoName();
    const QString redo = editor_->RedoName();
    M_Undo->setText(undo.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo %1").arg(undo));
    M_Redo->setText(redo.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo %1").arg(redo));
    M_Undo->setEnabled(editor_->CanUndo());
    M_Redo->setEnabled(editor_->CanRedo());
}

void TF_Draw2::drawingRestored()
{
    // The scale boxes and rulers show the restored scale, the view the
    // restored plan size.
    CB_Scale->setEditText(QStringLiteral("%1 : %2").arg(scale_.numerator()).arg(scale_.denominator()));
    CB_System->setCurrentIndex(scale_.units() == O_Scale::Imperial ? 1 : 0);
    ApplyScale(false);
    ResetLayout();
    syncSelectionMenus();
    updateUndoActions();
    refreshScheduleWindow();
}

void TF_Draw2::changeDrawing(const QString& what, const std::function<void()>& change, bool repaint)
{
    showResult(editor_->ChangeDrawing(what, change, repaint));
}
