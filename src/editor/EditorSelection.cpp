// The selection, move and clip tools: taking an object under the mouse by
// the selection criterion, moving and resizing it through the dotted focus
// rectangle with a one-step restore, the commands on a selected object, and
// the clip rectangle's copy, cut and point fix.
#include "editor/EditorState.h"

#include "drawing/items/Insert.h"
#include "drawing/items/ScaleBar.h"
#include "drawing/items/Shapes.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "drawing/model/TakeOff.h"
#include "editor/Focus.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

namespace {

// The history's name of a command on the selected object.
QString selectionCommandName(EditorState::SelectionCommand command)
{
    using C = EditorState::SelectionCommand;
    switch (command) {
    case C::Lock: return QStringLiteral("Lock");
    case C::Unlock: return QStringLiteral("Unlock");
    case C::Invisible: return QStringLiteral("Invisible");
    case C::MoveUp: return QStringLiteral("Move Up");
    case C::MoveDown: return QStringLiteral("Move Down");
    case C::BringToTop: return QStringLiteral("Bring to Top");
    case C::PushToBottom: return QStringLiteral("Push to Bottom");
    case C::CopyItem: return QStringLiteral("Copy Object");
    case C::Delete: return QStringLiteral("Delete");
    }
    return QString();
}

bool leftHeld(ShiftState shift) { return (shift & ShiftLeft) != 0; }

// A number outside 1 to 4 falls back to the first criterion, so that 0 or 7 never reaches the hit
// test as an unknown value.
HitCriterion criterionOf(int n)
{
    return n >= 1 && n <= 4 ? HitCriterion(n) : HitCriterion::First;
}

// Half the extent is added to the near edge, in whole pixels: bounds from 10 to 15 give 10 + 5 / 2
// = 12.
QPoint centreOf(const OL_DrawItem& item)
{
    return QPoint(item.BoundsLeft + (item.BoundsRight - item.BoundsLeft) / 2,
                  item.BoundsTop + (item.BoundsBottom - item.BoundsTop) / 2);
}

} // namespace

// The select, move and clip tools share the one dotted rectangle, so its being there does not tell
// whose it is. The current tool decides, and these three tests therefore exclude one another.
bool EditorState::HasSelection() const
{
    return InProgress && focus_ && CurrentTool == ToolCode::SelectObject;
}

bool EditorState::HasClip() const { return InProgress && focus_ && CurrentTool == ToolCode::Clip; }

bool EditorState::HasMove() const { return InProgress && focus_ && CurrentTool == ToolCode::MoveResize; }

Qt::CursorShape EditorState::PlanCursor() const
{
    // A handle under the mouse, or one being dragged, asks for the cursor
    // of a point that follows the mouse whichever way it goes.
    if (reshape_ || (overHandle_ && HasMove()))
        return Qt::SizeAllCursor;
    return focus_ && !focus_->Hidden ? focus_->Cursor() : Qt::CrossCursor;
}

// The list counts from 0 and the text from 1: the object at index 4 in group 2 starts with 5, its
// kind name and [2]. The name and the measure follow where there are any, and an index without an
// object gives an empty text.
QString EditorState::ObjectInfo(int index) const
{
    const OL_DrawItem* item = list_->Item(index);
    if (!item)
        return QString();
    QString text = QStringLiteral("%1 - %2[%3]").arg(index + 1).arg(item->KindName).arg(item->GroupNo);
    if (!item->ItemName.isEmpty())
        text += QStringLiteral(" - ") + item->ItemName;
    // A closed shape shows its exact area and perimeter at the drawing's scale.
    if (const auto measure = TakeOff::ObjectMeasure(*list_, scale_, index))
        text += QStringLiteral(" - ") + TakeOff::MeasureText(*measure, scale_.units() == O_Scale::Imperial);
    return text;
}

void EditorState::collectFocus()
{
    // What the rectangle changed lies on the plan; a damaged file's object
    // may take it to the ends of the coordinates, where a margin overflows.
    if (focus_)
        dirty_ |= focus_->TakeChanged().intersected(QRect(0, 0, plan_.width(), plan_.height())).adjusted(-1, -1, 1, 1);
}

