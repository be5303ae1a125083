// The editor's work image viewer and loaded images chooser, and the object
// list window following what is taken on the plan.
#include "editor/ui/TF_Draw2.h"

#include "clipart/ui/TFS_ClipArt.h"
#include "drawing/model/ImageList.h"
#include "editor/dialogs/TF_Groups.h"
#include "editor/dialogs/TF_LoadedImages.h"
#include "editor/dialogs/TF_WorkImageView.h"
#include "editor/panels/OL_SubFormControl.h"
#include "platform/Ui.h"

#include <QLineEdit>

// Shows the work image in a separate window, lets the user pick a loaded image as the work image,
// and passes on what is taken on the plan to the object list window. The viewer borrows images_,
// so it is detached before it is deleted and can be detached and attached again while it stays
// open.
void TF_Draw2::ViewWorkImage()
{
    if (!images_->HasWorkImage()) {
        ED_ToolInfo->setText(QStringLiteral("There is no work image."));
        return;
    }
    // A viewer that is still open is removed first, so there is at most one and workView_ does not
    // lose track of it.
    closeWorkImageView();
    workView_ = new TF_WorkImageView(this);
    attachWorkImageView();
    workView_->FitToPicture();
    // Beside the editor: along its right edge, below its tool rows.
    const QRect frame = frameGeometry();
    // With a right edge of 1279 and a viewer 400 wide, the left side lands at 839. The maximum
    // stops a wide viewer from starting left of the editor.
    workView_->move(std::max(frame.left(), frame.right() - workView_->width() - 40), frame.top() + 120);
    workView_->show();
}

void TF_Draw2::closeWorkImageView()
{
    if (!workView_)
        return;
    detachWorkImageView();
    delete workView_;
    workView_ = nullptr;
}

void TF_Draw2::detachWorkImageView()
{
    if (workView_)
        workView_->Attach(nullptr);
}

void TF_Draw2::attachWorkImageView()
{
    if (workView_)
        workView_->Attach(images_);
}

void TF_Draw2::ChooseLoadedImage()
{
    TF_LoadedImages chooser(*images_, this);
    Ui::current().runModal(chooser);
    const int index = chooser.ChosenIndex();
    // A negative index means that nothing was chosen, and the work image stays as it is.
    if (index < 0)
        return;
    images_->ChooseStoredImage(index);
    RefreshClipArtPanel();
}

void TF_Draw2::RefreshClipArtPanel()
{
    // The panel needs the new picture only while the insert tool is active and clip art is the
    // panel on show.
    if (editor_->CurrentTool == ToolCode::Insert && panels_->CurrentNumber() == OL_SubFormControl::ClipArt)
        clipArt_->UseListPicture();
}

void TF_Draw2::objectTaken(int index)
{
    // The window is created on first use, so there may be none to follow the selection yet.
    if (groups_)
        groups_->SelectEntry(index);
}
