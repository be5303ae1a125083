#include "drawing/model/DrawItemList.h"

#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemTypes.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "platform/Ui.h"
#include "settings/GroupsFile.h"

#include <algorithm>
#include <limits>

const QString OL_Group::DefaultName = QStringLiteral("Default Group");

void OL_Group::Write(Stream& s) const
{
    s.writeText(Name, 101);
    s.writeU8(Visible);
    s.writeU8(Reserved);
}

OL_Group OL_Group::Read(Stream& s)
{
    OL_Group g;
    g.Name = s.readText(101);
    g.Visible = s.readU8();
    g.Reserved = s.readU8();
    return g;
}

namespace {

OL_Group defaultGroup() { return OL_Group{OL_Group::DefaultName, 1, 0}; }

// The old device's rectangle in white: pen and brush white, covering
// left..right-1, top..bottom-1 (the pen frame included).
void whiteFill(Bitmap& bitmap, int left, int top, int right, int bottom)
{
    Canvas& c = bitmap.canvas();
    const Pen pen = c.pen();
    const Brush brush = c.brush();
    const CopyMode copy = c.copyMode();
    Pen white;
    white.colour = colour::White;
    white.width = 1;
    c.setPen(white);
    c.setBrush(Brush{colour::White, uint8_t(BrushStyle::Solid)});
    c.setCopyMode(CopyMode::SrcCopy);
    c.rectangle(left, top, right, bottom);
    c.setPen(pen);
    c.setBrush(brush);
    c.setCopyMode(copy);
}

} // namespace

OL_DrawItemList::OL_DrawItemList(const DrawItemFactory* factory)
    : factory_(factory ? factory : &StandardDrawItems())
{
    groups_.push_back(defaultGroup());
}

OL_DrawItemList::~OL_DrawItemList() = default;

OL_DrawItem* OL_DrawItemList::Item(int index) const
{
    return index >= 0 && index < Count() ? items_[size_t(index)].get() : nullptr;
}

int OL_DrawItemList::IndexOf(const OL_DrawItem* item) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)].get() == item)
            return i;
    return -1;
}

void OL_DrawItemList::Attach(PlanImage* plan, InfoSink* info, ChoiceView* groupBox, O_Scale* scale)
{
    plan_ = plan;
    info_ = info;
    groupBox_ = groupBox;
    scale_ = scale;
    for (auto& item : items_)
        adopt(*item);
}

void OL_DrawItemList::SetListViews(CheckListView* objects, CheckListView* groups)
{
    objectView_ = objects;
    groupView_ = groups;
    RefreshListBoxes(true, true, -1, -1);
}

void OL_DrawItemList::adopt(OL_DrawItem& item)
{
    for (OL_DrawItem* node : item.IsCombine() ? static_cast<OL_Combine&>(item).Nodes()
                                              : std::vector<OL_DrawItem*>{&item}) {
        node->InfoEdit = info_;
        node->Scale = scale_;
    }
}

void OL_DrawItemList::Clear()
{
    if (SelectedObject)
        SelectedObject = nullptr;
    items_.clear();
    groups_.clear();
    groups_.push_back(defaultGroup());
    undelete_.reset();
    undeleteIndex_ = -1;
    RefreshListBoxes(true, true, -1, -1);
}

void OL_DrawItemList::AddGroupNames(const QStringList& names)
{
    for (const QString& name : names)
        groups_.push_back(OL_Group{name.left(100), 1, 0});
    RefreshListBoxes(true, true, -1, -1);
}

void OL_DrawItemList::LoadDefaultGroups(const QString& drawConfigDir)
{
    AddGroupNames(ReadGroupsFile(drawConfigDir));
}

void OL_DrawItemList::AddGroup(const OL_Group& group)
{
    groups_.push_back(group);
    RefreshListBoxes(false, true, -1, -1);
}

OL_DrawItem* OL_DrawItemList::Add(std::unique_ptr<OL_DrawItem> item, bool repaint)
{
    return Insert(std::move(item), Count(), repaint);
}