// Hiding comes before collecting, because taking the rectangle off the plan changes pixels that
// must be reported as dirty too. After the reset there would be nothing left to ask for them.
void EditorState::dropFocus()
{
    if (!focus_)
        return;
    focus_->Hide();
    collectFocus();
    focus_.reset();
}

// --- Presses, moves, releases -------------------------------------------

void EditorState::pressSelectionTool(const ToolEntry& tool, MouseButton button, int x, int y)
{
    const bool left = button == MouseButton::Left;
    const bool right = button == MouseButton::Right;
    switch (tool.code) {
    case ToolCode::SelectObject:
        // A right press opens the window's pop-up menu; nothing changes here.
        if (left) {
            // The old selection ends before the hit test, so a press on an empty place simply
            // deselects.
            if (InProgress)
                finish(true, false);
            selectAt(x, y);
        }
        break;
    case ToolCode::MoveResize:
        // The first left press takes an object; while one is taken, a left press works on its
        // handles or its rectangle and a right press ends the move.
        if (!InProgress && left) {
            ApplyPen();
            const int index = list_->HitTest(x, y, true, criterionOf(SelectionCriterion));
            if (index >= 0)
                takeForMove(index, x, y);
        } else if (InProgress && left && focus_) {
            // A release that never came ends the drag of a handle first.
            if (reshape_)
                endReshape(true);
            // A handle goes before the rectangle: startReshape returns false when none lies under
            // the mouse, and then the press drags the rectangle as a whole.
            if (!startReshape(x, y))
                focus_->StartDrag(x, y);
        } else if (InProgress && right) {
            finish(true, false);
        }
        break;
    case ToolCode::Clip:
        if (!InProgress && left) {
            ApplyPen();
            focus_ = std::make_unique<OL_Focus>();
            // The clip rectangle starts as a single point under the mouse, movable and resizable,
            // and is opened by the drag that follows.
            focus_->Place(plan_.canvas(), x, y, x, y, true, true, x, y);
            InProgress = true;
        } else if (InProgress && left && focus_) {
            focus_->StartDrag(x, y);
        } else if (InProgress && right) {
            finish(true, false);
        }
        break;
    default:
        break;
    }
}

void EditorState::selectAt(int x, int y)
{
    selectIndex(list_->HitTest(x, y, false, criterionOf(SelectionCriterion)), x, y);
}

// Takes an object by its place in the list instead of by the mouse, with its centre standing in
// for the point pressed. The tool and the index are checked first, so a call that cannot succeed
// leaves the present selection alone.
EditorResult EditorState::SelectObject(int index)
{
    return guarded([&] {
        if (CurrentTool != ToolCode::SelectObject || !list_->Item(index))
            return;
        if (InProgress)
            finish(true, false);
        const QPoint centre = centreOf(*list_->Item(index));
        selectIndex(index, centre.x(), centre.y());
    });
}

void EditorState::selectIndex(int index, int x, int y)
{
    OL_DrawItem* item = list_->Item(index);
    if (!item)
        return;
    SelectedIndex = index;
    list_->SelectedObject = item;
    focus_ = std::make_unique<OL_Focus>();
    // Neither movable nor resizable: this rectangle marks the object and cannot change it.
    focus_->Place(plan_.canvas(), item->BoundsLeft, item->BoundsTop, item->BoundsRight, item->BoundsBottom, false,
                  false, x, y);
    item->RefX = x;
    item->RefY = y;
    // Only the point it was taken at changed: that goes with the command
    // applied to it, not in a step of its own.
    lookOnlyStep_ = true;
    setInfoText(ObjectInfo(index));
    InProgress = true;
    if (listener_)
        listener_->objectTaken(index);
}

