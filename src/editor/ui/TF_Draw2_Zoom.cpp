// The Zoom tool's window, which follows the editor's magnifier, and the
// "Grid" command of the Insert menu.
#include "editor/ui/TF_Draw2.h"

#include "editor/ViewTransform.h"
#include "editor/ZoomSession.h"
#include "editor/dialogs/TF_Grid.h"
#include "editor/dialogs/TF_Zoom.h"
#include "editor/ui/PlanView.h"
#include "editor/ui/XScroll.h"
#include "platform/Ui.h"

void TF_Draw2::zoomChanged()
{
    const ZoomSession* zoom = editor_->Zoom();
    if (!zoom) {
        if (zoomWindow_) {
            // The window may be the one whose edit ended the zoom: it goes
            // once its event is over.
            zoomWindow_->hide();
            zoomWindow_.release()->deleteLater();
        }
        return;
    }
    if (!zoomWindow_)
        zoomWindow_ = std::make_unique<TF_Zoom>(*editor_, [this](const EditorResult& r) { showResult(r); }, this);
    zoomWindow_->ShowZoom(*zoom);
    zoomWindow_->show();
    zoomWindow_->adjustSize();
    // In the corner of the plan's view away from the point, as far as the
    // screen shows it at the view's zoom.
    const QRect view(scroller_->mapToGlobal(QPoint(0, 0)), scroller_->size());
    const QSize rulers(O_XScroll::RulerThickness, O_XScroll::RulerThickness);
    zoomWindow_->move(ZoomWindowPlace(view, rulers, scroller_->plan().transform(), zoom->Centre(),
                                      zoomWindow_->frameGeometry().size()));
}

void TF_Draw2::InsertGrid()
{
    showResult(editor_->FinishCurrent(true, false));
    TF_Grid dialog(scale_.units(), this);
    if (Ui::current().runModal(dialog) != 1)
        return;
    showResult(editor_->PlaceGrid(dialog.Interval(), dialog.Dynamic()));
}
