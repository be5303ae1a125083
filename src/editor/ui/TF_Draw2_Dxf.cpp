// Drawing > Import DXF: an outside drawing's layers placed on the plan.
#include "editor/ui/TF_Draw2.h"

#include "drawing/model/DxfImport.h"
#include "editor/dialogs/TF_DxfImport.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/XScroll.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"

// Brings in a DXF file in three stages: scan it, let the user settle the placement from that scan,
// then pass both to the editor, which does the placing. The command in progress is finished before
// the file is chosen, so it stays finished even after a cancel. A failed scan or a dialog result
// other than 1 ends the import before anything is placed.
void TF_Draw2::ImportDxf()
{
    showResult(editor_->FinishCurrent(true, false));
    SelectTool(editor_->CurrentTool, false);
    const auto file = Ui::current().openFile({.parent = this,
                                              .title = QStringLiteral("Import DXF"),
                                              .defaultSuffix = QStringLiteral("dxf"),
                                              .filter = QStringLiteral("DXF Files (*.dxf)"),
                                              .directory = drawingsDir_});
    if (!file)
        return;
    DxfScan scan;
    {
        BusyCursor busy;
        scan = ScanDxfFile(*file);
    }
    if (!scan) {
        Ui::current().message(scan.message, MsgIcon::Error, MsgButtons::Ok, this);
        return;
    }
    TF_DxfImport dialog(*file, scan, scale_, QSize(plan_->width(), plan_->height()), this);
    if (Ui::current().runModal(dialog) != 1)
        return;
    EditorResult result;
    QString notPlaced;
    {
        BusyCursor busy;
        result = editor_->ImportDxf(scan, dialog.Placement(), &notPlaced);
    }
    // Repaints just the area the editor reports as changed, on failure too, and before any message
    // box opens over the plan.
    scroller_->plan().updatePlanRect(result.Dirty);
    syncSelectionMenus();
    if (!result.Ok)
        Ui::current().message(result.Error, MsgIcon::Error, MsgButtons::Ok, this);
    else if (!notPlaced.isEmpty())
        Ui::current().message(notPlaced, MsgIcon::Information, MsgButtons::Ok, this);
}
