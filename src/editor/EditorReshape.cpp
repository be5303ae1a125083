// Reshaping a taken object by its handles with the Move / Resize tool: the
// handles follow the dotted rectangle's move, a press on one starts a drag
// that shows the new shape as a rubber band of a copy of the object in place
// of the object, and the release gives the object that shape, repainting its
// old and new areas.
// The object stays taken, so it can be reshaped or moved again.
#include "editor/EditorState.h"

#include "drawing/items/ItemGeometry.h"
#include "drawing/model/DrawItemList.h"
#include "editor/Focus.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

namespace {

constexpr ShiftState ShiftWithLeft = ShiftShift | ShiftLeft;

} // namespace

std::optional<QPoint> EditorState::focusShift(const OL_DrawItem& item) const
{
    if (!focus_)
        return std::nullopt;
    const QRect r = focus_->Rect.normalized();
    const QRect b = item.Bounds().normalized();
    // A rectangle resized through its bands (a stored resizable object)
    // says nothing about where the points would go.
    if (r.size() != b.size())
        return std::nullopt;
    return QPoint(itemgeo::clamp32(int64_t(r.left()) - b.left()), itemgeo::clamp32(int64_t(r.top()) - b.top()));
}

std::vector<QPoint> EditorState::Handles() const
{
    if (!HasMove())
        return {};
    if (reshape_)
        return reshape_->Handles();
    const OL_DrawItem* item = list_->Item(SelectedIndex);
    if (!item || item->Locked || focus_->Hidden)
        return {};
    const std::optional<QPoint> shift = focusShift(*item);
    if (!shift)
        return {};
    std::vector<QPoint> handles = item->Handles();
    // A damaged file's points may lie at the ends of the coordinates.
    for (QPoint& h : handles)
        h = QPoint(itemgeo::add(h.x(), shift->x()), itemgeo::add(h.y(), shift->y()));
    return handles;
}

int EditorState::handleUnder(int x, int y) const
{
    if (!HasMove() || reshape_)
        return -1;
    const OL_DrawItem* item = list_->Item(SelectedIndex);
    if (!item || item->Locked || focus_->Hidden)
        return -1;
    const std::optional<QPoint> shift = focusShift(*item);
    if (!shift)
        return -1;
    return item->HandleAt(itemgeo::add(x, -int64_t(shift->x())), itemgeo::add(y, -int64_t(shift->y())), handleReach_);
}

bool EditorState::startReshape(int x, int y)
{
    const int handle = handleUnder(x, y);
    OL_DrawItem* item = list_->Item(SelectedIndex);
    if (handle < 0 || !item)
        return false;
    const QRect r = focus_->GetRect();
    const bool canResize = focus_->Resizable, canMove = focus_->Movable;
    focus_->Hide();
    // Where the dotted rectangle was moved to is where the shape starts.
    reshapeShifted_ = r != item->Bounds();
    commitFocus(*item, r, canResize, canMove);

    std::unique_ptr<MemoryStream> record = item->SaveToStream();
    record->seek(0);
    reshape_ = list_->ReadObjectRecord(*record, images_);
    reshape_->Scale = item->Scale;
    reshape_->InfoEdit = item->InfoEdit;
    reshapeHandle_ = handle;
    reshapeAt_ = QPoint(x, y);
    reshapeMoved_ = false;
    // The object leaves the plan while its new shape is dragged, so that the
    // rubber band alone shows it: drawn over the object, the band's not-xor
    // would take away what the two shapes share. The list keeps it visible;
    // the end of the drag repaints it.
    touch(item);
    const uint8_t visible = item->Visible;
    item->Visible = 0;
    list_->Repaint(plan_, item->Bounds());
    item->Visible = visible;
    touchOutline(reshape_.get());
    reshape_->DrawRubberBand(plan_);
    touchOutline(reshape_.get());
    return true;
}

void EditorState::dragReshape(ShiftState shift, int x, int y)
{
    const QPoint p = shift == ShiftWithLeft ? reshape_->ConstrainedHandle(reshapeHandle_, x, y) : QPoint(x, y);
    if (reshapeMoved_ && p == reshapeAt_)
        return;
    touchOutline(reshape_.get());
    reshape_->DrawRubberBand(plan_);
    reshape_->MoveHandle(reshapeHandle_, p.x(), p.y());
    reshape_->DrawRubberBand(plan_);
    touchOutline(reshape_.get());
    reshapeAt_ = p;
    reshapeMoved_ = true;
}

void EditorState::endReshape(bool apply)
{
    const std::unique_ptr<OL_DrawItem> band = std::move(reshape_);
    if (!band)
        return;
    touchOutline(band.get());
    band->DrawRubberBand(plan_);
    // Whatever came of it (the rectangle's move taken at the press too) is
    // one step; a handle pressed and let go is none.
    reshaped_ = reshapeShifted_ || (apply && reshapeMoved_);
    if (reshaped_)
        refBeforeTake_.reset();
    OL_DrawItem* item = list_->Item(SelectedIndex);
    if (!item || !focus_)
        return;
    touch(item);
    if (apply && reshapeMoved_) {
        list_->ReshapeObject(plan_, SelectedIndex, reshapeHandle_, reshapeAt_.x(), reshapeAt_.y());
        touch(item);
    } else {
        list_->Repaint(plan_, item->Bounds());
    }
    // Taken again where it is now, as a press on it would take it.
    const bool locked = item->Locked != 0;
    focus_->Place(plan_.canvas(), item->BoundsLeft, item->BoundsTop, item->BoundsRight, item->BoundsBottom,
                  item->Movable && !locked, item->Resizable && !locked, reshapeAt_.x(), reshapeAt_.y());
    item->RefX = item->BoundsLeft;
    item->RefY = item->BoundsTop;
    resetRestore();
    RestoreRect = focus_->GetRect();
    setInfoText(ObjectInfo(SelectedIndex));
}
