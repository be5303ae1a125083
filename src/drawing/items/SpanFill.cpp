/*
 * Flood-fills a bitmap directly in its pixel memory and records each filled row segment. Fill cuts
 * the limits to the bitmap and picks a Filler for the pixel size and mode; the Filler writes a
 * run, pushes a frame for it and searches the neighbouring rows from the frame on top of the
 * stack. Writing the fill value is also what marks a pixel as visited, so the search ends without
 * a separate map.
 */
#include "drawing/items/SpanFill.h"

#include "platform/RawPixels.h"

#include <algorithm>
#include <cstring>

namespace spanfill {

// The corners may come in any order: on a bitmap 100 wide, left = 120 and right = 80 give columns
// 80 to 99.
QRect Limits(const Bitmap& bitmap, bool limit, int left, int top, int right, int bottom)
{
    const QRect all(0, 0, bitmap.width(), bitmap.height());
    if (!limit)
        return all;
    const int64_t l = std::min(left, right), r = std::max(left, right);
    const int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    // Cut in 64 bits: a rectangle far outside the plan gives nothing.
    const int64_t cl = std::max<int64_t>(l, 0), ct = std::max<int64_t>(t, 0);
    const int64_t cr = std::min<int64_t>(r, int64_t(bitmap.width()) - 1);
    const int64_t cb = std::min<int64_t>(b, int64_t(bitmap.height()) - 1);
    if (cl > cr || ct > cb)
        return QRect();
    return QRect(QPoint(int(cl), int(ct)), QPoint(int(cr), int(cb)));
}

namespace {

// A 24-bit pixel as it lies in memory, compared and written whole.
struct Pixel3 {
    // Three bytes with no padding, so indexing a row of these steps exactly one 24-bit pixel.
    uchar b[3];
    bool operator==(const Pixel3& o) const { return b[0] == o.b[0] && b[1] == o.b[1] && b[2] == o.b[2]; }
};

// Writes the raw value as if it were pixel 0 of a row and reads it back as a P, so that pixels can
// be compared and stored without converting each one.
template <typename P>
P memoryForm(uint32_t raw)
{
    uchar bytes[4] = {0, 0, 0, 0};
    rawpixel::write(bytes, 0, int(sizeof(P)), raw);
    P p;
    std::memcpy(&p, bytes, sizeof(P));
    return p;
}

// One run being searched from: where its searches above and below stand.
struct Frame {
    Run run;
    // A copy, because the stack's vector may move its frames when it grows.
    Run parent;
    bool hasParent;
    int direction;  // 0 start, 1 reached going up, 2 going down
    int phase;      // 0 searching the row above, 1 the row below
    // The next column to test in the current row; it passes the run's right end when that row is
    // done.
    int64_t pos;
};

constexpr int Start = 0, Up = 1, Down = 2;

template <typename P, bool Clear>
class Filler {
public:
    Filler(Bitmap& bitmap, const Setup& setup, std::vector<Run>& runs)
        : limits_(setup.limits), target_(memoryForm<P>(setup.target)), fill_(memoryForm<P>(setup.fill)),
          runs_(runs)
    {
        // Taken once for all rows, so the pixel buffer must stay in place while the Filler runs.
        first_ = bitmap.scanLine(0);
        stride_ = bitmap.bytesPerLine();
    }

    // Each turn advances the top frame by one test. A hit pushes the new run, which is then
    // searched completely before its parent goes on; a miss moves one column. A frame past its
    // right end switches from the row above to the row below, then is popped.
    void run(int x, int y)
    {
        Run found;
        if (!span(x, y, found))
            return;
        // The placeholder parent is never used, since hasParent is false.
        push(found, Run{-1, -1, -1}, false, Start);
        while (!stack_.empty()) {
            Frame& f = stack_.back();
            // Inclusive: length is right end minus left end, so a single pixel has length 0.
            const int32_t right = f.run.x + f.run.length;
            if (f.pos > right) {
                if (f.phase == 0) {
                    f.phase = 1;
                    f.pos = startOf(f, Down);
                    continue;
                }
                // Copied before pop_back, which ends the life of the frame f refers to.
                const Run done = f.run;
                stack_.pop_back();
                // The parent resumes just past the finished child, whose columns are already
                // filled.
                if (!stack_.empty())
                    advance(stack_.back(), done.x + done.length);
                continue;
            }
            const int ny = f.phase == 0 ? f.run.y - 1 : f.run.y + 1;
            Run child;
            if (span(int(f.pos), ny, child)) {
                // The child's own searches come first, as a recursion would
                // have them; the position moves on when it is done.
                push(child, f.run, true, f.phase == 0 ? Up : Down);
            } else {
                advance(f, -1);
            }
        }
    }

private:
    P* rowOf(int y) const { return reinterpret_cast<P*>(first_ + qsizetype(y) * stride_); }

