// Saving a selected object as an object file and inserting one.
#include "editor/EditorState.h"

#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "editor/Focus.h"
#include "drawing/model/ObjectFile.h"
#include "platform/Bitmap.h"

#include <vector>

namespace {

// A refreshed text may have changed its size: every combination around it
// takes its components' bounds again, the innermost first.
void fitCombines(OL_DrawItem& item)
{
    std::vector<OL_Combine*> combines;
    std::vector<OL_DrawItem*> pending{&item};
    while (!pending.empty()) {
        OL_DrawItem* next = pending.back();
        pending.pop_back();
        if (!next || !next->IsCombine())
            continue;
        auto* combine = static_cast<OL_Combine*>(next);
        combines.push_back(combine);
        pending.push_back(combine->First());
        pending.push_back(combine->Second());
    }
    for (auto it = combines.rbegin(); it != combines.rend(); ++it)
        (*it)->BoundsFromComponents();
}

} // namespace

EditorResult EditorState::SaveSelectedObject(const QString& path)
{
    EditorResult result;
    const OL_DrawItem* item = HasSelection() ? list_->Item(SelectedIndex) : nullptr;
    if (!item)
        return result;
    result.Error = objectfile::Write(path, *item);
    result.Ok = result.Error.isEmpty();
    return result;
}

EditorResult EditorState::InsertObjectFile(const QString& path, int labelOffset, const QString& itemName)
{
    QString error;
    EditorResult result = guarded([&] {
        finish(true, false);
        objectfile::ReadResult read = objectfile::Read(path, *list_, images_);
        if (!read.Item) {
            error = read.Error;
            return;
        }
        if (!itemName.isEmpty())
            read.Item->ItemName = itemName.left(OL_DrawItem::TextChars);
        objectfile::ShiftLabels(*read.Item, labelOffset);
        placeAtMouse(std::move(read.Item));
    }, QStringLiteral("Insert Object"));
    if (!error.isEmpty()) {
        result.Ok = false;
        result.Error = error;
    }
    return result;
}

EditorResult EditorState::InsertObject(std::unique_ptr<OL_DrawItem> item, const QString& what)
{
    return guarded([&] {
        finish(true, false);
        if (item)
            placeAtMouse(std::move(item));
    }, what);
}

void EditorState::placeAtMouse(std::unique_ptr<OL_DrawItem> added)
{
    OL_DrawItem& item = *added;
    item.GroupNo = options_.GroupIndex + 1;
    item.Visible = 1;
    list_->Add(std::move(added), false);
    const int index = list_->Count() - 1;
    // Its linked texts show this drawing's data before it is measured
    // for its place.
    list_->RefreshDependents(plan_);
    fitCombines(item);
    // Near the right or bottom edge the object lies to the left of or
    // above the point, so that it stays on the plan.
    int x = LastMouseX, y = LastMouseY;
    const int w = item.BoundsRight - item.BoundsLeft, h = item.BoundsBottom - item.BoundsTop;
    if (plan_.width() - w / 2 < x)
        x -= w;
    if (plan_.height() - h / 2 < y)
        y -= h;
    touch(&item);
    list_->MoveObject(plan_, index, x - item.BoundsLeft, y - item.BoundsTop);
    list_->RefreshListBoxes(true, false, -1, index + 1);
    touchAll();
    if (listener_)
        listener_->objectListChanged(true);
    setInfoText(QString());
    ReturnTool = CurrentTool;
    CurrentTool = ToolCode::MoveResize;
    takeForMove(index, LastMouseX, LastMouseY);
}
