/*
 * Stores the drawing's objects as an ordered vector of owning pointers, with the groups and a
 * one-object undelete slot beside it. Objects that enter through Insert or ReplaceRange first pass
 * through adopt, which gives them the info sink and scale set by Attach. SelectedObject is a plain
 * pointer that owns nothing, so the methods here that take objects out also clear it when it
 * points to one of them.
 */
#include "drawing/model/DrawItemList.h"

#include "drawing/model/Combine.h"
#include "drawing/model/CurrentDrawing.h"
#include "drawing/model/DrawItemTypes.h"
#include "platform/Bitmap.h"
#include "platform/Stream.h"
#include "settings/GroupsFile.h"

#include <algorithm>
#include <iterator>
#include <limits>

OL_DrawItemList::OL_DrawItemList(const DrawItemFactory* factory)
    : factory_(factory ? factory : &StandardDrawItems())
{
    groups_.push_back(OL_Group::Default());
}

OL_DrawItemList::~OL_DrawItemList() = default;

// Null for an index outside the list, which the commands use as their range check.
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
    // Objects already in the list still hold the pointers from before this call, so they are
    // adopted again.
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
    // A combined object passes the pointers on to each node that Nodes() returns; a plain one is
    // its own single node.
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
    groups_.push_back(OL_Group::Default());
    undelete_.reset();
    undeleteIndex_ = -1;
    RefreshListBoxes(true, true, -1, -1);
}

void OL_DrawItemList::AddGroupNames(const QStringList& names)
{
    for (const QString& name : names)
        groups_.push_back(OL_Group{name.left(OL_Group::NameChars), 1, 0});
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
    // An index past the end appends: with 3 entries, 7 becomes 3. Undelete relies on this when the
    // list has shrunk since the removal.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, std::move(item));
    RefreshListBoxes(true, false, -1, Count());
    if (repaint && plan_)
        plan_->Repaint();
    return raw;
}

void OL_DrawItemList::ReplaceRange(int first, int count, std::vector<std::unique_ptr<OL_DrawItem>> items)
{
    first = std::clamp(first, 0, Count());
    // Clamped after first, on which it depends: with 5 entries, first 4 and count 3 leave a count
    // of 1.
    count = std::clamp(count, 0, Count() - first);
    for (int i = first; i < first + count; ++i)
        if (SelectedObject == items_[size_t(i)].get())
            SelectedObject = nullptr;
    items_.erase(items_.begin() + first, items_.begin() + first + count);
    // The new items must not be null, because adopt takes a reference to each.
    for (auto& item : items)
        adopt(*item);
    items_.insert(items_.begin() + first, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    RefreshListBoxes(true, false, -1, -1);
}

void OL_DrawItemList::ForgetUndelete()
{
    undelete_.reset();
    undeleteIndex_ = -1;
}

// Later entries slide down by one. The list boxes are not refreshed here; the callers do that once
// their own change is complete.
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

