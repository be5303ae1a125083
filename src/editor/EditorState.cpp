#include "editor/EditorState.h"

#include "drawing/model/DrawItemList.h"
#include "drawing/model/DrawItemTypes.h"
#include "drawing/model/ImageList.h"
#include "editor/Focus.h"
#include "editor/Pick.h"
#include "editor/ToolSetup.h"
#include "editor/ZoomSession.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Shift states are compared for equality, so these match only when nothing else is held:
// Ctrl+Shift+left is neither of the two and counts as a plain left drag in the tools that test
// leftHeld().
constexpr ShiftState ShiftWithLeft = ShiftShift | ShiftLeft;
constexpr ShiftState CtrlWithLeft = ShiftCtrl | ShiftLeft;

bool leftHeld(ShiftState shift) { return (shift & ShiftLeft) != 0; }

// The object's bounds with a margin round them, as far as they reach the
// plan and the margin beyond it: a figure dragged far off the plan may lie
// at the end of the coordinates, where the margin would overflow them.
QRect grownWithinPlan(const OL_DrawItem& item, int margin, const Bitmap& plan)
{
    const QRect b = item.Bounds().normalized();
    const auto within = [margin](int64_t v, int size) {
        return int(std::clamp<int64_t>(v, -int64_t(margin), int64_t(size) + margin));
    };
    return QRect(QPoint(within(int64_t(b.left()) - margin, plan.width()),
                        within(int64_t(b.top()) - margin, plan.height())),
                 QPoint(within(int64_t(b.right()) + margin, plan.width()),
                        within(int64_t(b.bottom()) + margin, plan.height())));
}

// What the pen and centre marks reach beyond an object's points; a pen of a
// damaged file may be as wide as any number, its reach no wider than a plan.
int touchMargin(int lineWidth, int penWidth)
{
    return int(std::min<int64_t>(std::max(lineWidth, penWidth), planlimit::MaxPlanSide)) + 4;
}

} // namespace

EditorState::EditorState(Bitmap& plan, OL_DrawItemList& list, O_Scale& scale, const DrawItemFactory* factory)
    : plan_(plan), list_(&list), scale_(scale), factory_(factory ? *factory : StandardDrawItems())
{
    ApplyPen();
    ResetHistory();
}

// Defined here because the unique_ptr members point to types the header only declares; destroying
// them needs the full definitions included above.
EditorState::~EditorState() = default;

void EditorState::setInfoText(const QString& text)
{
    if (listener_)
        listener_->toolInfoChanged(text);
}

void EditorState::SetCombineNewObjects(bool down)
{
    options_.CombineNewObjects = down;
    // The first object after the toggle goes down has no partner yet; combineStep() leaves it
    // alone once and clears this flag.
    FirstCombinePending = down;
}

bool EditorState::isSelectionTool(ToolCode code)
{
    return code == ToolCode::SelectObject || code == ToolCode::MoveResize || code == ToolCode::Clip;
}

void EditorState::ApplyPen()
{
    Canvas& canvas = plan_.canvas();
    canvas.setPenColour(options_.CurrentColour);
    canvas.setBrushColour(options_.CurrentColour);
    // A width of 0 draws as 1 and a width of 150 as 99; options_.LineWidth itself keeps the value
    // it was given.
    canvas.setPenWidth(std::clamp(options_.LineWidth, 1, 99));
}

EditorResult EditorState::RecolourCurrent()
{
    return guarded([&] {
        ApplyPen();
        if (!InProgress || !current_ || CurrentTool == ToolCode::SelectObject || CurrentTool == ToolCode::MoveResize)
            return;
        touchOutline(current_.get());
        current_->ChangePen(plan_);
        touchOutline(current_.get());
    });
}

