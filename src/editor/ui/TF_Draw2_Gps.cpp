// Insert > GPS Data: the point file plotted as GPS outlines.
#include "editor/ui/TF_Draw2.h"

#include "editor/dialogs/TF_PointData.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/XScroll.h"
#include "platform/Ui.h"

// Plots a point file on the plan, with the file name and settings taken from the dialog and a yes
// or no question for each item the importer asks about. The changed area is redrawn and the menus
// are updated before an error is shown.
void TF_Draw2::PlotGpsData()
{
    TF_PointData dialog(this);
    if (Ui::current().runModal(dialog) != 1)
        return;
    EditorResult result;
    {
        BusyCursor busy;
        result = editor_->ImportGpsFile(dialog.FileName(), dialog.Settings(), [this](int item) {
            return Ui::current().message(QStringLiteral("Include Item #%1 ?").arg(item), MsgIcon::Confirmation,
                                         MsgButtons::YesNo, this) == MsgResult::Yes;
        });
    }
    scroller_->plan().updatePlanRect(result.Dirty);
    syncSelectionMenus();
    if (!result.Ok)
        Ui::current().message(result.Error, MsgIcon::Error, MsgButtons::Ok, this);
}