OL_DrawItem* OL_DrawItemList::Insert(std::unique_ptr<OL_DrawItem> item, int index, bool repaint)
{
    if (!item)
        return nullptr;
    OL_DrawItem* raw = item.get();
    adopt(*raw);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, std::move(item));
    RefreshListBoxes(true, false, -1, Count());
    if (repaint && plan_)
        plan_->Repaint();
    return raw;
}

std::unique_ptr<OL_DrawItem> OL_DrawItemList::DeleteWithoutFreeing(int index)
{
    if (!Item(index))
        return nullptr;
    std::unique_ptr<OL_DrawItem> item = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    if (SelectedObject == item.get())
        SelectedObject = nullptr;
    return item;
}

// ---------------------------------------------------------------------------
// Streams

void OL_DrawItemList::traceObject(const Stream& s, const OL_DrawItem& item) const
{
    DrawTrace& trace = CurrentDrawing::instance().trace();
    if (!trace.Wants(3))
        return;
    trace.Line(3, s, QStringLiteral("Object Type = ") + item.ClassName());
    trace.Line(4, s, QStringLiteral("      Description = ") + item.Description);
    trace.Line(4, s, QStringLiteral("      Group = %1").arg(item.GroupNo));
    trace.Line(4, s, QStringLiteral("      Bounds = (%1,%2,%3,%4)")
                         .arg(item.BoundsLeft).arg(item.BoundsTop).arg(item.BoundsRight).arg(item.BoundsBottom));
    trace.Line(4, s, item.Visible ? QStringLiteral("      Visible = True") : QStringLiteral("      Visible = False"));
    trace.Line(4, s, item.Locked ? QStringLiteral("      Locked = True") : QStringLiteral("      Locked = False"));
}

std::unique_ptr<OL_DrawItem> OL_DrawItemList::ReadObjectRecord(Stream& s, O_ImageList* images, int groupNo) const
{
    // Combined objects are read without recursion: the combines still
    // waiting for components stay on a stack.
    std::unique_ptr<OL_DrawItem> root;
    std::vector<OL_Combine*> open;
    for (;;) {
        if (s.remaining() < OL_DrawItem::CommonRecordBytes)
            throw StreamError("object record cut short");
        const QString className = s.readText(OL_DrawItem::ClassNameBytes, OL_DrawItem::TextChars);
        std::unique_ptr<OL_DrawItem> item = factory_->Create(className);
        if (!item)
            throw StreamError(QStringLiteral("unknown object type \"%1\"").arg(className).toStdString());
        item->LoadFromStream(s);
        item->SetImageList(images);
        traceObject(s, *item);
        OL_DrawItem* raw = item.get();
        if (open.empty())
            root = std::move(item);
        else
            open.back()->AttachComponent(std::move(item));
        if (raw->IsCombine()) {
            open.push_back(static_cast<OL_Combine*>(raw));
            continue;
        }
        while (!open.empty() && open.back()->Complete()) {
            open.back()->BoundsFromComponents();
            open.pop_back();
        }
        if (open.empty())
            break;
    }
    if (groupNo >= 0)
        root->GroupNo = groupNo;
    return root;
}

OL_DrawItem* OL_DrawItemList::ReadObject(Stream& s, O_ImageList* images, int groupNo, bool add,
                                         std::unique_ptr<OL_DrawItem>* notAdded)
{
    std::unique_ptr<OL_DrawItem> item = ReadObjectRecord(s, images, groupNo);
    OL_DrawItem* raw = item.get();
    if (add)
        Add(std::move(item), false);
    else if (notAdded)
        *notAdded = std::move(item);
    return add || notAdded ? raw : nullptr;
}

OL_DrawItem* OL_DrawItemList::Duplicate(Bitmap& bitmap, OL_DrawItem* item, int x, int y, int groupNo,
                                        O_ImageList* images)
{
    if (!item)
        item = Item(Count() - 1);
    if (!item)
        return nullptr;
    std::unique_ptr<MemoryStream> record = item->SaveToStream();
    record->seek(0);
    std::unique_ptr<OL_DrawItem> copy = ReadObjectRecord(*record, images, groupNo);
    const int width = copy->BoundsRight - copy->BoundsLeft, height = copy->BoundsBottom - copy->BoundsTop;
    const int cx = copy->BoundsLeft + width / 2, cy = copy->BoundsTop + height / 2;
    copy->MoveBy(bitmap, x - cx, y - cy);
    OL_DrawItem* raw = Add(std::move(copy), false);
    Repaint(bitmap, raw->Bounds());
    return raw;
}