EditorResult EditorState::guarded(const std::function<void()>& step, const QString& what)
{
    EditorResult result;
    // Named before the step: ending an object may change the current tool.
    QString name = what;
    if (name.isEmpty())
        if (const ToolEntry* tool = FindTool(CurrentTool))
            name = QString::fromLatin1(tool->hint);
    const bool mouseMove = std::exchange(mouseMoveStep_, false);
    if (stepDepth_ == 0)
        ensureHistory();
    dirty_.clear();
    ++stepDepth_;
    try {
        step();
    } catch (const std::exception& e) {
        result.Ok = false;
        result.Error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        result.Ok = false;
        result.Error = QStringLiteral("unknown failure");
    }
    collectFocus();
    if (!result.Ok) {
        focus_.reset();
        reshape_.reset();
        if (zoom_) {
            // The plan is repainted from the list below: its marker goes with it.
            zoom_->Forget();
            zoom_.reset();
            zoomMoved_ = true;
        }
        // What the failed step left half-drawn goes: the plan is the list again.
        current_.reset();
        pick_.reset();
        placedByCommand_ = false;
        InProgress = false;
        list_->RenderAll(plan_);
        ApplyPen();
        touchAll();
    }
    const QRect planRect(0, 0, plan_.width(), plan_.height());
    result.Dirty = dirty_.bounds().intersected(planRect);
    result.DirtyParts = dirty_.parts().intersected(planRect);
    if (zoomMoved_) {
        zoomMoved_ = false;
        if (listener_)
            listener_->zoomChanged();
    }
    --stepDepth_;
    // A move of the mouse that changed no pixel changed no object either.
    const bool lookOnly = std::exchange(lookOnlyStep_, false);
    if (stepDepth_ == 0 && lookOnly && history_.LimitBytes() > 0)
        history_.Amend(snapshot(false));
    else if (stepDepth_ == 0 && !(mouseMove && dirty_.bounds().isEmpty()))
        recordStep(name, !what.isEmpty());
    return result;
}

void EditorState::touch(const OL_DrawItem* item)
{
    if (!item)
        return;
    // The bounds hold the points; the pen and centre marks reach a little beyond.
    const int margin = touchMargin(options_.LineWidth, plan_.canvas().pen().width);
    dirty_ |= grownWithinPlan(*item, margin, plan_);
}

void EditorState::touchOutline(const OL_DrawItem* item)
{
    if (!item)
        return;
    const int margin = touchMargin(options_.LineWidth, plan_.canvas().pen().width);
    const QRegion outline = RubberBandOutline(*item, margin);
    if (outline.isEmpty())
        touch(item);
    else
        dirty_.addParts(outline, grownWithinPlan(*item, margin, plan_));
}

void EditorState::touchAll()
{
    dirty_.clear();
    dirty_ |= QRect(0, 0, plan_.width(), plan_.height());
}

bool EditorState::start(const ToolEntry& tool, int x, int y)
{
    ApplyPen();
    std::unique_ptr<OL_DrawItem> item = factory_.Create(QLatin1String(tool.className));
    if (!item)
        return false;  // the class is not in this program's type table
    if (tool.objectTakesScale) {
        item->Scale = &scale_;
        item->InfoEdit = this;
    }
    item->SetImageList(images_);
    if (tool.code == ToolCode::Pattern)
        options_.WorkImageIndex = patternImageIndex();
    SetUpNewObject(tool, *item, options_, scale_);
    GiveSquareCursor(tool, *item, cursor_);
    current_ = std::move(item);
    InProgress = true;
    dragPoint_ = QPoint(x, y);
    current_->StartAt(plan_, x, y);
    touch(current_.get());
    return true;
}

bool EditorState::clampToPlan(int& x, int& y) const
{
    // The selection tools make nothing: their rectangles are cut to the plan.
    if ((x >= 0 && y >= 0 && x < plan_.width() && y < plan_.height()) || isSelectionTool(CurrentTool))
        return true;
    if (plan_.width() <= 0 || plan_.height() <= 0)
        return false;
    // A fill or a colour sample beside the plan has nothing to take: a user
    // overshooting the edge would not expect the edge pixel's area. Any other
    // tool starts on the edge nearest the press, so that nothing is drawn
    // where it can never be seen.
    if (!InProgress && (CurrentTool == ToolCode::Fill || CurrentTool == ToolCode::Pattern ||
                        CurrentTool == ToolCode::ColourSelect))
        return false;
    x = std::clamp(x, 0, plan_.width() - 1);
    y = std::clamp(y, 0, plan_.height() - 1);
    return true;
}

