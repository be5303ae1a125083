// The editor's object commands that need no dialog of their own.
#include "editor/EditorState.h"

#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"

EditorResult EditorState::Clear(Ui& ui, const QString& drawConfigDir)
{
    if (ui.message(QStringLiteral("Erase Image?"), MsgIcon::Confirmation, MsgButtons::YesNo) != MsgResult::Yes) {
        EditorResult declined;
        declined.Declined = true;
        return declined;
    }
    return guarded([&] {
        finish(true, false);
        list_.Clear();
        if (!drawConfigDir.isEmpty())
            list_.LoadDefaultGroups(drawConfigDir);
        if (images_)
            images_->Clear();
        list_.RenderAll(plan_);
        CurrentTool = ToolCode::None;
        ReturnTool = ToolCode::None;
        SelectedIndex = -1;
        touchAll();
        if (listener_)
            listener_->objectListChanged(false);
    });
}

EditorResult EditorState::RemoveTopObject()
{
    return guarded([&] {
        finish(true, false);
        setInfoText(QString());
        const int top = list_.Count() - 1;
        if (top < 0)
            return;
        touch(list_.Item(top));
        list_.RemoveToUndelete(plan_, top);
        if (listener_)
            listener_->objectListChanged(false);
    });
}

EditorResult EditorState::UndeleteLastObject()
{
    return guarded([&] {
        finish(true, false);
        setInfoText(QString());
        const OL_DrawItem* back = list_.UndeleteObject();
        if (!back)
            return;
        list_.Undelete(plan_);
        touch(back);
        if (listener_)
            listener_->objectListChanged(false);
    });
}

EditorResult EditorState::Refresh(bool redraw)
{
    return guarded([&] {
        finish(true, false);
        if (redraw) {
            list_.RenderAll(plan_);
            touchAll();
        }
    });
}
