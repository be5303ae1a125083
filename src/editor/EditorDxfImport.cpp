// Placing a DXF drawing's layers on the plan.
#include "editor/EditorState.h"

#include "drawing/model/DrawItemList.h"
#include "platform/Bitmap.h"

EditorResult EditorState::ImportDxf(const DxfScan& scan, DxfPlacement placement, QString* notPlaced)
{
    QString error;
    DxfPlaceResult placed;
    EditorResult result = guarded([&] {
        finish(true, false);
        placement.lock = options_.LockNewObjects;
        placed = PlaceDxf(scan, placement, *list_, scale_, plan_);
        if (!placed) {
            error = placed.message;
            return;
        }
        // The new objects are drawn in their groups' visibility, over what
        // is there: the plan is the list again.
        if (placed.added > 0) {
            list_->RenderAll(plan_);
            dirty_ |= placed.dirty;
        }
        ApplyPen();
    }, QStringLiteral("Import DXF"));
    if (placed.added > 0 && listener_)
        listener_->objectListChanged(true);
    if (notPlaced)
        *notPlaced = placed.notPlaced;
    if (!error.isEmpty()) {
        result.Ok = false;
        result.Error = error;
    }
    return result;
}