int EditorState::patternImageIndex()
{
    if (!images_ || !images_->HasWorkImage())
        return -1;
    // The work image joins the image list the first time it is used.
    return images_->HasWorkIndex() ? images_->WorkIndex() : images_->CommitWorkImage();
}

EditorResult EditorState::MousePress(MouseButton button, ShiftState shift, int x, int y)
{
    return guarded([&] {
        LastMouseX = x;
        LastMouseY = y;
        if (button == MouseButton::Left)
            LeftDown = true;
        else if (button == MouseButton::Right)
            RightDown = true;
        if (!clampToPlan(x, y))
            return;
        if (!InProgress && shift == CtrlWithLeft && CurrentTool != ToolCode::MoveResize) {
            // A temporary move of the object under the mouse; the tool in
            // use comes back when it ends.
            finish(true, false);
            setInfoText(QString());
            ReturnTool = CurrentTool;
            CurrentTool = ToolCode::MoveResize;
            temporaryMove_ = true;
        }
        if (const ToolEntry* tool = FindTool(CurrentTool))
            press(*tool, button, shift, x, y);
        if (temporaryMove_ && !InProgress) {
            // Nothing to take there: the tool in use stays.
            temporaryMove_ = false;
            finish(true, false);
        }
    });
}

EditorResult EditorState::MouseMove(ShiftState shift, int x, int y)
{
    mouseMoveStep_ = true;
    return guarded([&] {
        LastMouseX = x;
        LastMouseY = y;
        const ToolEntry* tool = FindTool(CurrentTool);
        if (!InProgress || !tool)
            return;
        if (focus_ && isSelectionTool(tool->code))
            moveSelectionTool(shift, x, y);
        else if (tool->kind == ToolKind::Window)
            moveWindowTool(*tool, x, y);
        else if (current_)
            move(*tool, shift, x, y);
    });
}

EditorResult EditorState::MouseRelease(MouseButton button, ShiftState shift, int x, int y)
{
    (void)shift;
    return guarded([&] {
        LastMouseX = x;
        LastMouseY = y;
        if (button == MouseButton::Left)
            LeftDown = false;
        else if (button == MouseButton::Right)
            RightDown = false;
        if (const ToolEntry* tool = FindTool(CurrentTool))
            release(*tool, button, x, y);
    });
}

void EditorState::press(const ToolEntry& tool, MouseButton button, ShiftState shift, int x, int y)
{
    (void)shift;
    const bool left = button == MouseButton::Left;
    const bool right = button == MouseButton::Right;
    switch (tool.kind) {
    case ToolKind::Flow:
        if (!InProgress)
            start(tool, x, y);
        break;
    case ToolKind::Drag:
        if (!InProgress) {
            ApplyPen();
            if (left)
                start(tool, x, y);
        }
        break;
    case ToolKind::Chain:
    case ToolKind::ClosedChain:
        if (!InProgress) {
            ApplyPen();
            if (left && start(tool, x, y)) {
                chainStart_ = QPoint(x, y);
                if (tool.kind == ToolKind::ClosedChain) {
                    current_->RefX = x;
                    current_->RefY = y;
                }
            }
        } else if (left) {
            nextChainLine(tool);
        } else if (right) {
            if (tool.kind == ToolKind::ClosedChain) {
                closeChain();
            } else {
                // The last line was only a rubber band: it goes, unadded.
                touch(current_.get());
                current_->CancelDrawing(plan_);
                current_.reset();
                InProgress = false;
            }
        }
        break;
    case ToolKind::Box:
    case ToolKind::Round:
    case ToolKind::Frame:
        if (!InProgress) {
            ApplyPen();
            if (left)
                start(tool, x, y);
        } else if (right) {
            finish(true, tool.forcedLock);
        }
        break;
    case ToolKind::Arc:
        if (!InProgress) {
            ApplyPen();
            if (left && start(tool, x, y))
                arcPhase_ = ArcPhase::AwaitFirstPoint;
        } else if (right) {
            finish(true, false);
        } else if (left) {
            touch(current_.get());
            current_->ClickAt(plan_, x, y);
            touch(current_.get());
            if (arcPhase_ == ArcPhase::AwaitFirstPoint) {
                arcPhase_ = ArcPhase::FirstPlaced;
                dragPoint_ = QPoint(x, y);
            }
        }
        break;
    case ToolKind::Points:
        // The band with its handles shows from the first press; each press
        // moves the selection marker.
        if (!InProgress && left && start(tool, x, y))
            touchOutline(current_.get());
        if (InProgress && left) {
            touchOutline(current_.get());
            current_->ClickAt(plan_, x, y);
            touchOutline(current_.get());
        } else if (InProgress && right) {
            finish(true, tool.forcedLock);
        }
        break;
    case ToolKind::Once:
        if (!InProgress && start(tool, x, y)) {
            PlaceAfterStart(tool, *current_, plan_, options_);
            touch(current_.get());
            finish(true, false);
        }
        break;
    case ToolKind::Window:
        pressWindowTool(tool, button, x, y);
        break;
    }
}

