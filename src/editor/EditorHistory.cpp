// The editor's undo and redo: every call of the editor that changed the
// drawing leaves one step in the history, and a step back or on puts the
// object list (and the images, the plan size and the scale where they
// changed) back and repaints the plan from the list, since fills and erasers
// take the pixels under them.
#include "editor/EditorState.h"

#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"
#include "drawing/model/Scale.h"
#include "editor/Focus.h"
#include "editor/Pick.h"
#include "editor/ZoomSession.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

bool sameBytes(const QByteArray& a, const QByteArray& b) { return a.isSharedWith(b) || a == b; }

} // namespace

DrawingSnapshot EditorState::snapshot(bool withImages) const
{
    DrawingSnapshot s;
    MemoryStream groups;
    const auto& g = list_->Groups();
    groups.writeI32(int32_t(g.size()));
    for (const OL_Group& group : g)
        group.Write(groups);
    s.Groups = groups.takeBytes();

    // One stream for all records, cut into one array per object.
    MemoryStream records;
    std::vector<qint64> ends;
    ends.reserve(size_t(list_->Count()));
    for (int i = 0; i < list_->Count(); ++i) {
        list_->Item(i)->WriteRecord(records);
        ends.push_back(records.position());
    }
    const QByteArray& bytes = records.bytes();
    // A record as the current state has it at the same place is shared, not
    // copied: most of a step's records did not change.
    const std::vector<QByteArray>* before = history_.Empty() ? nullptr : &history_.Current().Items;
    s.Items.reserve(ends.size());
    qint64 start = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        const char* record = bytes.constData() + start;
        const qint64 size = ends[i] - start;
        if (before && i < before->size() && (*before)[i].size() == size
            && std::memcmp((*before)[i].constData(), record, size_t(size)) == 0)
            s.Items.push_back((*before)[i]);
        else
            s.Items.emplace_back(record, size);
        start = ends[i];
    }

    if (images_ && (withImages || images_->Revision() != imagesSeen_)) {
        MemoryStream images;
        images_->WriteStream(images);
        s.Images = images.takeBytes();
    } else if (images_ && !history_.Empty()) {
        s.Images = history_.Current().Images;
    }
    s.PlanSize = QSize(plan_.width(), plan_.height());
    MemoryStream scale;
    scale_.WriteScaleRecord(scale);
    s.Scale = scale.takeBytes();
    return s;
}

void EditorState::ensureHistory()
{
    if (historyStale_)
        ResetHistory();
}

void EditorState::ResetHistory()
{
    historyStale_ = false;
    pendingName_.clear();
    if (history_.LimitBytes() <= 0) {
        // No history kept: not even the drawing as it is now.
        history_.Reset(DrawingSnapshot());
        return;
    }
    history_.Reset(snapshot(true));
    imagesSeen_ = images_ ? images_->Revision() : 0;
    if (listener_)
        listener_->historyChanged();
}

void EditorState::SetHistoryLimit(qint64 bytes)
{
    history_ = EditHistory(bytes);
    ResetHistory();
}

void EditorState::MarkSaved()
{
    ensureHistory();
    history_.MarkClean();
    if (listener_)
        listener_->historyChanged();
}

bool EditorState::stepSettled() const
{
    if (current_)
        return false;
    // A selection or a clip rectangle only marks the list; an object taken
    // along to move changes it at the end of the move.
    return !(InProgress && CurrentTool == ToolCode::MoveResize);
}

void EditorState::recordStep(const QString& what, bool command)
{
    const bool reshaped = std::exchange(reshaped_, false);
    if (history_.LimitBytes() <= 0)
        return;
    const bool settled = stepSettled();
    if (!settled && !reshaped) {
        if (command && pendingName_.isEmpty())
            pendingName_ = what;
        return;
    }
    // A reshape is a step while its object stays taken; the command that
    // took it along (a copy) names it when there was one.
    QString name;
    if (settled)
        name = pendingName_.isEmpty() ? what : std::exchange(pendingName_, QString());
    else
        name = pendingName_.isEmpty() ? QStringLiteral("Reshape") : pendingName_;
    const bool imagesChanged = images_ && images_->Revision() != imagesSeen_;
    if (history_.Record(name, snapshot(false))) {
        if (!settled)
            pendingName_.clear();
        if (imagesChanged)
            imagesSeen_ = images_->Revision();
        if (listener_)
            listener_->historyChanged();
    }
}