void OL_DrawItemList::WriteStream(Stream& s) const
{
    s.writeI32(int32_t(groups_.size()));
    for (const OL_Group& g : groups_)
        g.Write(s);
    s.writeI32(Count());
    for (const auto& item : items_)
        item->WriteRecord(s);
}

std::unique_ptr<MemoryStream> OL_DrawItemList::WriteStream() const
{
    auto s = std::make_unique<MemoryStream>();
    WriteStream(*s);
    return s;
}

void OL_DrawItemList::ReadStream(Stream& s, O_ImageList* images) { Assign(ParseStream(s, images)); }

OL_DrawItemList::Contents OL_DrawItemList::ParseStream(Stream& s, O_ImageList* images) const
{
    DrawTrace& trace = CurrentDrawing::instance().trace();
    Contents out;
    auto& groups = out.groups;
    auto& items = out.items;
    groups.push_back(defaultGroup());
    const int32_t g = s.readI32();
    trace.Line(2, s, QStringLiteral("Group Count = %1").arg(g));
    if (g < 0 || qint64(g) * OL_Group::RecordBytes > s.remaining())
        throw StreamError("group count does not fit the drawing");
    for (int32_t i = 0; i < g; ++i) {
        OL_Group group = OL_Group::Read(s);
        trace.Line(3, s, QStringLiteral("Group = ") + group.Name);
        // Group 1 is always the default group.
        if (i > 0)
            groups.push_back(group);
    }
    const int32_t n = s.readI32();
    trace.Line(2, s, QStringLiteral("IDO Count = %1").arg(n));
    if (n < 0 || qint64(n) * OL_DrawItem::CommonRecordBytes > s.remaining())
        throw StreamError("object count does not fit the drawing");
    items.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i)
        items.push_back(ReadObjectRecord(s, images, -1));
    return out;
}

void OL_DrawItemList::Assign(Contents contents)
{
    SelectedObject = nullptr;
    undelete_.reset();
    undeleteIndex_ = -1;
    groups_ = std::move(contents.groups);
    if (groups_.empty())
        groups_.push_back(defaultGroup());
    items_ = std::move(contents.items);
    for (auto& item : items_)
        adopt(*item);
    RefreshListBoxes(true, true, -1, -1);
}

// ---------------------------------------------------------------------------
// Object commands

void OL_DrawItemList::Lock(int index)
{
    if (OL_DrawItem* item = Item(index)) {
        item->Locked = 1;
        RefreshListBoxes(true, false, -1, index + 1);
    }
}

void OL_DrawItemList::Unlock(int index)
{
    if (OL_DrawItem* item = Item(index)) {
        item->Locked = 0;
        RefreshListBoxes(true, false, -1, index + 1);
    }
}

void OL_DrawItemList::ToggleLock(int index)
{
    if (OL_DrawItem* item = Item(index)) {
        item->Locked = item->Locked ? 0 : 1;
        RefreshListBoxes(true, false, -1, index + 1);
    }
}

void OL_DrawItemList::SetGroupVisibility(Bitmap& bitmap, int groupIndex, bool visible)
{
    HideObjectListBox();
    int left = bitmap.width(), top = bitmap.height(), right = 0, bottom = 0;
    const uint8_t v = visible ? 1 : 0;
    for (int i = 0; i < Count(); ++i) {
        OL_DrawItem& item = *items_[size_t(i)];
        if (item.Visible == v || item.GroupNo != groupIndex + 1)
            continue;
        item.Visible = v;
        RefreshListBoxes(true, false, -1, i + 1);
        left = std::min(left, item.BoundsLeft);
        top = std::min(top, item.BoundsTop);
        right = std::max(right, item.BoundsRight);
        bottom = std::max(bottom, item.BoundsBottom);
    }
    ShowObjectListBox();
    if (left < right && top < bottom)
        RenderUpTo(bitmap, Count(), true, left, top, right, bottom);
}

