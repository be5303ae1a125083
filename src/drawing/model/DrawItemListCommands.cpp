/*
 * Carries out the editor's commands on objects given by list index: locking, visibility, removal,
 * combining, stacking, moving and reshaping, and finds the object under a point. Geometry changes
 * go through changeInPlace, which repaints the object's area before and after the change.
 * Removing, combining and splitting take ownership through DeleteWithoutFreeing, so a selection on
 * the object taken out is dropped. Object numbers given to RefreshListBoxes count from 1, one more
 * than the list index.
 */
#include "drawing/model/DrawItemList.h"

#include "drawing/model/Combine.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"

#include <algorithm>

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
    // The rectangle starts inside out, so when no object changes, the test after the loop fails
    // and nothing is drawn. On a bitmap 500 wide, changed objects spanning 10 to 40 and 30 to 90
    // make it 10 to 90.
    int left = bitmap.width(), top = bitmap.height(), right = 0, bottom = 0;
    const uint8_t v = visible ? 1 : 0;
    for (int i = 0; i < Count(); ++i) {
        OL_DrawItem& item = *items_[size_t(i)];
        // Group numbers count from 1, so groupIndex 0 picks the objects with GroupNo 1. Objects
        // already in the wanted state are passed over and do not widen the rectangle.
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
    // The walk goes from the top object down, so First can return at once, while Last keeps
    // overwriting found and ends with the lowest hit. The strict comparisons of Largest and
    // Smallest leave a tie with the upper object.
    for (int i = Count() - 1; i >= 0; --i) {
        const OL_DrawItem& item = *items_[size_t(i)];
        if (!item.Visible || !item.ContainsPoint(x, y) || (item.Locked && skipLocked))
            continue;
        // The edges are widened before subtracting because a width alone can pass 32 bits: from
        // -2000000000 to 2000000000 it is 4000000000.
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
    // Read first, since the object leaves the list on the next line. Filling the slot frees the
    // object it held before, so only the latest removal can be taken back.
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
    // The move leaves undelete_ empty, so a second call stops at the check above.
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
    // Taking out the first object moved the second down to the same index. The lower object of the
    // pair thus becomes the first component.
    auto b = DeleteWithoutFreeing(index);
    auto combined = std::make_unique<OL_Combine>(std::move(a), std::move(b));
    combined->GroupNo = group;
    combined->Locked = locked ? 1 : 0;
    // The combined object goes straight into items_ without Insert, so it has to be adopted here.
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
    // Either part may come back null. The index advances only when first goes in, so second lands
    // just above it, or in the old place when there is no first. The emptied combine lives until
    // the function ends, so its GroupNo can still be read.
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

int OL_DrawItemList::BringToTop(Bitmap& bitmap, int index) { return moveToEnd(bitmap, index, Count() - 1); }

int OL_DrawItemList::PushToBottom(Bitmap& bitmap, int index) { return moveToEnd(bitmap, index, 0); }

int OL_DrawItemList::moveToEnd(Bitmap& bitmap, int index, int end)
{
    if (!Item(index))
        return index;
    auto item = std::move(items_[size_t(index)]);
    items_.erase(items_.begin() + index);
    const QRect bounds = item->Bounds();
    // The callers work out end before the erase. With 5 objects the top is 4, which is the size
    // after the erase, so the object is appended.
    items_.insert(items_.begin() + end, std::move(item));
    Repaint(bitmap, bounds);
    // The entries from the old place to the new one changed their numbers.
    for (int i = std::min(index, end); i <= std::max(index, end); ++i)
        RefreshListBoxes(true, false, -1, i + 1);
    return end;
}

int OL_DrawItemList::MoveOne(Bitmap& bitmap, int index, int direction)
{
    if (!Item(index))
        return index;
    // A direction other than 1 counts as down.
    const int neighbour = direction == 1 ? index + 1 : index - 1;
    if ((direction == 1 && index >= Count() - 1) || (direction != 1 && index <= 0))
        return index;
    // These references follow the objects, not the slots, so after the swap they still name the
    // same two objects.
    OL_DrawItem& item = *items_[size_t(index)];
    OL_DrawItem& other = *items_[size_t(neighbour)];
    if (item.Visible && other.Visible) {
        const QRect bounds = item.Bounds();
        item.Visible = 0;
        Repaint(bitmap, bounds);
        bool otherHidden = false;
        // An overlapping neighbour is hidden too and shown again last, so the final Repaint draws
        // both in their new order. The same bounds serve throughout because neither object moves.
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
        // With one of the two hidden, their order does not show, so no repaint is needed.
        std::swap(items_[size_t(index)], items_[size_t(neighbour)]);
    }
    RefreshListBoxes(true, false, -1, index + 1);
    RefreshListBoxes(true, false, -1, neighbour + 1);
    return neighbour;
}

template <typename Change>
void OL_DrawItemList::changeInPlace(Bitmap& bitmap, int index, Change&& change)
{
    OL_DrawItem* item = Item(index);
    if (!item)
        return;
    // Bounds() is read anew on each side of the change: the first Repaint clears the old area
    // while the object is hidden, the second draws the new one. Moving an object at 10 to 30 by 50
    // repaints 10 to 30, then 60 to 80. The change must leave the object in the list, as it is
    // used again afterwards.
    item->Visible = 0;
    Repaint(bitmap, item->Bounds());
    change(*item);
    item->Visible = 1;
    Repaint(bitmap, item->Bounds());
    if (plan_)
        plan_->Repaint();
}

void OL_DrawItemList::MoveObject(Bitmap& bitmap, int index, int dx, int dy)
{
    changeInPlace(bitmap, index, [&](OL_DrawItem& item) { item.MoveBy(bitmap, dx, dy); });
}

void OL_DrawItemList::ResizeObject(Bitmap& bitmap, int index, const QRect& rect)
{
    changeInPlace(bitmap, index, [&](OL_DrawItem& item) { item.ResizeTo(bitmap, rect); });
}

void OL_DrawItemList::ReshapeObject(Bitmap& bitmap, int index, int handle, int x, int y)
{
    changeInPlace(bitmap, index, [&](OL_DrawItem& item) { item.MoveHandle(handle, x, y); });
}

void OL_DrawItemList::RemovePointsInRect(Bitmap& bitmap, const QRect& rect)
{
    // Starts as the erased rectangle and grows by each valid area the objects report, so one
    // Repaint at the end covers them all.
    QRect change = rect;
    for (auto& top : items_) {
        // Components of a combined object are tested one by one, each by its own flags and bounds.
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

OL_DrawItem* OL_DrawItemList::Duplicate(Bitmap& bitmap, OL_DrawItem* item, int x, int y, int groupNo,
                                        O_ImageList* images)
{
    // Without an object the top one is taken; in an empty list the index is -1, Item gives null
    // and nothing is copied.
    if (!item)
        item = Item(Count() - 1);
    if (!item)
        return nullptr;
    // The copy is made by writing the record and reading it back. The stream has to be rewound
    // because reading begins with the class name at its start.
    std::unique_ptr<MemoryStream> record = item->SaveToStream();
    record->seek(0);
    std::unique_ptr<OL_DrawItem> copy = ReadObjectRecord(*record, images, groupNo);
    // Half sizes are rounded down: edges 10 and 31 give a width of 21 and a centre of 20, so x =
    // 100 moves the copy by 80.
    const int width = copy->BoundsRight - copy->BoundsLeft, height = copy->BoundsBottom - copy->BoundsTop;
    const int cx = copy->BoundsLeft + width / 2, cy = copy->BoundsTop + height / 2;
    copy->MoveBy(bitmap, x - cx, y - cy);
    OL_DrawItem* raw = Add(std::move(copy), false);
    Repaint(bitmap, raw->Bounds());
    return raw;
}