// Every way of taking an object to move ends here: a press, an insertion, a copy, a new scale bar.
// It puts the dotted rectangle around the object and prepares the restore; the object itself stays
// where it is until commitFocus applies the rectangle. A locked object can be taken, but its
// rectangle neither moves nor resizes.
void EditorState::takeForMove(int index, int dragX, int dragY)
{
    OL_DrawItem* item = list_->Item(index);
    if (!item)
        return;
    SelectedIndex = index;
    list_->SelectedObject = item;
    focus_ = std::make_unique<OL_Focus>();
    const bool locked = item->Locked != 0;
    focus_->Place(plan_.canvas(), item->BoundsLeft, item->BoundsTop, item->BoundsRight, item->BoundsBottom,
                  item->Movable && !locked, item->Resizable && !locked, dragX, dragY);
    // A temporary move ends with the release that ends its drag.
    focus_->EndOnRelease = temporaryMove_;
    // The reference point is set to the top left corner below, since commitFocus measures the move
    // from it. The old point is kept so that an object left in place gets it back, and the take
    // alone changes nothing in its record.
    refBeforeTake_ = QPoint(item->RefX, item->RefY);
    item->RefX = item->BoundsLeft;
    item->RefY = item->BoundsTop;
    resetRestore();
    // The rectangle before the move is what RestoreLast resizes a resizable object back to.
    RestoreRect = focus_->GetRect();
    setInfoText(ObjectInfo(index));
    InProgress = true;
    if (listener_)
        listener_->objectTaken(index);
}

// RestoreRect is left as it is, because RestoreLast reads it only when RestoreByRect is set.
void EditorState::resetRestore()
{
    RestoreByOffset = false;
    RestoreByRect = false;
    RestoreDX = 0;
    RestoreDY = 0;
    RestoreIndex = -1;
}

// The inserted object is the last in the list. It is taken for moving at once, with the insert
// tool noted as the one to return to, and the optional callback decides whether the first release
// already ends that move.
void EditorState::followInsertion()
{
    const int index = list_->Count() - 1;
    const OL_DrawItem* item = list_->Item(index);
    if (!item)
        return;
    ReturnTool = ToolCode::Insert;
    CurrentTool = ToolCode::MoveResize;
    const QPoint centre = centreOf(*item);
    takeForMove(index, centre.x(), centre.y());
    if (focus_ && insertEndOnRelease_ && insertEndOnRelease_())
        focus_->EndOnRelease = true;
    if (listener_)
        listener_->objectListChanged(true);
}

void EditorState::moveSelectionTool(ShiftState shift, int x, int y)
{
    // While a handle is dragged the rectangle is hidden, so moves go to the reshape alone; one
    // without the left button is ignored.
    if (reshape_) {
        if (leftHeld(shift))
            dragReshape(shift, x, y);
        return;
    }
    overHandle_ = handleUnder(x, y) >= 0;
    focus_->UpdateCursor(x, y);
    // A selected object's rectangle does not follow the mouse, whatever button is held.
    if (leftHeld(shift) && CurrentTool != ToolCode::SelectObject)
        focus_->DragTo(x, y);
}

void EditorState::releaseSelectionTool(MouseButton button)
{
    if (reshape_) {
        if (button == MouseButton::Left)
            endReshape(true);
        return;
    }
    // Normally a release leaves the object taken, so that it can be dragged again; a temporary
    // move or an insertion that asked for it ends here.
    if (button == MouseButton::Left && CurrentTool == ToolCode::MoveResize && focus_ && focus_->EndOnRelease)
        finish(true, false);
}

void EditorState::endSelectionTool(const ToolEntry& tool)
{
    if (tool.code == ToolCode::MoveResize && focus_) {
        // A handle still held when the move ends (a right press, another
        // tool, an undo) leaves the shape as it was.
        endReshape(false);
        // The place and the flags are read while the rectangle still stands. It then leaves the
        // plan before the object is repainted, so that its lines are not removed from pixels
        // painted afresh.
        const QRect r = focus_->GetRect();
        const bool canResize = focus_->Resizable, canMove = focus_->Movable;
        focus_->Hide();
        RestoreIndex = SelectedIndex;
        if (OL_DrawItem* item = list_->Item(SelectedIndex)) {
            commitFocus(*item, r, canResize, canMove);
            refBeforeTake_.reset();
            if (insertMoved_ && dynamic_cast<const OL_Insert*>(item))
                insertMoved_(item->Bounds());
        }
    }
    overHandle_ = false;
    list_->SelectedObject = nullptr;
    setInfoText(QString());
    dropFocus();
}

