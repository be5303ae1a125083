/*
 * Counts the clip-art symbols of a plan. FromPlan walks the top-level objects, looks through the
 * leaves of each for inserts that show clip art, and tallies them by set and item name; it then
 * adds titles and group names and sorts the result. Find, CountOf and TotalCount read that
 * finished list, while ClipArtOfObject identifies a single object without a schedule.
 */
#include "drawing/model/PlantSchedule.h"

#include "drawing/items/Insert.h"
#include "drawing/model/Combine.h"
#include "drawing/model/DrawItemList.h"
#include "drawing/model/ImageList.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

// The two names are written only when the result is true.
bool ClipArtOfObject(const OL_DrawItem& object, const O_ImageList& images, QString& setName, QString& itemName)
{
    const auto* insert = dynamic_cast<const OL_Insert*>(&object);
    if (!insert || !images.IsClipArt(insert->ImageIndex))
        return false;
    for (int i = 0; i < images.ClipArtCount(); ++i) {
        const O_ClipImageRef* ref = images.ClipArtRef(i);
        if (ref && ref->ImageIndex == insert->ImageIndex) {
            setName = ref->SetName;
            itemName = ref->ItemName;
            return true;
        }
    }
    return false;
}

PlantSchedule PlantSchedule::FromPlan(const OL_DrawItemList& objects, const O_ImageList& images,
                                      const TitleLookup& titles)
{
    struct Tally {
        PlantScheduleItem item;
        std::set<int> groupNumbers;
    };
    // Keyed by names, not by image index: pictures with different indices but the same set and
    // item share one entry, which keeps the index of the first symbol met.
    std::map<std::pair<QString, QString>, Tally> tallies;
    const auto& groups = objects.Groups();
    // The clip-art reference of each image index, looked up once.
    std::map<int, const O_ClipImageRef*> clipOf;
    for (int i = 0; i < images.ClipArtCount(); ++i) {
        const O_ClipImageRef* ref = images.ClipArtRef(i);
        // emplace keeps the first reference to an image index, the same one ClipArtOfObject finds.
        if (ref && images.IsClipArt(ref->ImageIndex))
            clipOf.emplace(ref->ImageIndex, ref);
    }

    for (int index = 0; index < objects.Count(); ++index) {
        OL_DrawItem* top = objects.Item(index);
        if (!top || top->ItemName == PlantScheduleBlockName)
            continue;
        // Group numbers count from 1; a number outside the list leaves only the object's own
        // visibility to decide. Both are read from the top-level object, so the parts of a
        // combination are hidden together.
        const bool hidden = top->Visible == 0 ||
                            (top->GroupNo >= 1 && size_t(top->GroupNo) <= groups.size() &&
                             groups[size_t(top->GroupNo - 1)].Visible == 0);
        for (OL_DrawItem* leaf : LeavesOf(*top)) {
            const auto* insert = dynamic_cast<const OL_Insert*>(leaf);
            const auto clip = insert ? clipOf.find(insert->ImageIndex) : clipOf.end();
            // A legend's sample symbol keeps the name when its block is taken apart.
            if (clip == clipOf.end() || leaf->ItemName == PlantScheduleBlockName)
                continue;
            const QString& setName = clip->second->SetName;
            const QString& itemName = clip->second->ItemName;
            Tally& t = tallies[{setName, itemName}];
            // A count of 0 marks an entry that the lookup has just created.
            if (t.item.count == 0) {
                t.item.setName = setName;
                t.item.itemName = itemName;
                t.item.imageIndex = insert->ImageIndex;
            }
            ++t.item.count;
            if (hidden)
                ++t.item.hiddenCount;
            t.groupNumbers.insert(top->GroupNo);
            // The index only grows, so comparing with the last entry is enough to avoid repeats. A
            // combination at index 4 with three symbols adds 3 to the count but lists 4 once.
            if (t.item.objectIndices.empty() || t.item.objectIndices.back() != index)
                t.item.objectIndices.push_back(index);
        }
    }

    PlantSchedule schedule;
    for (auto& [key, t] : tallies) {
        if (titles)
            t.item.title = titles(t.item.setName, t.item.itemName);
        if (t.item.title.isEmpty())
            t.item.title = t.item.itemName;
        // The set is sorted, which puts the names in group order; numbers without a group add no
        // name.
        for (int g : t.groupNumbers) {
            if (g >= 1 && size_t(g) <= groups.size())
                t.item.groups << groups[size_t(g - 1)].Name;
        }
        schedule.items_.push_back(std::move(t.item));
    }
    std::stable_sort(schedule.items_.begin(), schedule.items_.end(),
                     [](const PlantScheduleItem& a, const PlantScheduleItem& b) {
                         const int byTitle = QString::compare(a.title, b.title, Qt::CaseInsensitive);
                         if (byTitle != 0)
                             return byTitle < 0;
                         // Set and item name together are unique here, so items with equal titles
                         // still get a fixed order.
                         return std::tie(a.setName, a.itemName) < std::tie(b.setName, b.itemName);
                     });
    return schedule;
}

// The pointer leads into this schedule's own list and must not outlive it.
const PlantScheduleItem* PlantSchedule::Find(const QString& setName, const QString& itemName) const
{
    for (const PlantScheduleItem& item : items_) {
        if (item.setName == setName && item.itemName == itemName)
            return &item;
    }
    return nullptr;
}

int PlantSchedule::CountOf(const QString& setName, const QString& itemName) const
{
    const PlantScheduleItem* item = Find(setName, itemName);
    return item ? item->count : 0;
}

int PlantSchedule::TotalCount() const
{
    int total = 0;
    for (const PlantScheduleItem& item : items_)
        total += item.count;
    return total;
}