void EditorState::dragTo(QPoint p)
{
    // The outline is marked at the old position and again at the new one; leaving out the first
    // would keep the old rubber band on the window.
    touchOutline(current_.get());
    current_->DragTo(plan_, p.x(), p.y(), false);
    dragPoint_ = p;
    touchOutline(current_.get());
}

void EditorState::move(const ToolEntry& tool, ShiftState shift, int x, int y)
{
    QPoint p(x, y);
    switch (tool.kind) {
    case ToolKind::Flow:
    case ToolKind::Frame:
        if (leftHeld(shift))
            dragTo(p);
        break;
    case ToolKind::Drag:
        if (leftHeld(shift))
            dragTo(shift == ShiftWithLeft ? current_->Constrained(x, y) : p);
        break;
    case ToolKind::Chain:
    case ToolKind::ClosedChain:
        dragTo(shift == ShiftShift ? current_->Constrained(x, y) : p);
        break;
    case ToolKind::Box:
    case ToolKind::Round:
    case ToolKind::Points:
        if (!leftHeld(shift))
            break;
        if (tool.kind != ToolKind::Round && shift == ShiftWithLeft)
            p = current_->Constrained(x, y);
        if (shift == CtrlWithLeft) {
            touchOutline(current_.get());
            current_->MoveWhileDrawing(plan_, p.x(), p.y());
            dragPoint_ = p;
            touchOutline(current_.get());
        } else {
            dragTo(p);
        }
        break;
    case ToolKind::Arc:
        if (shift == CtrlWithLeft) {
            touch(current_.get());
            current_->MoveWhileDrawing(plan_, x, y);
            touch(current_.get());
        } else if (shift == ShiftLeft && arcPhase_ != ArcPhase::AwaitFirstPoint) {
            dragTo(p);
            arcPhase_ = ArcPhase::Dragging;
        }
        break;
    case ToolKind::Once:
    case ToolKind::Window:
        break;
    }
}

void EditorState::release(const ToolEntry& tool, MouseButton button, int x, int y)
{
    if (!InProgress)
        return;
    // Selection tools are sorted out by code before the kind is looked at, and they need no
    // current_, which is why the null test comes later.
    if (isSelectionTool(tool.code)) {
        releaseSelectionTool(button);
        return;
    }
    if (tool.kind == ToolKind::Window) {
        releaseWindowTool(tool);
        return;
    }
    if (!current_)
        return;
    const bool left = button == MouseButton::Left;
    switch (tool.kind) {
    case ToolKind::Flow:
    case ToolKind::Drag:
        if (left)
            finish(true, tool.forcedLock);
        break;
    case ToolKind::Arc:
        current_->ReleaseAt(plan_, x, y);
        if (arcPhase_ == ArcPhase::Dragging)
            arcPhase_ = ArcPhase::AwaitFirstPoint;
        break;
    // Chains, boxes, rounds, frames and points stay in progress after a release; a right press
    // ends them.
    default:
        break;
    }
}

// Every line is an object of its own. The next one starts at the last drag point, not at the
// press: if Shift held the end at (100, 50) and the press comes at (100, 53), it starts at (100,
// 50) and the corner stays joined. A ClosedChain's new line also needs the first vertex set again
// as its reference point.
void EditorState::nextChainLine(const ToolEntry& tool)
{
    const QPoint end = dragPoint_;
    finish(true, false);
    if (start(tool, end.x(), end.y()) && tool.kind == ToolKind::ClosedChain) {
        current_->RefX = chainStart_.x();
        current_->RefY = chainStart_.y();
    }
}