// Applies the rectangle to the object and notes how to take that back. Resizing goes before
// moving: a resizable object gets the whole rectangle even when only its position changed. A
// locked object was taken with both flags off, so it stays as it is. The object is touched before
// and after, since both its old and its new area need redrawing.
void EditorState::commitFocus(OL_DrawItem& item, const QRect& r, bool canResize, bool canMove)
{
    touch(&item);
    // Left where it was, the object keeps its own state (an insert its own
    // size) and there is nothing to restore.
    if (r == item.Bounds()) {
        if (refBeforeTake_) {
            item.RefX = refBeforeTake_->x();
            item.RefY = refBeforeTake_->y();
        }
    } else if (item.Resizable && canResize) {
        list_->ResizeObject(plan_, SelectedIndex, r);
        RestoreByRect = true;
    } else if (item.Movable && canMove) {
        // The reference point is still the top left corner from the take. Taken at 100, 50 and
        // dropped at 130, 40, the object moves by 30, -10 and the restore is noted as -30, 10.
        const int dx = r.left() - item.RefX, dy = r.top() - item.RefY;
        list_->MoveObject(plan_, SelectedIndex, dx, dy);
        RestoreDX = -dx;
        RestoreDY = -dy;
        RestoreByOffset = true;
    }
    touch(&item);
}

// --- Commands -------------------------------------------------------------

EditorResult EditorState::RestoreLast()
{
    return guarded([&] {
        // Taking an object clears both flags, so during a move this returns without ending it.
        // They are copied because finish may change them.
        const bool byRect = RestoreByRect, byOffset = RestoreByOffset;
        if (!byRect && !byOffset)
            return;
        finish(true, false);
        if (OL_DrawItem* item = list_->Item(RestoreIndex)) {
            touch(item);
            if (byRect)
                list_->ResizeObject(plan_, RestoreIndex, RestoreRect);
            else
                list_->MoveObject(plan_, RestoreIndex, RestoreDX, RestoreDY);
            touch(item);
        }
        // One step back is all there is: a second call finds both flags off and does nothing.
        resetRestore();
    }, QStringLiteral("Restore"));
}

// The nudge goes to the rectangle; a taken object follows when its move ends and commitFocus
// applies the rectangle.
EditorResult EditorState::Nudge(int dx, int dy)
{
    return guarded([&] {
        if (InProgress && focus_)
            focus_->Nudge(dx, dy);
    }, QStringLiteral("Nudge"));
}

EditorResult EditorState::EndMove()
{
    return guarded([&] {
        if (InProgress && focus_)
            finish(true, false);
    }, QStringLiteral("Move / Resize"));
}

EditorResult EditorState::ApplyToSelected(SelectionCommand command)
{
    return guarded([&] {
        if (!HasSelection() || !list_->Item(SelectedIndex))
            return;
        // The index and the object are noted before the switch, because some commands end the
        // selection first and still need to know what was selected.
        const int index = SelectedIndex;
        OL_DrawItem* item = list_->Item(index);
        // Changes the object's place in the drawing order with the selection kept. The dotted
        // rectangle is switched off around the step, so that the repaint does not mix with its
        // lines, and the index the step returns becomes the selected one, as the object now lies
        // elsewhere in the list.
        auto restack = [&](auto&& step) {
            focus_->Toggle();
            touch(item);
            SelectedIndex = step();
            touch(item);
            focus_->Toggle();
            if (listener_)
                listener_->objectListChanged(false);
        };
        switch (command) {
        case SelectionCommand::Lock:
        case SelectionCommand::Unlock:
            focus_->Toggle();
            if (command == SelectionCommand::Lock)
                list_->Lock(index);
            else
                list_->Unlock(index);
            focus_->Toggle();
            break;
        case SelectionCommand::Invisible: {
            finish(true, false);
            // Cleared before the repaint, so that the object's area is drawn again without it.
            item->Visible = 0;
            list_->RefreshListBoxes(true, false, -1, index + 1);
            touch(item);
            list_->Repaint(plan_, item->Bounds());
            break;
        }
        case SelectionCommand::MoveUp:
            // The last argument is the direction: 1 is up, 2 is down.
            restack([&] { return list_->MoveOne(plan_, index, 1); });
            break;
        case SelectionCommand::MoveDown:
            restack([&] { return list_->MoveOne(plan_, index, 2); });
            break;
        case SelectionCommand::BringToTop:
            restack([&] { return list_->BringToTop(plan_, index); });
            break;
        case SelectionCommand::PushToBottom:
            restack([&] { return list_->PushToBottom(plan_, index); });
            break;
        case SelectionCommand::CopyItem:
            finish(true, false);
            copyObject(item);
            break;
        case SelectionCommand::Delete:
            finish(true, false);
            deleteObject(index);
            break;
        }
        // A copy has just been taken by takeForMove, which set the selected object itself, and a
        // deleted object must not be selected again. For the rest it follows the rectangle: kept
        // after locking or restacking, none after hiding the object.
        if (command != SelectionCommand::CopyItem && command != SelectionCommand::Delete)
            list_->SelectedObject = focus_ ? list_->Item(SelectedIndex) : nullptr;
    }, selectionCommandName(command));
}