int OL_DrawItemList::HitTest(int x, int y, bool skipLocked, HitCriterion criterion) const
{
    int found = -1;
    // Areas of bounds anywhere in the 32-bit plane need more than 64 bits.
    __int128 best = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        const OL_DrawItem& item = *items_[size_t(i)];
        if (!item.Visible || !item.ContainsPoint(x, y) || (item.Locked && skipLocked))
            continue;
        const __int128 area = __int128(int64_t(item.BoundsRight) - item.BoundsLeft) *
                              (int64_t(item.BoundsBottom) - item.BoundsTop);
        switch (criterion) {
        case HitCriterion::First:
            if (area > 0)
                return i;
            break;
        case HitCriterion::Last:
            found = i;
            break;
        case HitCriterion::Largest:
            if (area > 0 && (found < 0 || area > best)) {
                found = i;
                best = area;
            }
            break;
        case HitCriterion::Smallest:
            if (area > 0 && (found < 0 || area < best)) {
                found = i;
                best = area;
            }
            break;
        }
    }
    return found;
}

void OL_DrawItemList::RemoveToUndelete(Bitmap& bitmap, int index)
{
    if (!Item(index))
        return;
    const QRect bounds = Item(index)->Bounds();
    undelete_ = DeleteWithoutFreeing(index);
    undeleteIndex_ = index;
    Repaint(bitmap, bounds);
    RefreshListBoxes(true, false, -1, -1);
}

void OL_DrawItemList::Undelete(Bitmap& bitmap)
{
    if (undeleteIndex_ < 0 || !undelete_)
        return;
    undelete_->Visible = 1;
    OL_DrawItem* item = Insert(std::move(undelete_), undeleteIndex_, true);
    undeleteIndex_ = -1;
    Repaint(bitmap, item->Bounds());
    RefreshListBoxes(true, false, -1, -1);
}

bool OL_DrawItemList::CombineWithNext(int index)
{
    OL_DrawItem* first = Item(index);
    OL_DrawItem* second = Item(index + 1);
    if (!first || !second || first->GroupNo != second->GroupNo)
        return false;
    const int32_t group = first->GroupNo;
    const bool locked = first->Locked || second->Locked;
    auto a = DeleteWithoutFreeing(index);
    auto b = DeleteWithoutFreeing(index);
    auto combined = std::make_unique<OL_Combine>(std::move(a), std::move(b));
    combined->GroupNo = group;
    combined->Locked = locked ? 1 : 0;
    adopt(*combined);
    items_.insert(items_.begin() + index, std::move(combined));
    RefreshListBoxes(true, false, -1, -1);
    return true;
}

bool OL_DrawItemList::Uncombine(int index)
{
    OL_DrawItem* item = Item(index);
    if (!item || !item->IsCombine())
        return false;
    auto owned = DeleteWithoutFreeing(index);
    auto [first, second] = static_cast<OL_Combine&>(*owned).Release();
    if (first) {
        first->GroupNo = owned->GroupNo;
        items_.insert(items_.begin() + index++, std::move(first));
    }
    if (second) {
        second->GroupNo = owned->GroupNo;
        items_.insert(items_.begin() + index, std::move(second));
    }
    RefreshListBoxes(true, false, -1, -1);
    return true;
}

int OL_DrawItemList::BringToTop(Bitmap& bitmap, int index)
{
    if (!Item(index))
        return index;
    auto item = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    const QRect bounds = item->Bounds();
    items_.push_back(std::move(item));
    Repaint(bitmap, bounds);
    for (int i = index; i < Count(); ++i)
        RefreshListBoxes(true, false, -1, i + 1);
    return Count() - 1;
}

