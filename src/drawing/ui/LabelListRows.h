#pragma once
// The label list as the rows of its editing grid: one row per entry, and
// back again, the rows with neither label nor description left out.

#include "drawing/model/DrawingInfo.h"

#include <QString>

#include <vector>

struct LabelRow {
    QString label;
    QString description;

    bool operator==(const LabelRow&) const = default;
};

// The first count entries (count held to 0 .. 90).
std::vector<LabelRow> LabelRowsOf(const LabelList& list);
// The rows that hold a label or a description, in order, as entries 1, 2,
// ...: labels cut to 10 characters, descriptions to 30, at most 90 entries.
// The slots after them are empty.
LabelList LabelListOf(const std::vector<LabelRow>& rows);