    bool matches(const P& p) const { return Clear ? !(p == target_) : p == target_; }

    // The run through (x, y), filled and recorded; false for none.
    bool span(int x, int y, Run& out)
    {
        // Also turns away the rows above and below the limits, which run asks for without
        // checking.
        if (!limits_.contains(x, y))
            return false;
        P* row = rowOf(y);
        // The fill test keeps clear mode from looping: there a filled pixel still differs from the
        // target and would match again. The loops below do not repeat it, so in clear mode a run
        // can extend over pixels that already hold the fill value.
        if (!matches(row[x]) || row[x] == fill_)
            return false;
        int xr = x;
        const int right = limits_.right(), left = limits_.left();
        while (xr <= right && matches(row[xr]))
            row[xr++] = fill_;
        // Starts left of x, which the loop to the right has already filled.
        int xl = x - 1;
        while (xl >= left && matches(row[xl]))
            row[xl--] = fill_;
        // Both loops stop one pixel beyond the run: for columns 3 to 7, xl is 2 and xr is 8,
        // giving x = 3 and length 4.
        out = Run{xl + 1, y, (xr - 1) - (xl + 1)};
        runs_.push_back(out);
        return true;
    }

    // Where the search of the row above (Up) or below starts: past the
    // parent's row where it was just searched from.
    static int64_t startOf(const Frame& f, int side)
    {
        // A run reached going down has its parent in the row above. With the parent at columns 2
        // to 8 and the run at 4 to 12, the upward search starts at 8. If the run ended at 6, that
        // start would already lie past it and the row is skipped. A run starting left of its
        // parent is searched from its own left end.
        const int skipWhen = side == Up ? Down : Up;
        const int32_t left = f.run.x, parentRight = f.parent.x + f.parent.length;
        if (f.hasParent && parentRight > left && left >= f.parent.x && f.direction == skipWhen)
            return parentRight;
        return left;
    }

    // Always moves at least one column; a miss passes -1, so from position 4 it goes to 5, while a
    // child ending at 9 gives 10.
    static void advance(Frame& f, int64_t childRight) { f.pos = std::max(f.pos + 1, childRight + 1); }

    void push(const Run& r, const Run& parent, bool hasParent, int direction)
    {
        Frame f{r, parent, hasParent, direction, 0, 0};
        f.pos = startOf(f, Up);
        stack_.push_back(f);
    }

    QRect limits_;
    P target_;
    P fill_;
    std::vector<Run>& runs_;
    uchar* first_ = nullptr;
    qsizetype stride_ = 0;
    std::vector<Frame> stack_;
};

template <typename P>
void fillWith(Bitmap& bitmap, const Setup& setup, int x, int y, std::vector<Run>& runs)
{
    if (setup.clearMode)
        Filler<P, true>(bitmap, setup, runs).run(x, y);
    else
        Filler<P, false>(bitmap, setup, runs).run(x, y);
}

} // namespace

void Fill(Bitmap& bitmap, const Setup& setup, int x, int y, std::vector<Run>& runs)
{
    if (bitmap.isEmpty() || setup.limits.isEmpty())
        return;
    // Cut again here because the Filler addresses memory from these limits without further checks.
    const QRect limits = setup.limits.intersected(QRect(0, 0, bitmap.width(), bitmap.height()));
    if (!limits.contains(x, y))
        return;
    Setup s = setup;
    s.limits = limits;
    // Comes before any row pointer is taken for direct writing.
    bitmap.endPaint();
    switch (bitmap.bytesPerPixel()) {
    case 1: fillWith<uint8_t>(bitmap, s, x, y, runs); break;
    case 2: fillWith<uint16_t>(bitmap, s, x, y, runs); break;
    case 3: fillWith<Pixel3>(bitmap, s, x, y, runs); break;
    case 4: fillWith<uint32_t>(bitmap, s, x, y, runs); break;
    // Other pixel sizes are left unfilled and record no runs.
    default: break;
    }
}

} // namespace spanfill
