/*
 * Copies label entries into grid rows and back; blank rows are dropped on the way back, so the
 * entries close up without gaps.
 */
#include "drawing/ui/LabelListRows.h"

#include <algorithm>

std::vector<LabelRow> LabelRowsOf(const LabelList& list)
{
    std::vector<LabelRow> rows;
    const int count = std::clamp(int(list.count), 0, LabelList::kCapacity);
    for (int i = 0; i < count; ++i)
        rows.push_back({list.entries[size_t(i)].code, list.entries[size_t(i)].description});
    return rows;
}

LabelList LabelListOf(const std::vector<LabelRow>& rows)
{
    LabelList list;
    for (const LabelRow& row : rows) {
        if (row.label.isEmpty() && row.description.isEmpty())
            continue;
        // Tested before a slot is taken, so count cannot pass the capacity; further rows are
        // dropped.
        if (list.count == LabelList::kCapacity)
            break;
        LabelEntry& e = list.entries[size_t(list.count++)];
        e.code = row.label.left(10);
        e.description = row.description.left(30);
    }
    return list;
}