// The copy goes to the end of the list, with the lock option and group of a new object instead of
// those of its source. It is then taken for moving by its centre, and the tool in use is noted as
// the one to return to. Without a copy the tool stays as it was.
void EditorState::copyObject(OL_DrawItem* item)
{
    const int32_t group = options_.GroupIndex + 1;
    OL_DrawItem* copy = list_->Duplicate(plan_, item, LastMouseX, LastMouseY, group, images_);
    if (!copy)
        return;
    const int index = list_->Count() - 1;
    copy->Locked = options_.LockNewObjects ? 1 : 0;
    copy->GroupNo = group;
    list_->RefreshListBoxes(true, false, -1, index + 1);
    touch(copy);
    if (listener_)
        listener_->objectListChanged(true);
    ReturnTool = CurrentTool;
    CurrentTool = ToolCode::MoveResize;
    const QPoint centre = centreOf(*copy);
    takeForMove(index, centre.x(), centre.y());
}

void EditorState::deleteObject(int index)
{
    const OL_DrawItem* item = list_->Item(index);
    if (!item)
        return;
    // The area is noted while the object is still in the list; after the removal the index may
    // name another object, so it is cleared.
    touch(item);
    list_->RemoveToUndelete(plan_, index);
    SelectedIndex = -1;
    if (listener_)
        listener_->objectListChanged(false);
}

// The top object is the last in the list, drawn over the others; no selection is needed, and an
// empty list gives no copy.
EditorResult EditorState::CopyTopItem()
{
    return guarded([&] {
        finish(true, false);
        if (list_->Count() > 0)
            copyObject(list_->Item(list_->Count() - 1));
    }, QStringLiteral("Copy Object"));
}

EditorResult EditorState::PlaceScaleBar(const ScaleBarAsker& ask)
{
    return guarded([&] {
        finish(true, false);
        auto bar = std::make_unique<OL_ScaleBar>();
        bar->Scale = &scale_;
        if (!bar->MakeScaleBar(plan_, scale_, ask, LastMouseX, LastMouseY))
            return;  // no length given: nothing drawn, nothing added
        bar->GroupNo = options_.GroupIndex + 1;
        touch(bar.get());
        // The list owns the bar from here on and the local pointer is empty, so the returned
        // pointer serves for the centre.
        OL_DrawItem* added = list_->Add(std::move(bar), false);
        const int index = list_->Count() - 1;
        list_->RefreshListBoxes(true, false, -1, index + 1);
        if (listener_)
            listener_->objectListChanged(true);
        ReturnTool = CurrentTool;
        CurrentTool = ToolCode::MoveResize;
        const QPoint centre = centreOf(*added);
        takeForMove(index, centre.x(), centre.y());
    }, QStringLiteral("Scale Bar"));
}

// Pasting is an insertion played through the tool's own path: the insert tool is chosen, then
// pressed and released at the last mouse position. The pending name is set after the tool change,
// since recordStep would otherwise give it to whatever step that change ends.
EditorResult EditorState::Paste()
{
    EditorResult result = SelectTool(ToolCode::Insert);
    // The step ends where the pasted picture's move ends.
    pendingName_ = QStringLiteral("Paste");
    const EditorResult press = MousePress(MouseButton::Left, ShiftLeft, LastMouseX, LastMouseY);
    const EditorResult release = MouseRelease(MouseButton::Left, 0, LastMouseX, LastMouseY);
    // Taken before the loop widens the result's dirty rectangle, so that the parts stay those of
    // the separate calls.
    QRegion parts = result.Changed();
    for (const EditorResult* step : {&press, &release}) {
        result.Dirty |= step->Dirty;
        parts += step->Changed();
        // A failure does not stop the merging; when both calls fail, the release's error is the
        // one reported.
        if (!step->Ok) {
            result.Ok = false;
            result.Error = step->Error;
        }
    }
    result.DirtyParts = parts;
    return result;
}