EditorResult EditorState::ChangeDrawing(const QString& what, const std::function<void()>& change, bool repaint)
{
    return guarded(
        [&] {
            finish(true, false);
            change();
            if (repaint) {
                list_->RenderAll(plan_);
                touchAll();
            }
            if (listener_)
                listener_->objectListChanged(false);
        },
        what);
}

EditorResult EditorState::Undo() { return restoreStep(false); }

EditorResult EditorState::Redo() { return restoreStep(true); }

EditorResult EditorState::restoreStep(bool redo)
{
    ensureHistory();
    // What is in progress ends first: right after drawing, undo takes the
    // object back.
    EditorResult ended;
    if (InProgress || current_) {
        ended = guarded([&] { finish(true, false); });
        if (!ended.Ok)
            return ended;
    }
    const DrawingSnapshot from = history_.Current();
    const DrawingSnapshot* to = redo ? history_.Redo() : history_.Undo();
    if (!to)
        return ended;
    ++stepDepth_;
    EditorResult result = guarded([&] { restore(from, *to); });
    --stepDepth_;
    // A state that could not be put back stays the current one.
    if (!result.Ok)
        (void)(redo ? history_.Undo() : history_.Redo());
    result.Dirty |= ended.Dirty;
    if (listener_) {
        listener_->drawingRestored();
        listener_->historyChanged();
    }
    return result;
}

void EditorState::restore(const DrawingSnapshot& from, const DrawingSnapshot& to)
{
    closeZoom();
    focus_.reset();
    reshape_.reset();
    pick_.reset();
    current_.reset();
    placedByCommand_ = false;
    InProgress = false;
    temporaryMove_ = false;
    SelectedIndex = -1;
    list_->SelectedObject = nullptr;
    resetRestore();
    pendingName_.clear();
    // Its object is in the list again or was never there in this state.
    list_->ForgetUndelete();
    setInfoText(QString());

    if (to.PlanSize != QSize(plan_.width(), plan_.height()))
        plan_.setSize(to.PlanSize.width(), to.PlanSize.height());
    if (!sameBytes(to.Scale, from.Scale)) {
        MemoryStream scale(to.Scale);
        scale_.ReadScaleRecord(scale);
    }
    bool imagesBack = false;
    if (images_ && !sameBytes(to.Images, from.Images)) {
        MemoryStream images(to.Images);
        // The work image is the user's, not the drawing's: it stays, though
        // no longer as a stored picture.
        std::unique_ptr<Bitmap> work = images_->HasWorkImage() ? std::make_unique<Bitmap>(*images_->WorkImage()) : nullptr;
        images_->Assign(images_->ParseStream(images));
        if (work)
            images_->SetWorkImageCopy(*work);
        imagesSeen_ = images_->Revision();
        imagesBack = true;
    }

    // The records both states share at their ends stay as they are; only
    // the objects between are read again.
    size_t head = 0, tail = 0;
    const size_t n = std::min(from.Items.size(), to.Items.size());
    while (head < n && sameBytes(from.Items[head], to.Items[head]))
        ++head;
    while (tail < n - head && sameBytes(from.Items[from.Items.size() - 1 - tail], to.Items[to.Items.size() - 1 - tail]))
        ++tail;
    if (imagesBack || !sameBytes(from.Groups, to.Groups) || size_t(list_->Count()) != from.Items.size()) {
        MemoryStream whole(to.ListStream());
        list_->ReadStream(whole, images_);
    } else {
        std::vector<std::unique_ptr<OL_DrawItem>> items;
        items.reserve(to.Items.size() - head - tail);
        for (size_t i = head; i < to.Items.size() - tail; ++i) {
            MemoryStream record(to.Items[i]);
            items.push_back(list_->ReadObjectRecord(record, images_, -1));
        }
        list_->ReplaceRange(int(head), int(from.Items.size() - head - tail), std::move(items));
    }
    list_->RefreshListBoxes(true, true, -1, -1);
    list_->RenderAll(plan_);
    ApplyPen();
    touchAll();
    if (listener_)
        listener_->objectListChanged(false);
}