int OL_DrawItemList::PushToBottom(Bitmap& bitmap, int index)
{
    if (!Item(index))
        return index;
    auto item = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    const QRect bounds = item->Bounds();
    items_.insert(items_.begin(), std::move(item));
    Repaint(bitmap, bounds);
    for (int i = 0; i <= index; ++i)
        RefreshListBoxes(true, false, -1, i + 1);
    return 0;
}

int OL_DrawItemList::MoveOne(Bitmap& bitmap, int index, int direction)
{
    if (!Item(index))
        return index;
    const int neighbour = direction == 1 ? index + 1 : index - 1;
    if ((direction == 1 && index >= Count() - 1) || (direction != 1 && index <= 0))
        return index;
    OL_DrawItem& item = *items_[size_t(index)];
    OL_DrawItem& other = *items_[size_t(neighbour)];
    if (item.Visible && other.Visible) {
        const QRect bounds = item.Bounds();
        item.Visible = 0;
        Repaint(bitmap, bounds);
        bool otherHidden = false;
        if (other.OverlapsRect(item.BoundsLeft, item.BoundsTop, item.BoundsRight, item.BoundsBottom)) {
            other.Visible = 0;
            otherHidden = true;
            Repaint(bitmap, bounds);
        }
        std::swap(items_[size_t(index)], items_[size_t(neighbour)]);
        item.Visible = 1;
        Repaint(bitmap, bounds);
        if (otherHidden) {
            other.Visible = 1;
            Repaint(bitmap, bounds);
        }
    } else {
        std::swap(items_[size_t(index)], items_[size_t(neighbour)]);
    }
    RefreshListBoxes(true, false, -1, index + 1);
    RefreshListBoxes(true, false, -1, neighbour + 1);
    return neighbour;
}

void OL_DrawItemList::MoveObject(Bitmap& bitmap, int index, int dx, int dy)
{
    OL_DrawItem* item = Item(index);
    if (!item)
        return;
    item->Visible = 0;
    Repaint(bitmap, item->Bounds());
    item->MoveBy(bitmap, dx, dy);
    item->Visible = 1;
    Repaint(bitmap, item->Bounds());
    if (plan_)
        plan_->Repaint();
}

void OL_DrawItemList::ResizeObject(Bitmap& bitmap, int index, const QRect& rect)
{
    OL_DrawItem* item = Item(index);
    if (!item)
        return;
    item->Visible = 0;
    Repaint(bitmap, item->Bounds());
    item->ResizeTo(bitmap, rect);
    item->Visible = 1;
    Repaint(bitmap, item->Bounds());
    if (plan_)
        plan_->Repaint();
}

void OL_DrawItemList::RemovePointsInRect(Bitmap& bitmap, const QRect& rect)
{
    QRect change = rect;
    for (auto& top : items_) {
        for (OL_DrawItem* item : LeavesOf(*top)) {
            if (item->Visible && item->PartlyErasable &&
                item->OverlapsRect(rect.left(), rect.top(), rect.right(), rect.bottom())) {
                const QRect changed = item->RemovePointsInRect(bitmap, rect);
                if (changed.isValid())
                    change = change.united(changed);
            }
        }
    }
    Repaint(bitmap, change);
}

// ---------------------------------------------------------------------------
// Rendering

void OL_DrawItemList::RenderUpTo(Bitmap& bitmap, int count, bool clipped, int left, int top, int right,
                                 int bottom)
{
    if (clipped)
        whiteFill(bitmap, left - 1, top - 1, right + 1, bottom + 1);
    const int n = std::min(count, Count());
    for (int i = 0; i < n; ++i) {
        OL_DrawItem& item = *items_[size_t(i)];
        if (!item.Visible)
            continue;
        if (clipped) {
            if (item.OverlapsRect(left, top, right, bottom))
                item.Draw(bitmap, true, left, top, right, bottom);
        } else {
            item.Draw(bitmap, false, left, top, right, bottom);
        }
    }
    if (plan_)
        plan_->Repaint();
}

void OL_DrawItemList::RenderAll(Bitmap& bitmap)
{
    whiteFill(bitmap, -1, -1, bitmap.width() + 1, bitmap.height() + 1);
    RenderUpTo(bitmap, Count(), false, 0, 0, bitmap.width(), bitmap.height());
}