// --- The clip rectangle -----------------------------------------------------

QRect EditorState::clipRect()
{
    // Dragged any way round or past the plan, the rectangle is cut to the
    // plan before its pixels are read.
    return focus_->GetRect().normalized().intersected(QRect(0, 0, plan_.width(), plan_.height()));
}

// The dotted rectangle is off while the pixels are read, or its lines would be part of the
// picture. It is switched on again so that the finish that follows finds it as it was.
void EditorState::copyPlanToWorkImage(const QRect& r)
{
    focus_->Toggle();
    if (images_)
        images_->GrabFromPlan(plan_, r, plan_.bytesPerPixel());
    focus_->Toggle();
}

EditorResult EditorState::CopyClip()
{
    return guarded([&] {
        if (!HasClip())
            return;
        // Read before finish, which removes the rectangle it comes from. An empty one returns
        // early and leaves the clip as it is.
        const QRect r = clipRect();
        if (r.isEmpty())
            return;
        copyPlanToWorkImage(r);
        finish(true, false);
    }, QStringLiteral("Copy"));
}

// Cutting takes nothing out of the list: after the copy a white rectangle is added over the area
// as an object of its own, so the objects beneath remain.
EditorResult EditorState::CutClip()
{
    return guarded([&] {
        if (!HasClip())
            return;
        const QRect r = clipRect();
        if (r.isEmpty())
            return;
        copyPlanToWorkImage(r);
        finish(true, false);
        std::unique_ptr<OL_DrawItem> made = factory_.Create(QStringLiteral("OL_Rectangle"));
        auto* cut = dynamic_cast<OL_Rectangle*>(made.get());
        if (!cut)
            return;
        cut->Scale = &scale_;
        cut->InfoEdit = this;
        Canvas& canvas = plan_.canvas();
        canvas.setPenColour(colour::White);
        canvas.setBrushColour(colour::White);
        canvas.setPenWidth(1);
        // The rectangle becomes the object in progress, as if the user were drawing it, so that
        // the usual finish can complete it.
        current_ = std::move(made);
        InProgress = true;
        cut->StartAt(plan_, r.left(), r.top());
        cut->MakeCut();
        // The far corner is the last pixel inside the clip: a clip from 10 with a width of 20 ends
        // at 29.
        cut->DragTo(plan_, r.right(), r.bottom(), false);
        touch(cut);
        // Finished as a rectangle, added locked; the clip tool stays.
        CurrentTool = ToolCode::Rectangle;
        finish(true, true);
        CurrentTool = ToolCode::Clip;
    }, QStringLiteral("Cut"));
}

EditorResult EditorState::PointFixClip()
{
    return guarded([&] {
        if (!HasClip())
            return;
        const QRect r = clipRect();
        if (r.isEmpty())
            return;
        focus_->Toggle();
        // This works on the objects' points, not on the pixels, and needs the rectangle switched
        // off while the plan is repainted.
        list_->RemovePointsInRect(plan_, r);
        focus_->Toggle();
        finish(true, false);
        // The objects changed around the rectangle too (a cut line's pen).
        touchAll();
    }, QStringLiteral("Point Fix"));
}

EditorResult EditorState::RefreshFocus()
{
    return guarded([&] {
        if (!focus_)
            return;
        // Read before finish drops the rectangle, and normalized because it may have been dragged
        // backwards.
        const QRect r = focus_->GetRect().normalized();
        finish(true, false);
        // One pixel more on each side, so that the border is whitened too. Only the plan's pixels
        // change here, so a later repaint from the list brings the objects back.
        const QRect white = r.adjusted(-1, -1, 1, 1);
        plan_.canvas().setBrushColour(colour::White);
        plan_.canvas().fillRect(white);
        dirty_ |= white;
        // The brush was left white by the fill; the editor's own drawing settings are put back.
        ApplyPen();
    }, QStringLiteral("Refresh"));
}
