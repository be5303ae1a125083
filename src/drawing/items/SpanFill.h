#pragma once
// The span fill that finds a fill's runs: from the pressed pixel, each
// matching row segment is filled and recorded as one run, then the rows
// above and below are searched from within that run. The order of the runs
// is that of a depth-first search (up before down), kept on an explicit
// stack: no recursion, however tall the area.

#include "platform/Bitmap.h"

#include <QRect>
#include <cstdint>
#include <vector>

namespace spanfill {

struct Run {
    int32_t x;       // left end
    int32_t y;       // row
    int32_t length;  // right end - left end
};

struct Setup {
    // Inclusive limits, already inside the bitmap.
    QRect limits;
    // Normal mode: pixels equal to target are filled. Clear mode: pixels
    // that differ from target (the border) are filled.
    uint32_t target = 0;
    uint32_t fill = 0;
    bool clearMode = false;
};

// The limits of a fill: the limiting rectangle (normalised, borders
// inclusive) cut to the bitmap when limit is set, else the whole bitmap.
QRect Limits(const Bitmap& bitmap, bool limit, int left, int top, int right, int bottom);

// Fills from (x, y) and appends every run found, in the order found. A seed
// outside the limits, or one that does not match or already has the fill
// value, records nothing.
void Fill(Bitmap& bitmap, const Setup& setup, int x, int y, std::vector<Run>& runs);

} // namespace spanfill