void OL_DrawItemList::Repaint(Bitmap& bitmap, const QRect& r)
{
    RenderUpTo(bitmap, Count(), true, r.left(), r.top(), r.right(), r.bottom());
}

std::vector<OL_DrawItem*> OL_DrawItemList::Dependents() const
{
    std::vector<OL_DrawItem*> out;
    for (const auto& top : items_)
        for (OL_DrawItem* item : LeavesOf(*top))
            if (item->DependsOn() != Dependence::None)
                out.push_back(item);
    return out;
}

void OL_DrawItemList::RefreshDependents(Bitmap& bitmap)
{
    BusyCursor busy;
    const std::vector<OL_DrawItem*> dependents = Dependents();
    std::vector<QRect> oldBounds;
    oldBounds.reserve(dependents.size());
    for (OL_DrawItem* item : dependents)
        oldBounds.push_back(item->Bounds());
    for (size_t i = 0; i < dependents.size(); ++i) {
        OL_DrawItem* item = dependents[i];
        if (item->UpdateFromDrawingData(bitmap) && item->Visible) {
            item->Visible = 0;
            item->HiddenForRefresh = 1;
            Repaint(bitmap, oldBounds[i].adjusted(-1, -1, 1, 1));
        }
    }
    for (OL_DrawItem* item : dependents) {
        if (!item->HiddenForRefresh)
            continue;
        item->Visible = 1;
        item->HiddenForRefresh = 0;
        Repaint(bitmap, item->Bounds().adjusted(-1, -1, 1, 1));
    }
    if (plan_)
        plan_->Repaint();
}

// ---------------------------------------------------------------------------
// List boxes

QString OL_DrawItemList::ObjectEntryText(int index) const
{
    const OL_DrawItem* item = Item(index);
    if (!item)
        return {};
    QString text = QStringLiteral("%1 - %2[%3]").arg(index + 1).arg(item->KindName).arg(item->GroupNo);
    if (!item->ItemName.isEmpty())
        text += QStringLiteral(" - ") + item->ItemName;
    if (item->Locked)
        text += QStringLiteral(" ** Locked **");
    return text;
}

void OL_DrawItemList::RefreshListBoxes(bool objects, bool groups, int groupIndex, int objectNumber)
{
    if (groups && (groupView_ || groupBox_)) {
        QStringList entries;
        for (size_t i = 0; i < groups_.size(); ++i)
            entries << QStringLiteral("%1 - %2").arg(i + 1).arg(groups_[i].Name);
        if (groupView_) {
            if (groupIndex < 0 || groupIndex >= int(groups_.size())) {
                groupView_->Clear();
                for (size_t i = 0; i < groups_.size(); ++i)
                    groupView_->Append(entries[int(i)], groups_[i].Visible);
            } else if (groupIndex < groupView_->Count()) {
                groupView_->SetEntry(groupIndex, entries[groupIndex], groups_[size_t(groupIndex)].Visible);
            } else {
                groupView_->Append(entries[groupIndex], groups_[size_t(groupIndex)].Visible);
            }
            entries = groupView_->Entries();
        }
        if (groupBox_)
            groupBox_->SetEntries(entries);
    }
    if (objects && objectView_) {
        if (objectNumber < 0 || objectNumber > Count()) {
            objectView_->Clear();
            for (int i = 0; i < Count(); ++i)
                objectView_->Append(ObjectEntryText(i), items_[size_t(i)]->Visible);
        } else if (objectNumber >= 1) {
            const int i = objectNumber - 1;
            if (i < objectView_->Count())
                objectView_->SetEntry(i, ObjectEntryText(i), items_[size_t(i)]->Visible);
            else
                objectView_->Append(ObjectEntryText(i), items_[size_t(i)]->Visible);
        }
        objectView_->ScrollToLast();
    }
}

void OL_DrawItemList::HideObjectListBox()
{
    if (objectView_)
        objectView_->SetShown(false);
}

void OL_DrawItemList::ShowObjectListBox()
{
    if (objectView_)
        objectView_->SetShown(true);
}