void EditorState::closeChain()
{
    dragTo(chainStart_);
    finish(true, false);
}

EditorResult EditorState::FinishCurrent(bool lockAndGroup, bool lock)
{
    return guarded([&] { finish(lockAndGroup, lock); });
}

bool EditorState::endObject(const ToolEntry& tool, bool& forcedLock)
{
    forcedLock = tool.forcedLock || (tool.code == ToolCode::Fill && options_.ClearArea);
    if (tool.kind == ToolKind::Window)
        return endWindowTool(tool);
    SetUpBeforeFinish(tool, *current_, options_);
    if (tool.kind == ToolKind::Once)
        return true;  // drawn for good by its one press
    // The rubber band goes first: its outline may reach beyond the bounds.
    touchOutline(current_.get());
    const bool keep = current_->FinishDrawing(plan_);
    // The cursor is hidden now; the object in the list no longer shows it.
    GiveSquareCursor(tool, *current_, nullptr);
    touch(current_.get());
    return keep;
}

// The common end for every tool: it closes the zoom, ends the object or selection, restores a
// temporarily replaced tool and resets the pen. It can be called with nothing in progress. The
// per-object flags are cleared on each call, so followInsert_ is copied first for the decision at
// the end.
void EditorState::finish(bool lockAndGroup, bool lock)
{
    // A zoom lives only while it is in progress.
    closeZoom();
    bool added = false;
    // The restore lasts only until the next end.
    RestoreByOffset = false;
    RestoreByRect = false;
    const bool follow = followInsert_;
    followInsert_ = false;
    temporaryMove_ = false;
    if (InProgress && isSelectionTool(CurrentTool)) {
        InProgress = false;
        if (const ToolEntry* tool = FindTool(CurrentTool))
            endSelectionTool(*tool);
    } else if (InProgress) {
        InProgress = false;
        const ToolEntry* tool = FindTool(CurrentTool);
        bool forcedLock = false;
        // An object placed whole by a command is complete as it is, whatever
        // the current tool's own end would do.
        if (current_ && (placedByCommand_ || (tool && endObject(*tool, forcedLock)))) {
            if (lockAndGroup) {
                current_->Locked = options_.LockNewObjects ? 1 : 0;
                // GroupIndex counts from 0 and GroupNo from 1, so index 0 gives group 1.
                current_->GroupNo = options_.GroupIndex + 1;
            }
            // Comes after the option's lock, which may have written 0; a requested or forced lock
            // has to win.
            if (lock || forcedLock)
                current_->Locked = 1;
            // Ownership passes to the list here and current_ is empty afterwards, so the lock and
            // group must already be set.
            list_->Add(std::move(current_), false);
            added = true;
            if (listener_)
                listener_->objectListChanged(true);
        }
    }
    current_.reset();
    pick_.reset();
    placedByCommand_ = false;
    if (ReturnTool != ToolCode::None) {
        CurrentTool = ReturnTool;
        ReturnTool = ToolCode::None;
        combineStep();
    } else if (CurrentTool == ToolCode::Insert && follow && added) {
        followInsertion();
    } else if (added) {
        combineStep();
    }
    ApplyPen();
}

void EditorState::combineStep()
{
    if (!options_.CombineNewObjects)
        return;
    // Index of the object just below the newest: with 5 objects it is 3, which is joined with 4.
    // With a single object it is -1 and nothing is combined.
    SelectedIndex = list_->Count() - 2;
    if (SelectedIndex >= 0 && !FirstCombinePending && list_->CombineWithNext(SelectedIndex) && listener_)
        listener_->objectListChanged(true);
    FirstCombinePending = false;
}

EditorResult EditorState::SelectTool(ToolCode code)
{
    return guarded([&] {
        // The old tool is ended while it is still current, because finish() picks the ending by
        // CurrentTool. It may also bring back ReturnTool, which the assignment below then
        // overrides.
        finish(true, false);
        setInfoText(QString());
        CurrentTool = code;
        ApplyPen();
    });
}
